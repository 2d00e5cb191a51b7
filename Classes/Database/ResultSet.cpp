/*
 * Walks the rows of one prepared statement and lets go of that statement once. next() steps it,
 * the getters read the current row, and release() either gives it back to the cache or finalises
 * it. A null statement_ marks a set with nothing left to read: next() then answers false and the
 * getters answer their sentinels, while the column names stay available.
 */
#include "Classes/Database/ResultSet.h"

#include <climits>

#include <sqlite3.h>

#include "engine/base/Array.h"
#include "engine/base/SoftAssert.h"
#include "engine/base/String.h"

ResultSet* ResultSet::create(sqlite3_stmt* statement) {
    auto* resultSet = new ResultSet();
    resultSet->init(statement);
    resultSet->autorelease();
    return resultSet;
}

ResultSet* ResultSet::create(const StatementCache::Lease& lease, std::shared_ptr<StatementCache> cache) {
    ResultSet* resultSet = create(lease.statement);
    resultSet->lease_ = lease;
    resultSet->cache_ = std::move(cache);
    return resultSet;
}

ResultSet* ResultSet::createEmpty() {
    ResultSet* resultSet = create(nullptr);
    // Set by hand, because finalize() does nothing without a statement and the destructor would
    // report the set.
    resultSet->isFinalized_ = true;
    return resultSet;
}

ResultSet::~ResultSet() {
    if (!isFinalized_) {
        QE_SOFT_ASSERT_FAILED();
        // Still finalised: a live statement would keep its lock and its memory for the whole run.
        release();
    }
    qe::releaseAndNull(columns_);
}

bool ResultSet::init(sqlite3_stmt* statement) {
    if (!statement) return false;
    statement_ = statement;
    qe::Array* columns = qe::Array::create();
    int count = sqlite3_column_count(statement);
    for (int i = 0; i < count; ++i) {
        const char* name = sqlite3_column_name(statement, i);
        columns->addObject(qe::String::create(name ? name : ""));
    }
    // A statement without columns, such as BEGIN, still gets an empty array here;
    // ReadTransaction::run takes a non-null array as the sign that the statement was prepared.
    qe::assignRetained(columns_, columns);
    return true;
}

bool ResultSet::next() {
    if (!statement_) return false;
    int code = sqlite3_step(statement_);
    if (code == SQLITE_ROW) return true;
    if (code == SQLITE_DONE)
        finalize();
    else {
        // The statement is kept after a failed step, so the caller still has to call finalize().
        // The reason is read now, before another call on the connection replaces it.
        failed_ = true;
        failure_ = DatabaseFailure::fromConnection(sqlite3_db_handle(statement_), "step", code);
    }
    return false;
}

bool ResultSet::finalize() {
    if (isFinalized_ || !statement_) return false;
    isFinalized_ = true;
    return release();
}

bool ResultSet::release() {
    if (!statement_) return true;
    sqlite3_stmt* statement = statement_;
    // Cleared before the statement is handed over, since the cache may lease it to another reader.
    statement_ = nullptr;
    if (!cache_) return sqlite3_finalize(statement) == SQLITE_OK;
    // The step's failure, if any, is already kept in failure_.
    cache_->giveBack(lease_);
    // Until here the shared pointer kept alive the cache that lease_.home points into, even if the
    // database was closed meanwhile.
    cache_.reset();
    return !failed_;
}

int ResultSet::getColumnIndex(const std::string& name) const {
    if (!columns_) return -1;
    for (size_t i = 0; i < columns_->count(); ++i) {
        // The match is exact and the first one wins: with columns id, name, id, asking for "id"
        // gives 0 and "ID" gives -1.
        if (static_cast<qe::String*>(columns_->objectAtIndex(i))->getString() == name) return static_cast<int>(i);
    }
    return -1;
}

std::string ResultSet::getColumnName(int index) const {
    if (!columns_ || index < 0 || static_cast<size_t>(index) >= columns_->count()) return {};
    return static_cast<qe::String*>(columns_->objectAtIndex(static_cast<size_t>(index)))->getString();
}

int ResultSet::getInt(int index) const {
    if (!statement_) return INT_MIN;
    return sqlite3_column_int(statement_, index);
}

long long ResultSet::getInt64(int index) const {
    return statement_ ? static_cast<long long>(sqlite3_column_int64(statement_, index)) : 0;
}

// The statement is tested first because getInt() would answer INT_MIN, which is not 0 and would
// read as true.
bool ResultSet::getBool(int index) const { return statement_ && getInt(index) != 0; }

float ResultSet::getFloat(int index) const {
    if (!statement_) return -9.223372e18f;
    return static_cast<float>(sqlite3_column_double(statement_, index));
}

qe::String* ResultSet::getText(int index) const {
    if (!statement_) return nullptr;
    const unsigned char* text = sqlite3_column_text(statement_, index);
    // Asked after the text, whose fetch may convert the value and change its byte count.
    int length = sqlite3_column_bytes(statement_, index);
    if (!text) return qe::String::create("");
    return qe::String::create(std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(length)));
}

std::string_view ResultSet::getTextView(int index) const {
    if (!statement_) return {};
    const unsigned char* text = sqlite3_column_text(statement_, index);
    if (!text) return {};
    return {reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(statement_, index))};
}
