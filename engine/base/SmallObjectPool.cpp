#include "engine/base/SmallObjectPool.h"

#include <mutex>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define QE_POOL_USES_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QE_POOL_USES_HEAP 1
#endif
#endif
#ifndef QE_POOL_USES_HEAP
#define QE_POOL_USES_HEAP 0
#endif

namespace qe {

namespace {

constexpr size_t kGrain = 16;
constexpr size_t kClasses = SmallObjectPool::kMaxSize / kGrain;
// Blocks carved at once when a thread's list and the shared one are empty.
constexpr size_t kBatch = 64;

struct FreeBlock {
    FreeBlock* next;
};

// Blocks of threads that have ended, for whichever thread runs dry next. Never destroyed: threads
// and static destructors may free objects after the statics of this file are gone.
struct SharedLists {
    std::mutex mutex;
    FreeBlock* heads[kClasses] = {};
};

SharedLists& shared() {
    static auto* lists = new SharedLists();
    return *lists;
}

// Plain data, so it is usable until the thread's very end (also by thread-local destructors that
// run after the hand-over below).
struct ThreadLists {
    FreeBlock* heads[kClasses];
    bool enlisted;  // the hand-over at the thread's end is registered
    bool ended;     // it has run: blocks go to the shared lists directly
};
thread_local ThreadLists threadLists;

FreeBlock* lastOf(FreeBlock* block) {
    while (block->next) block = block->next;
    return block;
}

// Puts a list in front of the shared one of its class. The caller holds the mutex.
void giveToShared(SharedLists& lists, size_t sizeClass, FreeBlock* first) {
    if (!first) return;
    lastOf(first)->next = lists.heads[sizeClass];
    lists.heads[sizeClass] = first;
}

struct HandOver {
    ~HandOver() {
        SharedLists& lists = shared();
        std::lock_guard<std::mutex> lock(lists.mutex);
        for (size_t c = 0; c < kClasses; ++c) {
            giveToShared(lists, c, threadLists.heads[c]);
            threadLists.heads[c] = nullptr;
        }
        threadLists.ended = true;
    }
};

void enlist(ThreadLists& lists) {
    static thread_local HandOver handOver;
    (void)handOver;
    lists.enlisted = true;
}

// A fresh list of kBatch blocks of the class.
FreeBlock* carve(size_t sizeClass) {
    const size_t blockSize = (sizeClass + 1) * kGrain;
    char* chunk = static_cast<char*>(::operator new(blockSize* kBatch));
    for (size_t i = 0; i + 1 < kBatch; ++i)
        reinterpret_cast<FreeBlock*>(chunk + i * blockSize)->next =
            reinterpret_cast<FreeBlock*>(chunk + (i + 1) * blockSize);
    reinterpret_cast<FreeBlock*>(chunk + (kBatch - 1) * blockSize)->next = nullptr;
    return reinterpret_cast<FreeBlock*>(chunk);
}

// The thread's list of the class is empty: it takes the shared blocks of the class, else new
// ones, and answers the first.
void* takeRefilled(ThreadLists& own, size_t sizeClass) {
    if (!own.enlisted) enlist(own);
    FreeBlock* taken = nullptr;
    {
        SharedLists& lists = shared();
        std::lock_guard<std::mutex> lock(lists.mutex);
        taken = lists.heads[sizeClass];
        lists.heads[sizeClass] = nullptr;
    }
    if (!taken) taken = carve(sizeClass);
    own.heads[sizeClass] = taken->next;
    return taken;
}

// After the thread's hand-over, one block at a time through the shared lists.
void* allocateAfterEnd(size_t sizeClass) {
    SharedLists& lists = shared();
    std::lock_guard<std::mutex> lock(lists.mutex);
    if (!lists.heads[sizeClass]) lists.heads[sizeClass] = carve(sizeClass);
    FreeBlock* block = lists.heads[sizeClass];
    lists.heads[sizeClass] = block->next;
    return block;
}

}  // namespace

bool SmallObjectPool::reusesBlocks() { return !QE_POOL_USES_HEAP; }

void* SmallObjectPool::allocate(size_t size) {
    if (QE_POOL_USES_HEAP || size == 0 || size > kMaxSize) return ::operator new(size);
    const size_t sizeClass = (size - 1) / kGrain;
    ThreadLists& own = threadLists;  // one look-up of the thread's storage
    if (own.ended) return allocateAfterEnd(sizeClass);
    if (FreeBlock* block = own.heads[sizeClass]) {
        own.heads[sizeClass] = block->next;
        return block;
    }
    return takeRefilled(own, sizeClass);
}

void SmallObjectPool::deallocate(void* block, size_t size) noexcept {
    if (!block) return;
    if (QE_POOL_USES_HEAP || size == 0 || size > kMaxSize) {
        ::operator delete(block);
        return;
    }
    const size_t sizeClass = (size - 1) / kGrain;
    auto* freed = static_cast<FreeBlock*>(block);
    ThreadLists& own = threadLists;
    if (own.ended) {
        SharedLists& lists = shared();
        std::lock_guard<std::mutex> lock(lists.mutex);
        freed->next = lists.heads[sizeClass];
        lists.heads[sizeClass] = freed;
        return;
    }
    if (own.enlisted) {
        freed->next = own.heads[sizeClass];
        own.heads[sizeClass] = freed;
        return;
    }
    // A thread that only frees gathers blocks too: they go back when it ends.
    enlist(own);
    freed->next = own.heads[sizeClass];
    own.heads[sizeClass] = freed;
}

}  // namespace qe
