/*
 * Hands small sets of rows to the save queue and checks both what the database holds afterwards
 * and what the callers were told. submit() takes a database path, the rows and a callback; the
 * callbacks run when the main thread calls finish(), which also waits for the writes, or when a
 * frame finds a write done. Each callback made by note() adds one number to told_, so that one
 * list shows order, count and answer together.
 */
#include <fstream>
#include <string>
#include <vector>

#include "Classes/Database/Database.h"
#include "Classes/Database/StorageFaults.h"
#include "Classes/ProfileSaveQueue.h"
#include "extensions/JsonHelper/Boolean.h"
#include "tests/support/ProfileFixture.h"

// The save worker's queue on the game's store: saves land in the order they were asked for, a
// save queued behind one being written is merged into the next write, and every caller hears
// once, in order, on the main thread, with the write's own answer.
namespace {

class ProfileSaveQueueTest : public ProfileFixture {
protected:
    static std::string path() { return DBManager::shareInstance()->getDynamicDatabase()->getLocalPath(); }
    // A missing key gives "(none)", so it cannot be mistaken for a stored empty text.
    static std::string stored(const std::string& key) {
        qe::String* text = DBManager::shareInstance()->getStringFromKey(key);
        return text ? text->getString() : "(none)";
    }
    ProfileSaveQueue& queue() { return ProfileSaveQueue::getInstance(); }
    // Records the save's number if it was stored and its negative if not, so numbers start at 1.
    // The callback holds this, so each test must let it run before the fixture goes away.
    ProfileSaveQueue::Done note(int save) {
        return [this, save](bool storedIt) { told_.push_back(storedIt ? save : -save); };
    }
    std::vector<int> told_;
};

TEST_F(ProfileSaveQueueTest, SavesLandInOrderAndEachCallerHearsOnceInOrder) {
    for (int save = 1; save <= 40; ++save) {
        std::vector<MetadataWriter::Row> rows = {{"text", std::to_string(save)},
                                                 {"save_" + std::to_string(save), true}};
        // Only odd saves carry this key, so the last value is 39 from save 39. Save 40 does not
        // name it, and merging it with earlier saves must not lose their rows.
        if (save % 2) rows.push_back({"odd", static_cast<long long>(save)});
        queue().submit(path(), std::move(rows), note(save));
    }
    // The worker may have written some saves by now, but no callback may run until finish() is
    // called here.
    EXPECT_TRUE(told_.empty()) << "told before the main thread asked";
    queue().finish();
    std::vector<int> expected;
    for (int save = 1; save <= 40; ++save) expected.push_back(save);
    EXPECT_EQ(told_, expected);
    EXPECT_TRUE(queue().isIdle());
    // The last value of each key, and every key of every save, merged or not.
    EXPECT_EQ(stored("text"), "40");
    EXPECT_EQ(DBManager::shareInstance()->getInt64FromKey("odd")->getValue(), 39);
    for (int save = 1; save <= 40; ++save)
        EXPECT_TRUE(DBManager::shareInstance()->getBoolFromKey("save_" + std::to_string(save))->getBoolean()) << save;
}

TEST_F(ProfileSaveQueueTest, AFrameTellsWhatIsWrittenAndNothingElse) {
    queue().submit(path(), {{"text", std::string("a")}}, note(1));
    while (told_.empty()) frame();
    EXPECT_EQ(told_, std::vector<int>{1});
    EXPECT_EQ(stored("text"), "a");
    // One more frame, to show that a caller already told is not told again.
    frame();
    EXPECT_EQ(told_, std::vector<int>{1});
}

TEST_F(ProfileSaveQueueTest, AWriteTheStorageRefusesIsToldAsFailedToEveryCallerAndTheNextOneWorks) {
    queue().submit(path(), {{"text", std::string("before")}}, note(1));
    queue().finish();
    // Set only after finish(), so the first save is surely written. The fault is likewise lifted
    // only after the next finish(), since the worker could otherwise write the refused saves after
    // it has gone.
    StorageFaults::set(StorageFaults::Fault::ReadOnly);
    queue().submit(path(), {{"text", std::string("refused")}}, note(2));
    queue().submit(path(), {{"text", std::string("refused too")}, {"more", true}}, note(3));
    queue().finish();
    StorageFaults::set(StorageFaults::Fault::None);
    EXPECT_EQ(told_, (std::vector<int>{1, -2, -3}));
    EXPECT_EQ(stored("text"), "before");
    EXPECT_EQ(DBManager::shareInstance()->getBoolFromKey("more"), nullptr) << "none of a refused save's rows";
    queue().submit(path(), {{"text", std::string("after")}}, note(4));
    queue().finish();
    EXPECT_EQ(told_.back(), 4);
    EXPECT_EQ(stored("text"), "after");
}

TEST_F(ProfileSaveQueueTest, AFileThatIsNotThereIsNeverMadeAndTheSaveFails) {
    const std::string missing = path() + ".missing";
    queue().submit(missing, {{"text", std::string("lost?")}}, note(1));
    queue().finish();
    EXPECT_EQ(told_, std::vector<int>{-1});
    // Opening for reading does not create a file, so the check cannot bring about what it tests
    // for.
    EXPECT_FALSE(std::ifstream(missing).good());
}

}  // namespace
