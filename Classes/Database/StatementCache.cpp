#include "Classes/Database/StatementCache.h"

#include <sqlite3.h>

StatementCache::~StatementCache() { close(); }

StatementCache::Lease StatementCache::acquire(const std::string& sql, int& code) {
    code = SQLITE_OK;
    Lease lease;
    auto found = idle_.find(sql);
    if (!closed_ && found != idle_.end() && !found->second.empty()) {
        lease.statement = found->second.back();
        found->second.pop_back();
        lease.home = &found->second;
        return lease;
    }
    const char* tail = nullptr;
    code = sqlite3_prepare_v2(connection_, sql.data(), static_cast<int>(sql.size()), &lease.statement, &tail);
    if (code != SQLITE_OK || !lease.statement) return lease;
    // Only a text that is exactly one statement is kept under it: anything after the first one
    // would not run again from the kept statement anyway, and the key must say what it runs.
    const bool wholeText = tail && static_cast<size_t>(tail - sql.data()) == sql.size();
    if (closed_ || !wholeText) return lease;
    if (found != idle_.end())
        lease.home = &found->second;
    else if (idle_.size() < kMaxTexts)
        lease.home = &idle_[sql];
    return lease;
}

void StatementCache::giveBack(const Lease& lease) {
    if (!lease.statement) return;
    if (closed_ || !lease.home || lease.home->size() >= kMaxIdlePerText) {
        sqlite3_finalize(lease.statement);
        return;
    }
    // A reset answers the last step's failure again, which its reader has already been given.
    sqlite3_reset(lease.statement);
    sqlite3_clear_bindings(lease.statement);
    lease.home->push_back(lease.statement);
}

void StatementCache::close() {
    if (closed_) return;
    closed_ = true;
    // The vectors stay: leases still out point into them until they come back.
    for (auto& entry : idle_) {
        for (sqlite3_stmt* statement : entry.second) sqlite3_finalize(statement);
        entry.second.clear();
    }
}
