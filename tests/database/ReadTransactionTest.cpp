/*
 * Checks how a ReadTransaction holds a database file still for a group of reads, and when it opens
 * nothing. Rows are counted through the Database under test while a second, raw SQLite connection
 * tries to write to the same file. isOpen() tells whether the scope began a transaction of its
 * own; with a batch already open, a closed database or null it did not, and its end must then
 * change nothing.
 */
#include <sqlite3.h>

#include "Classes/Database/Database.h"
#include "Classes/Database/DatabaseSettings.h"
#include "Classes/Database/ReadTransaction.h"
#include "Classes/Database/ResultSet.h"
#include "Classes/Database/SqlCipherFile.h"
#include "engine/base/MessageBox.h"
#include "tests/database/DatabaseFixture.h"

namespace {

class ReadTransactionTest : public DatabaseFixture {
protected:
    void SetUp() override {
        DatabaseFixture::SetUp();
        writePackage("static_table", "CREATE TABLE version (v INTEGER); INSERT INTO version VALUES (1);");
        writePackage("dynamic_table", "CREATE TABLE version (v INTEGER); INSERT INTO version VALUES (1);");
    }
    static int rows(Database* database) {
        ResultSet* result = database->executeQuery("SELECT count(*) FROM version");
        // count(*) gives a row even for an empty table, so -1 can only mean that the query failed.
        int count = result->next() ? result->getInt(0) : -1;
        // An unfinished statement would keep its read lock and block the writes tried after the
        // scope has ended.
        result->finalize();
        return count;
    }
    // Another process's write into the file, without waiting for a lock.
    int writeElsewhere(const std::string& path) {
        sqlite3* connection = nullptr;
        sqlite3_open_v2(path.c_str(), &connection, SQLITE_OPEN_READWRITE, nullptr);
        EXPECT_TRUE(SqlCipherFile::applyKey(connection, DatabaseSettings::getPassphrase()));
        int code = sqlite3_exec(connection, "INSERT INTO version VALUES (2)", nullptr, nullptr, nullptr);
        sqlite3_close(connection);
        return code;
    }
};

}  // namespace

TEST_F(ReadTransactionTest, HoldsTheFileInOneStateUntilItEnds) {
    Database* catalogue = Database::create("static_table", false);
    {
        ReadTransaction transaction(catalogue);
        ASSERT_TRUE(transaction.isOpen());
        EXPECT_EQ(rows(catalogue), 1);
        // The lock taken by the first read is kept between statements: no write gets in.
        EXPECT_EQ(writeElsewhere(localPath("static_table")), SQLITE_BUSY);
        EXPECT_EQ(rows(catalogue), 1);
    }
    EXPECT_EQ(writeElsewhere(localPath("static_table")), SQLITE_OK);
    EXPECT_EQ(rows(catalogue), 2);
    EXPECT_TRUE(qe::MessageBox::log().empty());
}

TEST_F(ReadTransactionTest, LeavesAnOpenBatchAndAClosedDatabaseAlone) {
    Database* store = Database::create("dynamic_table", true);
    ASSERT_TRUE(store->createBatchQueries());
    {
        ReadTransaction transaction(store);
        EXPECT_FALSE(transaction.isOpen());
        EXPECT_EQ(rows(store), 1);
    }
    EXPECT_TRUE(store->isInBatch()) << "the batch's transaction is still the one open";
    // Inserted after the scope has ended, to show that the batch still takes writes and can be
    // committed: one row from the package and this one make two.
    ResultSet* insert = store->executeQuery("INSERT INTO version VALUES (3)");
    insert->next();
    insert->finalize();
    EXPECT_TRUE(store->commitBatchQueries());
    EXPECT_EQ(rows(store), 2);

    store->closeDatabase();
    ReadTransaction closed(store);
    EXPECT_FALSE(closed.isOpen());
    ReadTransaction none(nullptr);
    EXPECT_FALSE(none.isOpen());
    EXPECT_TRUE(qe::MessageBox::log().empty());
}
