/*
 * Runs StatementCache over an in-memory SQLite connection. A test takes a lease with acquire,
 * steps its statement through the SQLite API and hands it back with giveBack, then counts the
 * statements the connection still holds, which tells a kept statement from a finalised one. Each
 * cache is local to its test body and so is destroyed before TearDown closes the connection.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "Classes/Database/StatementCache.h"

namespace {

// The cache over a connection of its own, counting the statements the connection still holds.
class StatementCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(sqlite3_open(":memory:", &connection_), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(connection_, "CREATE TABLE t (a); INSERT INTO t VALUES (1), (2), (3);", nullptr, nullptr,
                               nullptr),
                  SQLITE_OK);
    }
    // sqlite3_close answers SQLITE_BUSY while a statement is not finalised, so each test also
    // checks for leaks here.
    void TearDown() override { EXPECT_EQ(sqlite3_close(connection_), SQLITE_OK) << "a statement was left behind"; }
    // Counts leased and idle statements alike, since SQLite lists each one that is not finalised.
    int liveStatements() const {
        int count = 0;
        for (sqlite3_stmt* s = sqlite3_next_stmt(connection_, nullptr); s; s = sqlite3_next_stmt(connection_, s))
            ++count;
        return count;
    }
    // Expects the text to prepare; a test for a bad text calls cache.acquire itself.
    StatementCache::Lease acquire(StatementCache& cache, const std::string& sql) {
        int code = SQLITE_OK;
        StatementCache::Lease lease = cache.acquire(sql, code);
        EXPECT_EQ(code, SQLITE_OK) << sql;
        return lease;
    }
    sqlite3* connection_ = nullptr;
};

TEST_F(StatementCacheTest, AGivenBackStatementIsReusedResetAndWithoutItsBindings) {
    StatementCache cache(connection_);
    StatementCache::Lease first = acquire(cache, "SELECT ?");
    ASSERT_NE(first.statement, nullptr);
    sqlite3_bind_text(first.statement, 1, "secret", -1, SQLITE_STATIC);
    ASSERT_EQ(sqlite3_step(first.statement), SQLITE_ROW);
    // Given back while still on a row, so the reset has to come from the cache.
    cache.giveBack(first);

    StatementCache::Lease again = acquire(cache, "SELECT ?");
    EXPECT_EQ(again.statement, first.statement);
    // Ready to run from its start, the bound value gone.
    ASSERT_EQ(sqlite3_step(again.statement), SQLITE_ROW);
    // sqlite3_reset keeps bindings, so the NULL shows that they were cleared as well.
    EXPECT_EQ(sqlite3_column_type(again.statement, 0), SQLITE_NULL);
    cache.giveBack(again);
    EXPECT_EQ(liveStatements(), 1);
}

TEST_F(StatementCacheTest, TheSameTextInUseTwiceGetsTwoStatementsEachReadingItsOwnRows) {
    StatementCache cache(connection_);
    StatementCache::Lease outer = acquire(cache, "SELECT a FROM t ORDER BY a");
    StatementCache::Lease inner = acquire(cache, "SELECT a FROM t ORDER BY a");
    ASSERT_NE(outer.statement, inner.statement);
    std::vector<int> pairs;
    // With separate statements the first turn reads 1 and 1, giving 11. A single shared one would
    // step twice, to 2, and give 22.
    while (sqlite3_step(outer.statement) == SQLITE_ROW) {
        ASSERT_EQ(sqlite3_step(inner.statement), SQLITE_ROW);
        pairs.push_back(sqlite3_column_int(outer.statement, 0) * 10 + sqlite3_column_int(inner.statement, 0));
    }
    EXPECT_EQ(pairs, (std::vector<int>{11, 22, 33}));
    cache.giveBack(inner);
    cache.giveBack(outer);
    EXPECT_EQ(liveStatements(), 2);
    // A third at once is prepared afresh; given back beyond the idle bound it is finalised.
    StatementCache::Lease a = acquire(cache, "SELECT a FROM t ORDER BY a");
    StatementCache::Lease b = acquire(cache, "SELECT a FROM t ORDER BY a");
    StatementCache::Lease c = acquire(cache, "SELECT a FROM t ORDER BY a");
    EXPECT_EQ(liveStatements(), 3);
    for (const auto& lease : {a, b, c}) cache.giveBack(lease);
    EXPECT_EQ(liveStatements(), static_cast<int>(StatementCache::kMaxIdlePerText));
}

TEST_F(StatementCacheTest, KeepsABoundedNumberOfTextsAndOnlyWholeSingleStatements) {
    StatementCache cache(connection_);
    // Each number makes a different text, eight more than the cache may keep.
    for (size_t i = 0; i < StatementCache::kMaxTexts + 8; ++i)
        cache.giveBack(acquire(cache, "SELECT " + std::to_string(i)));
    EXPECT_EQ(liveStatements(), static_cast<int>(StatementCache::kMaxTexts));
    // Text after the first statement would not run again from a kept statement: not kept.
    cache.close();
    // The first cache was closed before this, so the count of 0 below speaks for this one alone.
    StatementCache other(connection_);
    other.giveBack(acquire(other, "SELECT 1; SELECT 2"));
    EXPECT_EQ(liveStatements(), 0);
}

TEST_F(StatementCacheTest, AStatementGivenBackAfterCloseIsFinalised) {
    StatementCache cache(connection_);
    StatementCache::Lease idle = acquire(cache, "SELECT 1");
    StatementCache::Lease busy = acquire(cache, "SELECT 2");
    cache.giveBack(idle);
    cache.close();
    EXPECT_EQ(liveStatements(), 1);
    // The lease outlives close(), so it is this call that must finalise the statement instead of
    // keeping it; otherwise the count would stay at 1.
    cache.giveBack(busy);
    EXPECT_EQ(liveStatements(), 0);
    // A text that cannot be prepared answers the library's code and no statement.
    int code = SQLITE_OK;
    StatementCache fresh(connection_);
    // The missing column list is a syntax error. code starts as SQLITE_OK, so the error seen below
    // was set by this call.
    EXPECT_EQ(fresh.acquire("SELECT FROM nowhere", code).statement, nullptr);
    EXPECT_EQ(code, SQLITE_ERROR);
}

}  // namespace
