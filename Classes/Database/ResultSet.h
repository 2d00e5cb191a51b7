#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "Classes/Database/DatabaseFailure.h"
#include "Classes/Database/StatementCache.h"
#include "engine/base/Ref.h"

struct sqlite3_stmt;

namespace qe {
class Array;
class String;
}  // namespace qe

// One prepared statement and its rows. Read with `while (next())` and call finalize() afterwards,
// also after a single row: a result set destroyed unfinalised is reported. A statement leased
// from its connection's cache goes back to it instead of being finalised.
class ResultSet : public qe::Ref {
public:
    // Made even for a null statement: such a set has no rows and reads sentinel values.
    static ResultSet* create(sqlite3_stmt* statement);
    // Over a statement leased from `cache`, which it gives back when done.
    static ResultSet* create(const StatementCache::Lease& lease, std::shared_ptr<StatementCache> cache);
    // A set without rows that needs no finalising: the answer of a database that is not open.
    static ResultSet* createEmpty();
    ~ResultSet() override;

    virtual qe::Array* getColumns() const { return columns_; }
    virtual bool init(sqlite3_stmt* statement);

    // True while a row is available; at the end the statement is finalised at once.
    bool next();
    bool finalize();
    // A step failed (constraint, busy, I/O): the statement did not run to its end.
    bool hasFailed() const { return failed_; }
    // The library's reason for the failed step.
    const DatabaseFailure& getFailure() const { return failure_; }

    int getColumnIndex(const std::string& name) const;
    std::string getColumnName(int index) const;

    int getInt(int index) const;
    int getInt(const std::string& name) const { return getInt(getColumnIndex(name)); }
    // The whole 64-bit integer (wall-clock times); 0 when there is no statement.
    long long getInt64(int index) const;
    long long getInt64(const std::string& name) const { return getInt64(getColumnIndex(name)); }
    bool getBool(int index) const;
    bool getBool(const std::string& name) const { return getBool(getColumnIndex(name)); }
    float getFloat(int index) const;
    float getFloat(const std::string& name) const { return getFloat(getColumnIndex(name)); }
    // Autoreleased; an empty string for a NULL value, null when there is no statement.
    qe::String* getText(int index) const;
    qe::String* getText(const std::string& name) const { return getText(getColumnIndex(name)); }
    // The same text without a copy, for readers that take rows by the thousand; valid until the
    // next step. Empty for a NULL value and when there is no statement.
    std::string_view getTextView(int index) const;

private:
    ResultSet() = default;
    // Gives the statement back to its cache, or finalises it; answers the finalisation's result.
    bool release();

    sqlite3_stmt* statement_ = nullptr;
    StatementCache::Lease lease_;
    std::shared_ptr<StatementCache> cache_;
    qe::Array* columns_ = nullptr;
    bool isFinalized_ = false;
    bool failed_ = false;
    DatabaseFailure failure_;
};
