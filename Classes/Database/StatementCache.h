#pragma once
#include <string>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// A connection's prepared statements kept for reuse, keyed by their SQL text: preparing parses
// and plans the statement, which costs more than running a small one. A statement in use is
// never handed out twice; asking for the same text meanwhile (a query run while another of the
// same text is still being read) prepares another one. Owned by one connection and used on its
// thread only; shared with the result sets reading from it, so a statement given back after the
// connection closed is finalised instead of kept.
class StatementCache {
public:
    // One statement taken from the cache. `home` is where it goes back to; null: finalised when
    // given back (the cache is full or the text is not one statement).
    struct Lease {
        sqlite3_stmt* statement = nullptr;
        std::vector<sqlite3_stmt*>* home = nullptr;
    };

    explicit StatementCache(sqlite3* connection) : connection_(connection) {}
    ~StatementCache();
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    // A statement for `sql` with no bindings, ready to step; its statement is null when it cannot
    // be prepared (`code` then holds the library's answer).
    Lease acquire(const std::string& sql, int& code);
    // Resets the statement (ending its read) and clears its bindings, so no value stays in
    // memory, then keeps it for the next acquire of its text.
    void giveBack(const Lease& lease);
    // Finalises every idle statement; those still in use are finalised when given back.
    void close();

    // Distinct texts kept, and idle statements per text beyond which they are finalised.
    static constexpr size_t kMaxTexts = 32;
    static constexpr size_t kMaxIdlePerText = 2;

private:
    sqlite3* connection_;
    bool closed_ = false;
    std::unordered_map<std::string, std::vector<sqlite3_stmt*>> idle_;
};
