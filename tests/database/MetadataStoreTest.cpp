/*
 * Checks DBManager's key/value calls on real database files: each test writes through
 * setValueForKey and reads back through the typed getters, so the effect of one write on the whole
 * row shows. The fixture writes both packages before open() builds a manager over them. Tests that
 * need another schema rewrite the package, delete the local copy and call open() again. Failures
 * are seen as false or null answers, and in the message box log.
 */
#include <sqlite3.h>

#include <cstdio>
#include <memory>

#include "Classes/Database/DBManager.h"
#include "Classes/Database/Database.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/MessageBox.h"
#include "engine/base/String.h"
#include "extensions/JsonHelper/Boolean.h"
#include "extensions/JsonHelper/Number.h"
#include "tests/database/DatabaseFixture.h"
#include "tests/support/ExpectedMessages.h"

namespace {

class MetadataStore : public DatabaseFixture {
protected:
    void SetUp() override {
        DatabaseFixture::SetUp();
        writePackage("dynamic_table", kMetadataSchema);
        writePackage("static_table", "CREATE TABLE unused (a);");
        open();
    }
    // The new manager is built in full before the assignment destroys the one held so far, so on a
    // plain reopen both exist for a moment. A test that needs the old one closed first calls
    // manager_.reset() itself.
    void open() {
        manager_ = std::make_unique<DBManager>(Database::create("dynamic_table", true),
                                               Database::create("static_table", false));
    }
    std::unique_ptr<DBManager> manager_;
};

TEST_F(MetadataStore, EachKeyHoldsOneTypedValue) {
    ASSERT_TRUE(manager_->setValueForKey(5, "k"));
    ASSERT_TRUE(manager_->setValueForKey(true, "k"));
    ASSERT_NE(manager_->getBoolFromKey("k"), nullptr);
    EXPECT_TRUE(manager_->getBoolFromKey("k")->getBoolean());
    // The int column of that row is empty now.
    ASSERT_NE(manager_->getIntFromKey("k"), nullptr);
    EXPECT_EQ(manager_->getIntFromKey("k")->getValue(), 0);
    // The row exists, so the other getters answer an object holding an empty or zero value. Null
    // is kept for a key without a row.
    EXPECT_EQ(manager_->getStringFromKey("k")->getString(), "");
    EXPECT_EQ(manager_->getFloatFromKey("k")->getValue(), 0.0f);

    ASSERT_TRUE(manager_->setValueForKey(false, "k"));
    EXPECT_FALSE(manager_->getBoolFromKey("k")->getBoolean());
    // Nine digits are more than a float holds exactly: 123456789 would come back as 123456792 if
    // the value passed through one.
    ASSERT_TRUE(manager_->setValueForKey(-123456789, "k"));
    EXPECT_EQ(manager_->getIntFromKey("k")->getValue(), -123456789);
    EXPECT_FALSE(manager_->getBoolFromKey("k")->getBoolean());
}

TEST_F(MetadataStore, MissingKeysAnswerNull) {
    // Another key is stored first, so the nulls below come from a key that does not match and not
    // from an empty table.
    ASSERT_TRUE(manager_->setValueForKey(1, "other"));
    EXPECT_EQ(manager_->getIntFromKey("isMusicOn"), nullptr);
    EXPECT_EQ(manager_->getBoolFromKey("isMusicOn"), nullptr);
    EXPECT_EQ(manager_->getStringFromKey("isMusicOn"), nullptr);
    EXPECT_EQ(manager_->getFloatFromKey("isMusicOn"), nullptr);
}

TEST_F(MetadataStore, FloatsKeepSixDecimals) {
    struct Case {
        float value;
        float expected;
    } cases[] = {
        {3.14159265f, 3.141593f}, {0.1234567f, 0.123457f}, {-2.5f, -2.5f}, {1e-7f, 0.0f}, {12345.678f, 12345.678f}};
    // EXPECT_FLOAT_EQ allows four units in the last place, so the small values show the rounding
    // best: 0.1234567 must come back as 0.123457, and 1e-7 has nothing left at six decimals and
    // must be 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "value " << c.value);
        ASSERT_TRUE(manager_->setValueForKey(c.value, "f"));
        EXPECT_FLOAT_EQ(manager_->getFloatFromKey("f")->getValue(), c.expected);
    }
}

