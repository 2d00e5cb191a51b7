/*
 * Exercises opening, copying, removing and querying databases against real encrypted files in the
 * scratch directories. Most tests first write package files, then let Database::create copy and
 * open them, and judge the outcome by the rows read, the files on disk and the message box log.
 * DatabaseTest covers the life of the files, and ResultSetTest builds on it with a small table and
 * a database kept open for the whole test. Result sets live in the autorelease pool, so their
 * destructors, and the boxes those show, wait for a drain.
 */
#include <sqlite3.h>

#include <filesystem>
#include <functional>

#include "Classes/Database/Database.h"
#include "Classes/Database/DatabaseSettings.h"
#include "Classes/Database/ResultSet.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/MessageBox.h"
#include "engine/base/String.h"
#include "tests/database/DatabaseFixture.h"
#include "tests/support/ExpectedMessages.h"

namespace fs = std::filesystem;

namespace {

class DatabaseTest : public DatabaseFixture {
protected:
    // Answers -1 when there is no row, a value no test stores. The set is finalised before
    // returning, because an unfinalised one shows an assert box when it is destroyed and would
    // spoil checks for an empty log.
    int readVersion(Database* database) {
        ResultSet* rows = database->executeQuery("SELECT v FROM version");
        int version = rows->next() ? rows->getInt(0) : -1;
        rows->finalize();
        return version;
    }
    // Both packages get the same number, so a later difference between the two databases can only
    // come from how each was copied.
    void writeVersionPackages(int version) {
        std::string sql =
            "CREATE TABLE version (v INTEGER); INSERT INTO version VALUES (" + std::to_string(version) + ");";
        writePackage("static_table", sql);
        writePackage("dynamic_table", sql);
    }
};

TEST_F(DatabaseTest, OpeningAnOpenDatabaseAnswersFalseAndKeepsTheConnection) {
    writeVersionPackages(1);
    Database* database = Database::create("dynamic_table", true);
    ASSERT_TRUE(database->isOpen());
    // A second opening is refused, and the version read below shows that the refusal did not harm
    // the connection already in use.
    EXPECT_FALSE(database->openDatabase());
    EXPECT_TRUE(database->isOpen());
    EXPECT_EQ(readVersion(database), 1);
    EXPECT_EQ(database->getFileName(), "dynamic_table.se");
    EXPECT_EQ(database->getRelativePath(), "database/dynamic_table.se");
    EXPECT_EQ(database->getLocalPath(), localPath("dynamic_table"));
    EXPECT_EQ(database->getBundlePath(), packagePath("dynamic_table"));
    EXPECT_TRUE(qe::MessageBox::log().empty());
}

TEST_F(DatabaseTest, TheCatalogueIsCopiedAtEveryOpeningAndTheStoreOnlyOnce) {
    writeVersionPackages(1);
    {
        Database* staticDatabase = Database::create("static_table", false);
        Database* dynamicDatabase = Database::create("dynamic_table", true);
        EXPECT_EQ(readVersion(staticDatabase), 1);
        EXPECT_EQ(readVersion(dynamicDatabase), 1);
        // Both connections are closed before new package files are written, so the next create
        // calls start from files on disk as after a restart.
        staticDatabase->closeDatabase();
        dynamicDatabase->closeDatabase();
    }
    writeVersionPackages(2);  // a new package ships
    Database* staticDatabase = Database::create("static_table", false);
    Database* dynamicDatabase = Database::create("dynamic_table", true);
    EXPECT_EQ(readVersion(staticDatabase), 2);
    // The store still reads 1 although its package now says 2: the local copy holds the player's
    // data and must survive a new package.
    EXPECT_EQ(readVersion(dynamicDatabase), 1);
}

TEST_F(DatabaseTest, UnreadableStoreFilesAreReportedAndLeftUntouched) {
    writeVersionPackages(1);
    // Each case puts a different unreadable file where the store's local copy belongs. The package
    // is good throughout, so a wrong fallback to copying it again would show up as an open
    // database.
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
    } cases[] = {
        {"wrong key", [](const std::string& path) { writeEncrypted(path, "CREATE TABLE t (a);", "not-the-key"); }},
        {"garbage", [](const std::string& path) { writeBytes(path, std::vector<char>(4096, '\x5a')); }},
        {"truncated",
         [this](const std::string& path) {
             std::vector<char> bytes = readBytes(packagePath("dynamic_table"));
             // This keeps a genuine beginning from the package file and cuts off the rest, unlike
             // the garbage case, where no byte is genuine.
             bytes.resize(700);
             writeBytes(path, bytes);
         }},
        {"plain sqlite",
         [](const std::string& path) {
             sqlite3* connection = nullptr;
             sqlite3_open(path.c_str(), &connection);
             sqlite3_exec(connection, "CREATE TABLE t (a);", nullptr, nullptr, nullptr);
             sqlite3_close(connection);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string path = localPath("dynamic_table");
        // The previous case's file has to go first: the plain sqlite case would otherwise open the
        // truncated file instead of creating a new one.
        fs::remove(path);
        fs::create_directories(fs::path(path).parent_path());
        c.make(path);
        // Taken after the file is made and before the first opening, so the comparison at the end
        // covers both opening attempts and the query.
        std::vector<char> before = readBytes(path);
        qe::MessageBox::clearLog();

        Database* database = Database::create("dynamic_table", true);
        EXPECT_FALSE(database->isOpen()) << c.what;
        EXPECT_FALSE(database->openDatabase()) << c.what;
        EXPECT_TRUE(qe::MessageBox::log().empty()) << c.what;
        EXPECT_TRUE(database->getOpenFailure().isUnreadableFile()) << c.what;
        // Later queries answer nothing, without a box each, instead of touching the file.
        ResultSet* rows = database->executeQuery("SELECT v FROM version");
        EXPECT_FALSE(rows->next());
        EXPECT_EQ(assertBoxesNaming("executeQuery"), 0) << c.what;
        rows->finalize();
        EXPECT_EQ(readBytes(path), before) << c.what;
    }
}

TEST_F(DatabaseTest, AFileOfTheCurrentSqlCipherDefaultsIsRefusedToo) {
    writeVersionPackages(1);
    // The same passphrase but only the key: a file in another format must not be taken for ours.
    sqlite3* connection = nullptr;
    // SQLite creates a missing file but not a missing directory, so this failure proves that no
    // local copy exists yet. A handle is handed out even then, which is why it is closed before
    // the variable is used again.
    ASSERT_EQ(sqlite3_open(localPath("dynamic_table").c_str(), &connection), SQLITE_CANTOPEN);
    sqlite3_close(connection);
    fs::create_directories(fs::path(localPath("dynamic_table")).parent_path());
    sqlite3_open(localPath("dynamic_table").c_str(), &connection);
    sqlite3_key(connection, "qelvart731", 10);
    ASSERT_EQ(sqlite3_exec(connection, "CREATE TABLE t (a);", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(connection);
    EXPECT_FALSE(Database::create("dynamic_table", true)->isOpen());

    // And our own file does not open with only the key.
    sqlite3_open(packagePath("static_table").c_str(), &connection);
    sqlite3_key(connection, "qelvart731", 10);
    // sqlite3_key does not report a wrong key or format by itself; that shows only when the first
    // page is read, which this query forces.
    EXPECT_EQ(sqlite3_exec(connection, "SELECT * FROM sqlite_master;", nullptr, nullptr, nullptr), SQLITE_NOTADB);
    sqlite3_close(connection);
}

TEST_F(DatabaseTest, AMissingPackageFileIsReportedAndNoEmptyDatabaseIsMade) {
    Database* database = Database::create("dynamic_table", true);
    EXPECT_FALSE(database->isOpen());
    // The reason is kept for the layer that tells the player; no developer box.
    EXPECT_EQ(database->getOpenFailure().code, SQLITE_CANTOPEN);
    EXPECT_EQ(assertBoxesNaming("openDatabase"), 0);
    // SQLite's default opening would create an empty file here, and a later start could take it
    // for the player's store.
    EXPECT_FALSE(fs::exists(localPath("dynamic_table")));
}

TEST_F(DatabaseTest, NamesThatAreNotPlainFileNamesGiveAnUnopenedDatabase) {
    writeVersionPackages(1);
    for (const char* name : {"", ".", "..", "../package/database/static_table", "a/b"}) {
        Database* database = Database::create(name, true);
        // A merely missing file would also leave the database unopened, so the null name and empty
        // bundle path are checked as well: they show that no path was built from the name.
        EXPECT_FALSE(database->isOpen()) << name;
        EXPECT_EQ(database->getDatabaseName(), nullptr) << name;
        EXPECT_EQ(database->getBundlePath(), "") << name;
    }
}

TEST_F(DatabaseTest, AnOpenDatabaseIsNeverRemovedByRemoveDatabase) {
    writeVersionPackages(1);
    Database* database = Database::create("dynamic_table", true);
    // While the connection is open this does nothing; the same call after closeDatabase deletes
    // the file. checkAndCreateDatabase then brings it back from the package without opening it,
    // and closeAndRemoveDatabase also works on a database that is already closed.
    database->removeDatabase();
    database->checkAndCreateDatabase();
    EXPECT_TRUE(fs::exists(localPath("dynamic_table")));
    EXPECT_EQ(readVersion(database), 1);
    database->closeDatabase();
    database->removeDatabase();
    EXPECT_FALSE(fs::exists(localPath("dynamic_table")));
    database->checkAndCreateDatabase();
    EXPECT_TRUE(fs::exists(localPath("dynamic_table")));
    database->closeAndRemoveDatabase();
    EXPECT_FALSE(fs::exists(localPath("dynamic_table")));
}

TEST_F(DatabaseTest, TheKeyIsASetting) {
    writeEncrypted(packagePath("dynamic_table"), "CREATE TABLE version (v); INSERT INTO version VALUES (7);", "other");
    EXPECT_FALSE(Database::create("dynamic_table", true)->isOpen());
    DatabaseSettings::setPassphrase("other");
    Database* database = Database::create("dynamic_table", true);
    // The passphrase is shared by the whole process, so it is put back at once for later tests.
    // The read below also shows that an open connection no longer depends on the setting.
    DatabaseSettings::setPassphrase(DatabaseSettings::kDefaultPassphrase);
    EXPECT_EQ(readVersion(database), 7);
}

// Runs each query test on two rows: 'a' with level 1 and a NULL note, 'b' with level 2 and the
// note 'x'.
class ResultSetTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        writePackage("static_table",
                     "CREATE TABLE item (item_id TEXT, level INTEGER, price REAL, note TEXT);"
                     "INSERT INTO item VALUES ('a', 1, 2.5, NULL), ('b', 2, 3.25, 'x');");
        database_ = Database::create("static_table", false);
        // Several tests drain the pool midway, which would otherwise destroy the database under
        // them. It comes before the assertion because TearDown releases even when SetUp fails
        // there.
        database_->retain();
        ASSERT_TRUE(database_->isOpen());
    }
    void TearDown() override {
        database_->release();
        DatabaseTest::TearDown();
    }
    Database* database_ = nullptr;
};

TEST_F(ResultSetTest, ColumnsAreFoundByExactName) {
    ResultSet* rows = database_->executeQuery("SELECT * FROM item WHERE item_id = ?", {"b"});
    ASSERT_TRUE(rows->next());
    ASSERT_EQ(rows->getColumns()->count(), 4u);
    EXPECT_EQ(rows->getColumnName(2), "price");
    EXPECT_EQ(rows->getColumnIndex("level"), 1);
    // Neither a difference in case nor a mere beginning of a name matches; both give -1.
    EXPECT_EQ(rows->getColumnIndex("Level"), -1);
    EXPECT_EQ(rows->getColumnIndex("leve"), -1);
    EXPECT_EQ(rows->getInt("level"), 2);
    EXPECT_TRUE(rows->getBool("level"));
    EXPECT_FLOAT_EQ(rows->getFloat("price"), 3.25f);
    EXPECT_EQ(rows->getText("note")->getString(), "x");
    // An unknown name reads column -1, which has no value.
    EXPECT_EQ(rows->getInt("nope"), 0);
    EXPECT_EQ(rows->getText("nope")->getString(), "");
    EXPECT_FALSE(rows->next());
    // The next call that found no more rows has already finalised the set, so finalising again
    // answers false and does no harm.
    EXPECT_FALSE(rows->finalize());
}

TEST_F(ResultSetTest, NullTextReadsAsEmptyAndFinishedSetsReadSentinels) {
    ResultSet* rows = database_->executeQuery("SELECT * FROM item ORDER BY item_id");
    ASSERT_TRUE(rows->next());
    // A NULL column gives an empty string object, while a finished set gives a null pointer, so
    // callers can tell the two apart.
    ASSERT_NE(rows->getText("note"), nullptr);
    EXPECT_EQ(rows->getText("note")->getString(), "");
    ASSERT_TRUE(rows->next());
    EXPECT_FALSE(rows->next());  // finalised at the end
    // The smallest int, written as a subtraction because 2147483648 does not fit an int. The float
    // sentinel below is about minus two to the 63rd.
    EXPECT_EQ(rows->getInt(0), -2147483647 - 1);
    EXPECT_FALSE(rows->getBool(0));
    EXPECT_FLOAT_EQ(rows->getFloat(0), -9.223372e18f);
    EXPECT_EQ(rows->getText(0), nullptr);
    EXPECT_FALSE(rows->finalize());
    EXPECT_TRUE(qe::MessageBox::log().empty());
}

TEST_F(ResultSetTest, AFailedQueryShowsTwoBoxes) {
    qtest::ExpectMessageBox failedQuery("Assert error", "function:executeQuery ", 1);
    qtest::ExpectMessageBox unfinishedSet("Assert error", "function:~ResultSet ", 1);
    {
        ResultSet* rows = database_->executeQuery("SELECT * FROM no_such_table");
        EXPECT_FALSE(rows->next());
        EXPECT_FALSE(rows->finalize());
        EXPECT_EQ(assertBoxesNaming("executeQuery"), 1);
    }
    // The set is destroyed here and shows the second box: finalising a set whose query failed
    // answers false and does not count as finished. The block above keeps its pointer out of reach
    // from now on.
    qe::AutoreleasePool::getInstance().drain();
    EXPECT_EQ(assertBoxesNaming("~ResultSet"), 1);
}

TEST_F(ResultSetTest, AnUnfinalisedSetIsReportedAndStillReleasesItsStatement) {
    ResultSet* rows = database_->executeQuery("SELECT * FROM item");
    ASSERT_TRUE(rows->next());
    qtest::ExpectMessageBox unfinishedSet("Assert error", "function:~ResultSet ", 1);
    qe::AutoreleasePool::getInstance().drain();
    EXPECT_EQ(assertBoxesNaming("~ResultSet"), 1);
    // No statement is left behind to keep the connection busy.
    database_->closeDatabase();
    EXPECT_FALSE(database_->isOpen());
    EXPECT_TRUE(database_->openDatabase());
}

TEST_F(ResultSetTest, BoundValuesCannotChangeTheStatement) {
    const char* hostile = "a' OR '1'='1";
    // Bound, the whole text is compared with item_id and matches nothing. Pasted between quotes it
    // would read item_id = 'a' OR '1'='1' and count both rows.
    ResultSet* rows = database_->executeQuery("SELECT count(*) FROM item WHERE item_id = ?", {hostile});
    ASSERT_TRUE(rows->next());
    EXPECT_EQ(rows->getInt(0), 0);
    rows->finalize();
    // A parameter count that does not match the statement is refused, not half-bound.
    qtest::ExpectMessageBox refused("Assert error", "function:executeQuery ", 1);
    qtest::ExpectMessageBox unfinishedSet("Assert error", "function:~ResultSet ", 1);
    // The statement has one placeholder and no value is passed.
    ResultSet* mismatch = database_->executeQuery("SELECT * FROM item WHERE item_id = ?");
    EXPECT_FALSE(mismatch->next());
    EXPECT_EQ(assertBoxesNaming("executeQuery"), 1);
    mismatch->finalize();
    qe::AutoreleasePool::getInstance().drain();
    qe::MessageBox::clearLog();
}

TEST_F(ResultSetTest, AQueryRunAgainWhileItsRowsAreReadReadsItsOwnRowsWithItsOwnValues) {
    const std::string sql = "SELECT item_id FROM item WHERE level >= ? ORDER BY item_id";
    std::string seen;
    for (int round = 0; round < 2; ++round) {  // the second round runs on the kept statements
        ResultSet* outer = database_->executeQuery(sql, {1});
        while (outer->next()) {
            seen += outer->getText(0)->getString() + ":";
            // The same SQL runs while the outer set is still being stepped. If both shared one
            // statement, binding 2 would disturb the outer rows, which were selected with 1.
            ResultSet* inner = database_->executeQuery(sql, {2});
            while (inner->next()) seen += inner->getText(0)->getString();
            inner->finalize();
            seen += " ";
        }
        outer->finalize();
    }
    // Level 1 and up gives a and b, level 2 and up only b, so each round adds "a:b b:b ".
    EXPECT_EQ(seen, "a:b b:b a:b b:b ");
    // Nothing kept holds the file: it closes and opens again at once.
    database_->closeDatabase();
    EXPECT_TRUE(database_->openDatabase());
    EXPECT_TRUE(qe::MessageBox::log().empty());
}

}  // namespace
