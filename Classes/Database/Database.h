#pragma once
#include <initializer_list>
#include <memory>
#include <string>

#include "Classes/Database/DatabaseFailure.h"
#include "Classes/Database/SqlParameter.h"
#include "engine/base/Ref.h"

struct sqlite3;
class ResultSet;
class StatementCache;

namespace qe {
class String;
}

// One encrypted database of the game, "database/<name>.se" in the app's files directory.
// A read-only database is copied afresh from the package at every opening, so the packaged
// catalogue always wins over an old local copy; a writable one is copied only when it has no
// local file yet, because that file is the player's progress. Neither is ever deleted or
// overwritten because it failed to open.
//
// The writable store commits through a write-ahead log ("<file>-wal", with its shared index
// "<file>-shm") synced at every commit: one flush per commit instead of a rollback journal's two,
// and a commit that was answered survives a power cut. A store written by older versions is
// converted at its first write; the read-only catalogue keeps its file as shipped. Statements are
// prepared once per connection and reused.
//
// Every failing library call keeps its reason (getLastFailure) and logs it. A database that is not
// open answers queries with empty sets and no box: its failure was reported when it was opened,
// and one failure must not turn into a box per query.
class Database : public qe::Ref {
public:
    static Database* create(const std::string& name, bool writable);
    ~Database() override;

    virtual bool getIsWritable() const { return isWritable_; }
    virtual qe::String* getDatabaseName() const { return databaseName_; }
    virtual bool init(const std::string& name, bool writable);

    // True when the database is open and readable. A read-only database whose local copy cannot
    // be made (a storage that cannot be written) is read straight from the package.
    [[nodiscard]] bool openDatabase();
    void closeDatabase();
    bool isOpen() const { return connection_ != nullptr; }
    void removeDatabase();
    void checkAndCreateDatabase();
    void closeAndRemoveDatabase();

    // Why the last opening failed; nothing happened() after a successful one.
    const DatabaseFailure& getOpenFailure() const { return openFailure_; }
    // The last failure of any call on this database (opening, preparing, transactions).
    const DatabaseFailure& getLastFailure() const { return lastFailure_; }
    // Keeps a statement's failure found while reading its rows.
    void noteFailure(const DatabaseFailure& failure);
    // For a local file that is there but cannot be read: closes the database, copies the whole
    // file aside byte for byte to "<local path>.damaged-<seconds since 1970>", removes it and
    // opens a fresh copy of the package. Answers the copy's path. When the copy cannot be made
    // the damaged file is left exactly as it is, the database stays closed and the answer is
    // empty.
    [[nodiscard]] std::string setAsideAndStartFresh();

    // Autoreleased; a set without rows when the statement cannot be prepared or bound.
    ResultSet* executeQuery(const std::string& sql, std::initializer_list<SqlParameter> parameters = {});
    // True when a transaction is open afterwards.
    [[nodiscard]] bool createBatchQueries();
    // True when what the transaction wrote is stored. A commit that fails is rolled back, so
    // the next write starts a transaction of its own instead of running inside a broken one.
    [[nodiscard]] bool commitBatchQueries();
    void rollbackBatchQueries();
    bool isInBatch() const { return inBatch_; }

    // How a checkpoint copies the log's commits into the file: only what it can without waiting
    // for anyone (when the game is idle), or everything, waiting for a writer, with the log then
    // emptied (when the game leaves the foreground).
    enum class Checkpoint { Passive, Truncate };
    // True when it ran (also with nothing to copy, and on a database without a log); false inside
    // a transaction or when it failed, e.g. on a full disk. A checkpoint that fails loses nothing:
    // the log keeps every commit until one succeeds.
    [[nodiscard]] bool checkpoint(Checkpoint kind);

    std::string getFileName() const;
    std::string getRelativePath() const;
    std::string getLocalPath() const;
    std::string getAccessPath() const { return getLocalPath(); }
    std::string getBundlePath() const;
    // The write-ahead log and its shared index beside `path`.
    static std::string logPathOf(const std::string& path) { return path + "-wal"; }
    static std::string logIndexPathOf(const std::string& path) { return path + "-shm"; }

private:
    Database() = default;
    static bool isPlainFileName(const std::string& name);
    // Opens and keys `path`, then checks every page; the failure's reason when it cannot.
    // `exclusive`: the connection holds the file alone and keeps the log's index in its memory.
    DatabaseFailure openFile(const std::string& path, int flags, bool exclusive);
    void fail(const DatabaseFailure& failure);
    // Converts the writable store to the write-ahead log before its first write.
    void useWriteAheadLog();
    // Runs a statement without parameters or rows through the statement cache.
    int run(const std::string& sql);
    // Removes the file and, first, its log; false when any of them is still there.
    static bool removeWithLog(const std::string& path);

    qe::String* databaseName_ = nullptr;
    sqlite3* connection_ = nullptr;
    std::shared_ptr<StatementCache> statements_;
    bool isWritable_ = false;
    bool inBatch_ = false;
    bool journalChecked_ = false;
    DatabaseFailure openFailure_;
    DatabaseFailure lastFailure_;
};
