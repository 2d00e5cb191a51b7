#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/SmallObjectPool.h"
#include "engine/base/String.h"

using namespace qe;

namespace {

struct Block {
    unsigned char* bytes;
    size_t size;
    unsigned char mark;
};

Block allocateMarked(size_t size, unsigned char mark) {
    auto* bytes = static_cast<unsigned char*>(SmallObjectPool::allocate(size));
    std::memset(bytes, mark, size);
    return Block{bytes, size, mark};
}

bool keptItsMark(const Block& block) {
    for (size_t i = 0; i < block.size; ++i)
        if (block.bytes[i] != block.mark) return false;
    return true;
}

TEST(SmallObjectPool, LiveBlocksOfEverySizeNeverOverlapThroughFreeingAndReuse) {
    std::mt19937 random(7);
    std::vector<Block> live;
    unsigned char mark = 1;
    for (int round = 0; round < 20; ++round) {
        for (int i = 0; i < 500; ++i) {
            const size_t size = 1 + random() % (SmallObjectPool::kMaxSize + 64);  // past the pool's sizes too
            live.push_back(allocateMarked(size, mark++));
            if (mark == 0) mark = 1;
            EXPECT_EQ(reinterpret_cast<uintptr_t>(live.back().bytes) % alignof(std::max_align_t), 0u);
        }
        // Free about half, in no particular order, so the next round reuses their blocks.
        std::shuffle(live.begin(), live.end(), random);
        for (size_t i = live.size() / 2; i < live.size(); ++i) {
            ASSERT_TRUE(keptItsMark(live[i])) << "a live block was overwritten (size " << live[i].size << ")";
            SmallObjectPool::deallocate(live[i].bytes, live[i].size);
        }
        live.resize(live.size() / 2);
    }
    for (const Block& block : live) {
        EXPECT_TRUE(keptItsMark(block)) << block.size;
        SmallObjectPool::deallocate(block.bytes, block.size);
    }
}

TEST(SmallObjectPool, ObjectsMadeOnOneThreadAreFreedOnAnother) {
    // A reader's tree made on a worker and dropped on the main thread, and the other way round.
    std::vector<String*> made;
    std::thread worker([&] {
        made.reserve(3000);
        for (int i = 0; i < 3000; ++i) made.push_back(String::createOwned("made on the worker", 18));
    });
    worker.join();
    std::vector<String*> mine;
    mine.reserve(3000);
    for (int i = 0; i < 3000; ++i) mine.push_back(String::createOwned("made on the main thread", 23));
    for (String* text : made) {
        EXPECT_EQ(text->getString(), "made on the worker");
        text->release();
    }
    std::thread other([&] {
        for (String* text : mine) {
            EXPECT_EQ(text->getString(), "made on the main thread");
            text->release();
        }
        // This thread's list now holds the main thread's blocks; they serve its new objects.
        Dictionary* dictionary = Dictionary::createOwned(2);
        dictionary->setObject(String::create("v"), "k");
        EXPECT_EQ(dictionary->count(), 1u);
        dictionary->release();
        AutoreleasePool::getInstance().drain();
    });
    other.join();
}

// Its destructor runs after the pool's hand-over of the thread's blocks when the pool was first
// used after it was made (thread-local objects end in the reverse order of their making).
struct LateHolder {
    String* kept = nullptr;
    uintptr_t* madeLate = nullptr;
    ~LateHolder() {
        if (kept) kept->release();
        void* late = SmallObjectPool::allocate(40);
        *madeLate = reinterpret_cast<uintptr_t>(late);
        SmallObjectPool::deallocate(late, 40);
    }
};

TEST(SmallObjectPool, AThreadThatEndsHandsItsBlocksToTheNext) {
    if (!SmallObjectPool::reusesBlocks()) GTEST_SKIP() << "the sanitizer's heap serves every size";
    // The blocks a thread freed last lead the list it hands over, and a thread whose list is
    // empty takes the shared one: the second thread's blocks are the first's.
    constexpr size_t kSize = 232;
    std::set<uintptr_t> freedByFirst;
    uintptr_t madeLate = 0;
    std::thread first([&] {
        static thread_local LateHolder holder;
        holder.madeLate = &madeLate;
        holder.kept = String::createOwned("freed after the hand-over", 25);
        std::vector<void*> blocks;
        blocks.reserve(200);
        for (int i = 0; i < 200; ++i) blocks.push_back(SmallObjectPool::allocate(kSize));
        for (void* block : blocks) {
            freedByFirst.insert(reinterpret_cast<uintptr_t>(block));
            SmallObjectPool::deallocate(block, kSize);
        }
    });
    first.join();
    EXPECT_NE(madeLate, 0u);  // allocating and freeing after the hand-over worked

    std::thread second([&] {
        std::vector<void*> blocks;
        blocks.reserve(200);
        for (int i = 0; i < 200; ++i) blocks.push_back(SmallObjectPool::allocate(kSize));
        for (void* block : blocks) {
            EXPECT_EQ(freedByFirst.count(reinterpret_cast<uintptr_t>(block)), 1u)
                << "a new block instead of a free one";
            SmallObjectPool::deallocate(block, kSize);
        }
    });
    second.join();
}

}  // namespace