TEST_F(MetadataStore, TextsAndKeysAreStoredVerbatim) {
    // Percent escapes must not be decoded, and the quotes would break SQL made by joining strings.
    // The text with a NUL passes its length, 3 + 1 + 4 = 8, because a plain literal would end at
    // the NUL.
    const std::string texts[] = {"", "%7b%22coin%22%3a5%7d", "say \"hi\"'); DROP TABLE metadata;--",
                                 std::string("nul\0byte", 8), "\xc3\xa9\xe4\xb8\xad"};
    for (const auto& text : texts) {
        SCOPED_TRACE(testing::PrintToString(text));
        ASSERT_TRUE(manager_->setValueForKey(text, text + "\"key"));
        ASSERT_NE(manager_->getStringFromKey(text + "\"key"), nullptr);
        EXPECT_EQ(manager_->getStringFromKey(text + "\"key")->getString(), text);
    }
    EXPECT_EQ(manager_->getStringFromKey("\"key")->getString(), "");
    // C++ prefers turning a char pointer into bool over building a std::string, so this checks
    // that a bare literal is still stored as text.
    ASSERT_TRUE(manager_->setValueForKey("literal", "myProfile"));
    EXPECT_EQ(manager_->getStringFromKey("myProfile")->getString(), "literal");
}

TEST_F(MetadataStore, EveryWriteIsCommittedAtOnce) {
    ASSERT_TRUE(manager_->setValueForKey(42, "gacha_start_total"));
    EXPECT_FALSE(manager_->getDynamicDatabase()->isInBatch());
    // Another connection sees it without this one closing.
    Database* other = Database::create("dynamic_table", true);
    // The first manager still has the file open here. SQLite shows a connection only what others
    // have committed, so reading 42 proves the commit.
    DBManager reader(other, Database::create("static_table", false));
    ASSERT_NE(reader.getIntFromKey("gacha_start_total"), nullptr);
    EXPECT_EQ(reader.getIntFromKey("gacha_start_total")->getValue(), 42);
    // And a reopened store keeps it.
    manager_.reset();
    open();
    EXPECT_EQ(manager_->getIntFromKey("gacha_start_total")->getValue(), 42);
}

TEST_F(MetadataStore, AStoreWithoutTheTableReportsAndAnswersNothing) {
    writePackage("dynamic_table", "CREATE TABLE other (a);");
    std::remove(localPath("dynamic_table").c_str());
    open();
    qe::MessageBox::clearLog();
    // The set and the get together account for two failed queries and two unfinished result sets.
    qtest::ExpectMessageBox failedQueries("Assert error", "function:executeQuery ", 2);
    qtest::ExpectMessageBox unfinishedSets("Assert error", "function:~ResultSet ", 2);
    EXPECT_FALSE(manager_->setValueForKey(1, "k"));
    EXPECT_EQ(manager_->getIntFromKey("k"), nullptr);
    EXPECT_EQ(assertBoxesNaming("executeQuery"), 2);
    // The result sets report from their destructor, so their boxes are counted only once the pool
    // has let go of them.
    qe::AutoreleasePool::getInstance().drain();
    EXPECT_EQ(assertBoxesNaming("~ResultSet"), 2);
    EXPECT_FALSE(manager_->getDynamicDatabase()->isInBatch());
}

TEST_F(MetadataStore, AFailedStatementIsNotReportedAsStored) {
    // A store whose key column refuses the value: the write runs but fails inside the transaction.
    writePackage(
        "dynamic_table",
        "CREATE TABLE metadata (key TEXT UNIQUE, value_int INTEGER CHECK (value_int < 100), value_bool INTEGER,"
        " value_text TEXT, value_float REAL);");
    std::remove(localPath("dynamic_table").c_str());
    open();
    EXPECT_TRUE(manager_->setValueForKey(99, "k"));
    EXPECT_FALSE(manager_->setValueForKey(100, "k"));
    // 99 passes the CHECK and 100 does not; the refused write must leave the earlier value in the
    // row.
    EXPECT_EQ(manager_->getIntFromKey("k")->getValue(), 99);
    EXPECT_FALSE(manager_->getDynamicDatabase()->isInBatch());
}

}  // namespace
