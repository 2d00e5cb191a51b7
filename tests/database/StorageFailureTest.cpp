/*
 * Puts the database layer through damaged files, a full disk and a read-only storage, and checks
 * three things: what the player is told, what is left on disk and whether writing is still
 * allowed. Most tests prepare the files or set a fault, call launch() to open both databases and
 * run the start-up checks, then look at the manager, the files and the message box log. Faults and
 * notices are held in static state shared by the tests, so both are cleared around each one.
 */
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <string>

#include "Classes/DataNotices.h"
#include "Classes/Database/DBManager.h"
#include "Classes/Database/Database.h"
#include "Classes/Database/DatabaseSettings.h"
#include "Classes/Database/StorageFaults.h"
#include "Classes/Database/StorageFile.h"
#include "Localization/LocalizedString.h"
#include "engine/base/Dictionary.h"
#include "engine/base/MessageBox.h"
#include "engine/base/String.h"
#include "extensions/JsonHelper/Number.h"
#include "tests/database/DatabaseFixture.h"
#include "tests/support/ExpectedMessages.h"

namespace fs = std::filesystem;

namespace {

// A full disk and a storage that cannot be written come from the data layer's fault seam (root
// ignores file permissions, and a full or read-only mount is not available in every CI); damaged
// files are made byte by byte.
class StorageFailureTest : public DatabaseFixture {
protected:
    void SetUp() override {
        DatabaseFixture::SetUp();
        DataNotices::forgetAll();
        writePackage("static_table",
                     "CREATE TABLE category (cat_id INTEGER, cat_name TEXT); "
                     "INSERT INTO category VALUES (1, 'hair');");
        writePackage("dynamic_table", kMetadataSchema);
    }
    void TearDown() override {
        // Cleared before the base class cleans up, so a fault set by the test cannot reach that
        // work or the next test.
        StorageFaults::set(StorageFaults::Fault::None);
        DataNotices::forgetAll();
        DatabaseFixture::TearDown();
    }
    // A save file holding one value, as a player's would.
    void writeStore(const std::string& value) {
        writeEncrypted(localPath("dynamic_table"),
                       std::string(kMetadataSchema) + " INSERT INTO metadata (key, value_text) VALUES ('myProfile', '" +
                           value + "');",
                       DatabaseSettings::kDefaultPassphrase);
    }
    // A manager over fresh openings of both files, after its start-up checks.
    static DBManager* launch() {
        // The caller owns the manager. Deleting it and calling launch() again stands for the next
        // start of the game. The checks run apart from the constructor, so a test that wants the
        // stores as they were opened builds a DBManager directly.
        auto* manager = new DBManager(Database::create("dynamic_table", true), Database::create("static_table", false));
        manager->checkStores();
        return manager;
    }
    // Takes the key of a localized text, and counts a box only when both its title and its text
    // match.
    static int noticeBoxes(const char* textKey) {
        int count = 0;
        for (const auto& entry : qe::MessageBox::log())
            if (entry.title == LocalizedString("data_notice_title") && entry.text == LocalizedString(textKey)) ++count;
        return count;
    }
    // Counts the boxes of failed engine assertions; the tests below expect none, because a storage
    // failure is to be reported by a notice or in the log.
    static int assertBoxes() {
        int count = 0;
        for (const auto& entry : qe::MessageBox::log()) count += entry.title == "Assert error";
        return count;
    }
    static void flipByte(const std::string& path, size_t offset) {
        std::vector<char> bytes = readBytes(path);
        // A failed ASSERT returns from this function only, leaving the file as it was while the
        // calling test runs on.
        ASSERT_LT(offset, bytes.size());
        // XOR with a value other than zero changes the byte whatever it held: 0x00 becomes 0x5a
        // and 0xff becomes 0xa5.
        bytes[offset] = static_cast<char>(bytes[offset] ^ 0x5a);
        writeBytes(path, bytes);
    }
    std::vector<std::string> damagedCopies() const {
        std::vector<std::string> copies;
        // The iterator throws when the folder does not exist, so this is called only after a
        // launch. rfind with position 0 tests for a prefix; the rest of the name is left open.
        for (const auto& entry : fs::directory_iterator(root_ + "/files/database"))
            if (entry.path().filename().string().rfind("dynamic_table.se.damaged-", 0) == 0)
                copies.push_back(entry.path().string());
        return copies;
    }
};

TEST_F(StorageFailureTest, AFailingCallKeepsTheLibrarysReasonAndLogsItWithoutThePassphrase) {
    const struct {
        const char* what;
        std::function<void()> make;
        std::function<bool(DBManager*)> act;  // false when the failure happened
        // Hands out a reference into a database of the manager, so it must be read while that
        // manager lives. The lambdas spell out their return type because a deduced one would make
        // a copy, and the reference would then point to a dead temporary.
        std::function<const DatabaseFailure&(DBManager*)> failure;
        int code;
    } cases[] = {
        {"wrong key", [this] { writeEncrypted(localPath("dynamic_table"), kMetadataSchema, "not-the-key"); },
         [](DBManager* m) { return m->getDynamicDatabase()->isOpen(); },
         [](DBManager* m) -> const DatabaseFailure& { return m->getDynamicDatabase()->getOpenFailure(); },
         SQLITE_NOTADB},
        {"damaged file",
         [this] {
             writeStore(std::string(3000, 'x'));  // spills over into overflow pages
             flipByte(localPath("dynamic_table"), 2500);
         },
         [](DBManager* m) { return m->getDynamicDatabase()->isOpen(); },
         [](DBManager* m) -> const DatabaseFailure& { return m->getDynamicDatabase()->getOpenFailure(); },
         SQLITE_CORRUPT},
        {"full disk", [] {},
         [](DBManager* m) {
             // Set only here, after both databases are open, so that the write is what meets the
             // full disk.
             StorageFaults::set(StorageFaults::Fault::DiskFull);
             return m->setValueForKey(std::string(5000, 'y'), "myProfile");
         },
         [](DBManager* m) -> const DatabaseFailure& { return m->getDynamicDatabase()->getLastFailure(); }, SQLITE_FULL},
    };
    for (const auto& c : cases) {
        // Each case starts without local files. The full disk case makes none itself and so begins
        // from the package.
        fs::remove_all(root_ + "/files/database");
        StorageFaults::set(StorageFaults::Fault::None);
        // The damaged cases are looked at as opened, before any recovery.
        c.make();
        // Capturing starts before the databases are opened, because the first two cases fail, and
        // log, during the opening itself.
        testing::internal::CaptureStderr();
        DBManager manager(Database::create("dynamic_table", true), Database::create("static_table", false));
        EXPECT_FALSE(c.act(&manager)) << c.what;
        std::string log = testing::internal::GetCapturedStderr();
        const DatabaseFailure& failure = c.failure(&manager);
        // A damaged page is found by the page check or, for the encryption's own check, at the key.
        if (c.code == SQLITE_CORRUPT)
            EXPECT_TRUE(failure.isUnreadableFile()) << c.what << ": " << failure.code;
        else
            EXPECT_EQ(failure.code, c.code) << c.what;
        EXPECT_FALSE(failure.message.empty()) << c.what;
        // The log must carry the same message and extended code that the failure object keeps, so
        // the two can be matched.
        EXPECT_NE(log.find(failure.message), std::string::npos) << c.what << ": " << log;
        EXPECT_NE(log.find("extended code " + std::to_string(failure.extendedCode)), std::string::npos) << c.what;
        EXPECT_EQ(log.find(DatabaseSettings::getPassphrase()), std::string::npos) << c.what;
        EXPECT_EQ(assertBoxes(), 0) << c.what;
    }
}

TEST_F(StorageFailureTest, AnUnreadableSaveFileIsCopiedAsideByteForByteAndTheGameStartsFromAFreshOne) {
    const struct {
        const char* what;
        std::function<void()> damage;
    } cases[] = {
        {"wrong key", [this] { writeEncrypted(localPath("dynamic_table"), kMetadataSchema, "other"); }},
        {"bits flipped in the profile's overflow page",
         [this] {
             writeStore(std::string(3000, 'x'));
             flipByte(localPath("dynamic_table"), 2500);
         }},
        {"zeroed", [this] { writeBytes(localPath("dynamic_table"), std::vector<char>(4096, 0)); }},
        {"cut short",
         [this] {
             writeStore("abc");
             std::vector<char> bytes = readBytes(localPath("dynamic_table"));
             // SQLite page sizes are powers of two from 512 up. 1500 is no multiple of 512, so the
             // file ends in the middle of a page.
             bytes.resize(1500);
             writeBytes(localPath("dynamic_table"), bytes);
         }},
    };
    for (const auto& c : cases) {
        fs::remove_all(root_ + "/files/database");
        qe::MessageBox::clearLog();
        DataNotices::forgetAll();
        c.damage();
        // Read before the launch, which puts a fresh store in the place of this file.
        std::vector<char> damaged = readBytes(localPath("dynamic_table"));
        SCOPED_TRACE(c.what);
        // Declared inside the loop, so each case has an expectation of its own for exactly one
        // notice.
        qtest::ExpectMessageBox notice("data_notice_title", "data_save_damaged_kept_text", 1);

        DBManager* manager = launch();
        std::vector<std::string> copies = damagedCopies();
        // Stops the test here when there is no copy, as copies[0] is read next.
        ASSERT_EQ(copies.size(), 1u) << c.what;
        EXPECT_EQ(readBytes(copies[0]), damaged) << c.what;
        EXPECT_TRUE(manager->wasStoreRecovered()) << c.what;
        // Writing is allowed again because the damaged bytes are kept under another name; the next
        // test shows the opposite case.
        EXPECT_TRUE(manager->canWrite()) << c.what;
        EXPECT_EQ(manager->getStringFromKey("myProfile"), nullptr) << c.what;
        EXPECT_TRUE(manager->setValueForKey(5, "fresh")) << c.what;
        EXPECT_EQ(noticeBoxes("data_save_damaged_kept_text"), 1) << c.what;
        EXPECT_EQ(assertBoxes(), 0) << c.what;
        delete manager;
    }
}

TEST_F(StorageFailureTest, ASaveFileThatCannotBeCopiedAsideIsNeverWrittenInto) {
    writeEncrypted(localPath("dynamic_table"), kMetadataSchema, "other");
    std::vector<char> damaged = readBytes(localPath("dynamic_table"));
    // Set before the launch, so that making the copy is what fails.
    StorageFaults::set(StorageFaults::Fault::DiskFull);
    // Both expectations span the whole test: the first notice belongs to this launch, the second
    // to the relaunch at the end.
    qtest::ExpectMessageBox notKept("data_notice_title", "data_save_damaged_not_kept_text", 1);
    qtest::ExpectMessageBox keptOnTheNextLaunch("data_notice_title", "data_save_damaged_kept_text", 1);

    DBManager* manager = launch();
    EXPECT_TRUE(damagedCopies().empty());
    // The damaged file is still the only copy of the player's data, so the store stays closed to
    // writes.
    EXPECT_FALSE(manager->canWrite());
    EXPECT_FALSE(manager->setValueForKey(1, "welcomebonus_start"));
    EXPECT_EQ(manager->getStringFromKey("myProfile"), nullptr);
    // A null answer alone would look like a key that was never stored, and a caller could take the
    // player for a new one. This flag tells the two apart.
    EXPECT_TRUE(manager->didLastReadFail());  // not "absent"
    StorageFaults::set(StorageFaults::Fault::None);
    // There is room again, but the refusal lasts as long as this manager, and the file must still
    // match byte for byte.
    EXPECT_FALSE(manager->setValueForKey(1, "welcomebonus_start"));  // not for the rest of the run either
    EXPECT_EQ(readBytes(localPath("dynamic_table")), damaged);
    EXPECT_EQ(noticeBoxes("data_save_damaged_not_kept_text"), 1);
    EXPECT_EQ(assertBoxes(), 0);
    delete manager;

    // The next launch tries again, and can.
    DataNotices::forgetAll();
    // The disk is no longer full, so the copy succeeds now and writing is allowed.
    manager = launch();
    ASSERT_EQ(damagedCopies().size(), 1u);
    EXPECT_TRUE(manager->canWrite());
    delete manager;
}

TEST_F(StorageFailureTest, AnUnreadableCatalogueStopsEveryWriteWithOneMessage) {
    const struct {
        const char* what;
        std::function<void()> damage;
    } cases[] = {
        {"missing", [this] { fs::remove(packagePath("static_table")); }},
        {"zeroed", [this] { writeBytes(packagePath("static_table"), std::vector<char>(2048, 0)); }},
        {"one byte flipped", [this] { flipByte(packagePath("static_table"), 1500); }},
        {"plain SQLite",
         [this] {
             // Removed first, because sqlite3_open would otherwise open the encrypted package. The
             // result is a valid database, only not an encrypted one, and must be refused too.
             fs::remove(packagePath("static_table"));
             sqlite3* connection = nullptr;
             sqlite3_open(packagePath("static_table").c_str(), &connection);
             sqlite3_exec(connection, "CREATE TABLE category (cat_id INTEGER);", nullptr, nullptr, nullptr);
             sqlite3_close(connection);
         }},
    };
    for (const auto& c : cases) {
        // Called again by hand for each case, to replace the package that the case before it
        // damaged.
        SetUp();
        writeStore("saved");
        c.damage();
        // The save itself is sound in these cases. Comparing its bytes shows that a broken
        // catalogue alone is enough to keep writes out of it.
        std::vector<char> before = readBytes(localPath("dynamic_table"));
        SCOPED_TRACE(c.what);
        qtest::ExpectMessageBox notice("data_notice_title", "data_catalogue_damaged_text", 1);

        DBManager* manager = launch();
        EXPECT_FALSE(manager->isCatalogueReadable()) << c.what;
        EXPECT_FALSE(manager->canWrite()) << c.what;
        EXPECT_FALSE(manager->setValueForKey(std::string("empty"), "myProfile")) << c.what;
        // Callers get an empty collection and not null, so they can go through it without a check.
        EXPECT_EQ(manager->loadCategory()->count(), 0u) << c.what;
        EXPECT_EQ(readBytes(localPath("dynamic_table")), before) << c.what;
        EXPECT_EQ(noticeBoxes("data_catalogue_damaged_text"), 1) << c.what;
        EXPECT_EQ(assertBoxes(), 0) << c.what;
        delete manager;
    }
}

TEST_F(StorageFailureTest, AStorageThatCannotBeWrittenStillReadsTheCatalogueFromThePackage) {
    // An older catalogue copy that the storage no longer lets us replace is not read either.
    writeEncrypted(localPath("static_table"),
                   "CREATE TABLE category (cat_id INTEGER, cat_name TEXT); INSERT INTO category VALUES (1, 'old');",
                   DatabaseSettings::kDefaultPassphrase);
    // Set once the old copy is in place, so that the launch finds a copy it cannot replace.
    StorageFaults::set(StorageFaults::Fault::ReadOnly);
    qtest::ExpectMessageBox notice("data_notice_title", "data_cannot_save_text", 1);
    DBManager* manager = launch();
    EXPECT_TRUE(manager->isCatalogueReadable());
    // The package says 'hair' and the local copy 'old', so the name shows which of the two was
    // read.
    EXPECT_EQ(manager->getCategoryNameByID(1), "hair");
    EXPECT_FALSE(manager->canWrite());
    EXPECT_FALSE(manager->setValueForKey(true, "isMusicOn"));
    // The save was not copied out of the package, while the old catalogue copy is left where it
    // was.
    EXPECT_FALSE(fs::exists(localPath("dynamic_table")));
    EXPECT_TRUE(fs::exists(localPath("static_table")));
    EXPECT_EQ(noticeBoxes("data_cannot_save_text"), 1);
    EXPECT_EQ(assertBoxes(), 0);
    delete manager;
}

TEST_F(StorageFailureTest, AWriteRefusedByAFullDiskLeavesNoBrokenTransactionBehind) {
    DBManager* manager = launch();
    ASSERT_TRUE(manager->setValueForKey(std::string("before"), "myProfile"));
    StorageFaults::set(StorageFaults::Fault::DiskFull);
    // 8000 characters need more room than the store has, unlike the short text before. The refused
    // write must be rolled back, so the read below still finds "before".
    EXPECT_FALSE(manager->setValueForKey(std::string(8000, 'z'), "myProfile"));
    EXPECT_FALSE(manager->getDynamicDatabase()->isInBatch());
    EXPECT_EQ(manager->getStringFromKey("myProfile")->getString(), "before");
    StorageFaults::set(StorageFaults::Fault::None);
    // If the refused write had left its transaction open, this one would seem to work and be lost
    // when the manager is deleted.
    EXPECT_TRUE(manager->setValueForKey(std::string("after"), "myProfile"));
    delete manager;
    manager = launch();  // committed for good, not held in a transaction left open
    EXPECT_EQ(manager->getStringFromKey("myProfile")->getString(), "after");
    delete manager;
}

TEST_F(StorageFailureTest, WritesGroupedTogetherAreStoredAllOrNone) {
    DBManager* manager = launch();
    EXPECT_FALSE(manager->writeTogether([&] {
        // Both writes succeed and only the final false fails the group, so it is the returned
        // value that undoes them.
        return manager->setValueForKey(std::string("profile"), "myProfile") && manager->setValueForKey(7, "a") && false;
    }));
    EXPECT_EQ(manager->getStringFromKey("myProfile"), nullptr);
    EXPECT_EQ(manager->getIntFromKey("a"), nullptr);
    // The same two writes, now answered with true, must both stay.
    EXPECT_TRUE(manager->writeTogether([&] {
        return manager->setValueForKey(std::string("profile"), "myProfile") && manager->setValueForKey(7, "a");
    }));
    EXPECT_EQ(manager->getIntFromKey("a")->getValue(), 7);
    delete manager;
}

TEST_F(StorageFailureTest, TimesAreStoredInSixtyFourBitsAndOldValuesReadUnchanged) {
    DBManager* manager = launch();
    // A signed 32-bit integer ends at 2147483647, so 2200000000 and 4102444800 would not fit in
    // one. 0 checks that a stored zero is answered as a value and not as a missing key.
    const long long times[] = {2200000000LL, 1767225600LL, 0LL, 4102444800LL};
    for (long long time : times) {
        ASSERT_TRUE(manager->setValueForKey(time, "welcomebonus_start")) << time;
        EXPECT_EQ(manager->getInt64FromKey("welcomebonus_start")->getValue(), time);
    }
    // This literal is an int, not a long long, so it goes through the 32-bit overload; the 64-bit
    // getter must read it all the same.
    ASSERT_TRUE(manager->setValueForKey(1700000000, "ADS_FEATURE_TIME_DB_KEY"));  // as older versions stored it
    EXPECT_EQ(manager->getInt64FromKey("ADS_FEATURE_TIME_DB_KEY")->getValue(), 1700000000LL);
    delete manager;
}

TEST_F(StorageFailureTest, AReservedFileCanStillBeRewrittenOnAFullDisk) {
    std::string journal = root_ + "/files/journal";
    // Sets aside 256 bytes while there is still room. The 8 bytes written below fit into them and
    // need nothing more from the disk, while 300 would not fit.
    ASSERT_TRUE(StorageFile::reserve(journal, 256));
    StorageFaults::set(StorageFaults::Fault::DiskFull);
    EXPECT_TRUE(StorageFile::writeInPlace(journal, "1 200 0\n"));
    // Only the written text comes back, without the rest of the reserved space.
    EXPECT_EQ(StorageFile::readText(journal), "1 200 0\n");
    EXPECT_FALSE(StorageFile::writeInPlace(journal, std::string(300, 'x')));  // would grow it
    // Copying and reserving both need a new file, so a full disk refuses them.
    EXPECT_FALSE(StorageFile::copyExactly(journal, journal + ".copy"));
    EXPECT_FALSE(StorageFile::reserve(root_ + "/files/other", 16));
    StorageFaults::set(StorageFaults::Fault::ReadOnly);
    // A read-only storage refuses even a text that fits. The last read shows that neither refused
    // write touched the earlier content.
    EXPECT_FALSE(StorageFile::writeInPlace(journal, "2 0 30\n"));
    EXPECT_EQ(StorageFile::readText(journal), "1 200 0\n");
}

}  // namespace
