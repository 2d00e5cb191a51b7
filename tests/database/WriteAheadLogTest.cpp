#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Classes/DataNotices.h"
#include "Classes/Database/DBManager.h"
#include "Classes/Database/Database.h"
#include "Classes/Database/DatabaseSettings.h"
#include "Classes/Database/SqlCipherFile.h"
#include "Classes/Database/StorageFaults.h"
#include "Localization/LocalizedString.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/MessageBox.h"
#include "engine/base/Scheduler.h"
#include "engine/base/String.h"
#include "extensions/JsonHelper/Boolean.h"
#include "extensions/JsonHelper/Number.h"
#include "tests/database/DatabaseFixture.h"
#include "tests/support/ExpectedMessages.h"

namespace fs = std::filesystem;

namespace {

// The store's files as SQLite sees them, read over a connection of the test's own.
class RawStore {
public:
    explicit RawStore(const std::string& path, const std::string& passphrase = DatabaseSettings::kDefaultPassphrase) {
        if (sqlite3_open_v2(path.c_str(), &connection_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
            !SqlCipherFile::applyKey(connection_, passphrase)) {
            sqlite3_close(connection_);
            connection_ = nullptr;
        }
    }
    ~RawStore() { sqlite3_close(connection_); }
    bool isOpen() const { return connection_ != nullptr; }
    sqlite3* connection() const { return connection_; }
    // The first column of the first row as text; nothing when there is no row.
    std::optional<std::string> text(const std::string& sql) const {
        sqlite3_stmt* statement = nullptr;
        std::optional<std::string> value;
        if (connection_ && sqlite3_prepare_v2(connection_, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            const unsigned char* bytes = sqlite3_column_text(statement, 0);
            value = bytes ? reinterpret_cast<const char*>(bytes) : "";
        }
        sqlite3_finalize(statement);
        return value;
    }
    std::optional<std::string> value(const std::string& key) const {
        return text("SELECT coalesce(value_text, value_int) FROM metadata WHERE key = '" + key + "'");
    }

private:
    sqlite3* connection_ = nullptr;
};

class WriteAheadLog : public DatabaseFixture {
protected:
    void SetUp() override {
        DatabaseFixture::SetUp();
        DataNotices::forgetAll();
        writePackage("dynamic_table", kMetadataSchema);
        writePackage("static_table", "CREATE TABLE unused (a);");
    }
    void TearDown() override {
        StorageFaults::set(StorageFaults::Fault::None);
        DataNotices::forgetAll();
        DatabaseFixture::TearDown();
    }
    static std::unique_ptr<DBManager> launch() {
        auto manager = std::make_unique<DBManager>(Database::create("dynamic_table", true),
                                                   Database::create("static_table", false));
        manager->checkStores();
        return manager;
    }
    // Closes both databases (the manager's, and the autorelease pool's hold on them).
    static void close(std::unique_ptr<DBManager>& manager) {
        manager.reset();
        qe::AutoreleasePool::getInstance().drain();
    }
    std::string store() const { return localPath("dynamic_table"); }
    std::string journalMode() const { return RawStore(store()).text("PRAGMA journal_mode").value_or("?"); }
    // What the store's own file holds, without its log: a copy of the file alone, read elsewhere.
    std::optional<std::string> inFileAlone(const std::string& key) const {
        const std::string copy = root_ + "/file-alone.se";
        for (const std::string& path : {copy, Database::logPathOf(copy), Database::logIndexPathOf(copy)})
            fs::remove(path);
        fs::copy_file(store(), copy);
        return RawStore(copy).value(key);
    }
    static off_t sizeOf(const std::string& path) {
        std::error_code error;
        auto size = fs::file_size(path, error);
        return error ? -1 : static_cast<off_t>(size);
    }
    static void passGameTime(float seconds) {
        for (float played = 0; played < seconds; played += 0.25f) qe::Scheduler::getInstance().update(0.25f);
    }
};

TEST_F(WriteAheadLog, AStoreWrittenWithTheOldJournalOpensUntouchedAndConvertsAtItsFirstWrite) {
    const std::string profile(3000, 'p');  // spills over into overflow pages
    writeEncrypted(store(),
                   std::string(kMetadataSchema) + " INSERT INTO metadata (key, value_text) VALUES ('myProfile', '" +
                       profile +
                       "'); INSERT INTO metadata (key, value_int) VALUES ('coin', 1234);"
                       " INSERT INTO metadata (key, value_bool) VALUES ('isMusicOn', 1);",
                   DatabaseSettings::kDefaultPassphrase);
    ASSERT_EQ(journalMode(), "delete");
    const std::vector<char> before = readBytes(store());
    {
        auto manager = launch();
        EXPECT_EQ(manager->getStringFromKey("myProfile")->getString(), profile);
        EXPECT_EQ(manager->getIntFromKey("coin")->getValue(), 1234);
        close(manager);
    }
    // Read only: not a byte changed.
    EXPECT_EQ(readBytes(store()), before);

    auto manager = launch();
    ASSERT_TRUE(manager->setValueForKey(5, "gem"));
    EXPECT_EQ(journalMode(), "wal");
    EXPECT_TRUE(fs::exists(Database::logPathOf(store())));
    close(manager);
    manager = launch();
    EXPECT_EQ(manager->getStringFromKey("myProfile")->getString(), profile);
    EXPECT_EQ(manager->getIntFromKey("coin")->getValue(), 1234);
    EXPECT_TRUE(manager->getBoolFromKey("isMusicOn")->getBoolean());
    EXPECT_EQ(manager->getIntFromKey("gem")->getValue(), 5);
    // Still the game's SQLCipher settings: the shell's way of opening it reads it.
    EXPECT_EQ(RawStore(store()).value("coin"), "1234");
}

TEST_F(WriteAheadLog, AnOldStoreKilledInTheMiddleOfACommitIsRolledBackThenConverted) {
    writeEncrypted(store(),
                   std::string(kMetadataSchema) + " INSERT INTO metadata (key, value_int) VALUES ('coin', 1234);",
                   DatabaseSettings::kDefaultPassphrase);
    const std::vector<char> committed = readBytes(store());
    // An old version's commit cut off by a kill: its journal written, the file half overwritten.
    {
        RawStore writer(store());
        ASSERT_TRUE(writer.isOpen());
        ASSERT_EQ(sqlite3_exec(writer.connection(),
                               "PRAGMA cache_size = 2; BEGIN; UPDATE metadata SET value_int = 99 WHERE key = 'coin';"
                               " WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60)"
                               " INSERT INTO metadata (key, value_text) SELECT 'k' || i, randomblob(900) FROM n;",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        fs::copy_file(store(), root_ + "/torn.se");
        fs::copy_file(store() + "-journal", root_ + "/torn.se-journal");
        sqlite3_exec(writer.connection(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
    fs::rename(root_ + "/torn.se", store());
    fs::rename(root_ + "/torn.se-journal", store() + "-journal");
    ASSERT_NE(readBytes(store()), committed);

    auto manager = launch();
    ASSERT_TRUE(manager->getDynamicDatabase()->isOpen());
    EXPECT_EQ(manager->getIntFromKey("coin")->getValue(), 1234);
    EXPECT_EQ(manager->getStringFromKey("k1"), nullptr);
    ASSERT_TRUE(manager->setValueForKey(7, "gem"));
    close(manager);
    EXPECT_EQ(journalMode(), "wal");
    EXPECT_FALSE(fs::exists(store() + "-journal"));
    manager = launch();
    EXPECT_EQ(manager->getIntFromKey("coin")->getValue(), 1234);
    EXPECT_EQ(manager->getIntFromKey("gem")->getValue(), 7);
}

TEST_F(WriteAheadLog, CommitsReachTheFileWhenTheStoreIsIdleInTheBackgroundAndAtClose) {
    auto manager = launch();
    ASSERT_TRUE(manager->setValueForKey(1, "coin"));
    ASSERT_TRUE(manager->setValueForKey(2, "coin"));
    // Committed and readable, but still in the log only.
    EXPECT_EQ(manager->getIntFromKey("coin")->getValue(), 2);
    EXPECT_EQ(inFileAlone("coin"), std::nullopt);

    // Writes keep coming: no checkpoint yet.
    for (int value = 3; value <= 6; ++value) {
        passGameTime(DBManager::kIdleCheckpointSeconds / 2);
        ASSERT_TRUE(manager->setValueForKey(value, "coin"));
    }
    EXPECT_EQ(inFileAlone("coin"), std::nullopt);
    passGameTime(DBManager::kIdleCheckpointSeconds + 0.5f);
    EXPECT_EQ(inFileAlone("coin"), "6");
    EXPECT_GT(sizeOf(Database::logPathOf(store())), 0);

    // Going to the background empties the log, even right after a read of the same statement.
    ASSERT_TRUE(manager->setValueForKey(7, "coin"));
    EXPECT_EQ(manager->getIntFromKey("coin")->getValue(), 7);
    EXPECT_TRUE(manager->checkpointNow());
    EXPECT_EQ(sizeOf(Database::logPathOf(store())), 0);
    EXPECT_EQ(inFileAlone("coin"), "7");

    ASSERT_TRUE(manager->setValueForKey(8, "coin"));
    close(manager);
    EXPECT_FALSE(fs::exists(Database::logPathOf(store())));
    EXPECT_EQ(inFileAlone("coin"), "8");
}

TEST_F(WriteAheadLog, AFullDiskDuringACheckpointReportsItAndLosesNoCommit) {
    auto manager = launch();
    ASSERT_TRUE(manager->setValueForKey(std::string("small"), "myProfile"));
    ASSERT_TRUE(manager->checkpointNow());
    // Room in the log for what follows, none in the file for the pages it adds.
    ASSERT_TRUE(manager->setValueForKey(std::string(40000, 'a'), "padding"));
    ASSERT_TRUE(manager->setValueForKey(std::string(), "padding"));
    ASSERT_TRUE(manager->setValueForKey(std::string(30000, 'b'), "myProfile"));

    StorageFaults::set(StorageFaults::Fault::DiskFull);
    EXPECT_FALSE(manager->checkpointNow());
    EXPECT_EQ(manager->getDynamicDatabase()->getLastFailure().code, SQLITE_FULL);
    passGameTime(DBManager::kIdleCheckpointSeconds + 0.5f);  // the idle one fails as quietly
    EXPECT_EQ(manager->getStringFromKey("myProfile")->getString(), std::string(30000, 'b'));
    // A write that needs new room is refused, not reported as stored.
    EXPECT_FALSE(manager->setValueForKey(std::string(80000, 'c'), "myProfile"));

    StorageFaults::set(StorageFaults::Fault::None);
    EXPECT_TRUE(manager->checkpointNow());
    close(manager);
    manager = launch();
    EXPECT_EQ(manager->getStringFromKey("myProfile")->getString(), std::string(30000, 'b'));
}

TEST_F(WriteAheadLog, AStorageThatCannotGiveTheLogItsIndexIsNotTakenForADamagedFile) {
    {
        auto manager = launch();
        ASSERT_TRUE(manager->setValueForKey(1234, "coin"));
        close(manager);
    }
    // Closed cleanly: the log and its index are gone and must be made again.
    ASSERT_FALSE(fs::exists(Database::logIndexPathOf(store())));
    const std::vector<char> before = readBytes(store());
    const struct {
        StorageFaults::Fault fault;
        // A full disk still reads her progress, the index kept in the connection's memory; a
        // storage that cannot be written cannot make the log either, so the store stays closed
        // (SQLite 3.15 reads no log-mode file without them) and she is told she cannot save.
        bool reads;
    } cases[] = {{StorageFaults::Fault::DiskFull, true}, {StorageFaults::Fault::ReadOnly, false}};
    for (const auto& c : cases) {
        qe::MessageBox::clearLog();
        DataNotices::forgetAll();
        StorageFaults::set(c.fault);
        qtest::ExpectMessageBox cannotSave("data_notice_title", "data_cannot_save_text", c.reads ? 0 : 1);
        auto manager = launch();
        EXPECT_FALSE(manager->wasStoreRecovered());
        EXPECT_EQ(manager->getDynamicDatabase()->isOpen(), c.reads);
        if (c.reads) {
            ASSERT_NE(manager->getIntFromKey("coin"), nullptr);
            EXPECT_EQ(manager->getIntFromKey("coin")->getValue(), 1234);
            EXPECT_TRUE(qe::MessageBox::log().empty());
        } else {
            ASSERT_EQ(qe::MessageBox::log().size(), 1u);
            EXPECT_EQ(qe::MessageBox::log()[0].text, LocalizedString("data_cannot_save_text"));
        }
        EXPECT_FALSE(manager->setValueForKey(std::string(5000, 'x'), "coin"));
        close(manager);
        StorageFaults::set(StorageFaults::Fault::None);
    }
    EXPECT_EQ(readBytes(store()), before);
    for (const auto& entry : fs::directory_iterator(root_ + "/files/database"))
        EXPECT_EQ(entry.path().string().find(".damaged-"), std::string::npos) << entry.path();
    auto manager = launch();
    EXPECT_EQ(manager->getIntFromKey("coin")->getValue(), 1234);
    // Shared again: another connection reads it beside this one.
    EXPECT_EQ(RawStore(store()).value("coin"), "1234");
}

TEST_F(WriteAheadLog, AnUnreadableStoreGoesAsideWithItsLastCommitsAndNoOldLogMeetsAFreshStore) {
    // A store whose last commits are still in its log (the app was killed), copied while open.
    const auto storeWithLiveLog = [this](const std::string& passphrase) {
        const std::string other = root_ + "/other.se";
        writeEncrypted(other, kMetadataSchema, passphrase);
        RawStore writer(other, passphrase);
        ASSERT_EQ(sqlite3_exec(writer.connection(),
                               "PRAGMA journal_mode = WAL; INSERT INTO metadata (key, value_text)"
                               " VALUES ('myProfile', 'latest');",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        fs::create_directories(fs::path(store()).parent_path());
        fs::copy_file(other, store(), fs::copy_options::overwrite_existing);
        fs::copy_file(Database::logPathOf(other), Database::logPathOf(store()), fs::copy_options::overwrite_existing);
        ASSERT_GT(sizeOf(Database::logPathOf(store())), 0);
    };
    const struct {
        const char* what;
        std::function<void()> make;
    } cases[] = {
        // Closing the connection that found it unreadable folds the log into the file (SQLite
        // 3.15 cannot be told not to), so the copy holds them either way.
        {"under another key", [&] { storeWithLiveLog("another key"); }},
        {"a log whose file is gone",
         [&] {
             storeWithLiveLog(DatabaseSettings::kDefaultPassphrase);
             fs::remove(store());
         }},
    };
    for (const auto& c : cases) {
        fs::remove_all(root_ + "/files/database");
        DataNotices::forgetAll();
        c.make();
        const bool damaged = fs::exists(store());

        qtest::ExpectMessageBox damagedKept("data_notice_title", "data_save_damaged_kept_text", damaged ? 1 : 0);
        auto manager = launch();
        EXPECT_EQ(manager->wasStoreRecovered(), damaged) << c.what;
        ASSERT_TRUE(manager->canWrite()) << c.what;
        std::string copy;
        for (const auto& entry : fs::directory_iterator(root_ + "/files/database")) {
            const std::string name = entry.path().string();
            if (name.find(".damaged-") != std::string::npos && name.find("-wal") == std::string::npos &&
                name.find("-shm") == std::string::npos)
                copy = name;
        }
        if (damaged) {
            ASSERT_FALSE(copy.empty()) << c.what;
            EXPECT_EQ(RawStore(copy, "another key").value("myProfile"), "latest") << c.what;
        }
        // The fresh store has nothing of the old log and keeps working after a relaunch.
        EXPECT_EQ(manager->getStringFromKey("myProfile"), nullptr) << c.what;
        ASSERT_TRUE(manager->setValueForKey(std::string("fresh"), "myProfile")) << c.what;
        close(manager);
        manager = launch();
        EXPECT_FALSE(manager->wasStoreRecovered()) << c.what;
        EXPECT_EQ(manager->getStringFromKey("myProfile")->getString(), "fresh") << c.what;
        EXPECT_EQ(RawStore(store()).text("PRAGMA quick_check"), "ok") << c.what;
    }
}

}  // namespace
