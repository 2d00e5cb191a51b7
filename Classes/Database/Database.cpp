#include "Classes/Database/Database.h"

#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>

#include "Classes/Database/DatabaseSettings.h"
#include "Classes/Database/ResultSet.h"
#include "Classes/Database/SqlCipherFile.h"
#include "Classes/Database/StatementCache.h"
#include "Classes/Database/StorageFaults.h"
#include "Classes/Database/StorageFile.h"
#include "engine/base/Clock.h"
#include "engine/base/SoftAssert.h"
#include "engine/base/String.h"
#include "engine/platform/FileUtils.h"

namespace {
constexpr int kBusyTimeoutMs = 1000;
// A log reused after a checkpoint is cut back to this size, so one burst of large saves does not
// keep its room for good.
constexpr int kLogSizeLimitBytes = 1 << 20;

bool bind(sqlite3_stmt* statement, int position, const SqlParameter& parameter) {
    switch (parameter.getKind()) {
        case SqlParameter::Kind::Integer:
            return sqlite3_bind_int64(statement, position, parameter.getInteger()) == SQLITE_OK;
        case SqlParameter::Kind::Real:
            return sqlite3_bind_double(statement, position, parameter.getReal()) == SQLITE_OK;
        case SqlParameter::Kind::Text:
            return sqlite3_bind_text(statement, position, parameter.getText().data(),
                                     static_cast<int>(parameter.getText().size()), SQLITE_TRANSIENT) == SQLITE_OK;
    }
    return false;
}

bool fileExists(const std::string& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::exists(path, error);
}

DatabaseFailure failureWithText(const std::string& operation, int code, const std::string& message) {
    DatabaseFailure failure;
    failure.operation = operation;
    failure.code = failure.extendedCode = code;
    failure.message = message;
    return failure;
}

// The first column of the statement's first row as text; the step's code when it has none.
int readText(sqlite3* connection, const char* sql, std::string& text) {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(connection, sql, -1, &statement, nullptr);
    if (code == SQLITE_OK) code = sqlite3_step(statement);
    if (code == SQLITE_ROW) {
        const unsigned char* value = sqlite3_column_text(statement, 0);
        text = value ? reinterpret_cast<const char*>(value) : "";
        code = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return code;
}

// Syncs a writable store's log at every commit (a commit that was answered survives a power cut),
// and cuts a log reused after a checkpoint back to a bounded size. Settings of the connection
// only: nothing is written.
int syncEveryCommit(sqlite3* connection) {
    const std::string settings =
        "PRAGMA synchronous = FULL; PRAGMA journal_size_limit = " + std::to_string(kLogSizeLimitBytes) + ";";
    return sqlite3_exec(connection, settings.c_str(), nullptr, nullptr, nullptr);
}
}  // namespace

Database* Database::create(const std::string& name, bool writable) {
    auto* database = new Database();
    database->init(name, writable);
    database->autorelease();
    return database;
}

Database::~Database() {
    closeDatabase();
    qe::releaseAndNull(databaseName_);
}

bool Database::isPlainFileName(const std::string& name) {
    // The name becomes part of a path: it must stay inside the database folder.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

bool Database::init(const std::string& name, bool writable) {
    if (!isPlainFileName(name)) return false;
    qe::assignRetained(databaseName_, qe::String::create(name));
    isWritable_ = writable;
    // How the opening went stays in getOpenFailure(), which DBManager::checkStores acts on.
    static_cast<void>(openDatabase());
    return true;
}

bool Database::openDatabase() {
    if (connection_ || !databaseName_) return false;
    StorageFaults::installDatabaseFileLayer();
    // An old catalogue copy that cannot be removed is never read instead of the package's.
    bool staleCopy = false;
    if (!isWritable_) {
        removeDatabase();
        staleCopy = fileExists(getLocalPath());
    }
    if (!staleCopy) checkAndCreateDatabase();

    std::string path = getLocalPath();
    // A storage that cannot take the catalogue's copy must not stop the game: the package is
    // read as it is.
    if (!isWritable_ && (staleCopy || !fileExists(path)) && fileExists(getBundlePath())) path = getBundlePath();
    // Never created here: a missing file means the package copy failed, and an empty database in
    // its place would be kept for good (the writable one is never copied again).
    openFailure_ = openFile(path, isWritable_ ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY, false);
    // A storage that cannot give the log its shared index (a full disk cannot grow "-shm") still
    // lets the player's store be read, and its writes fail as they must, when this one connection
    // keeps the index in its own memory; it then holds the file for itself.
    if (isWritable_ && openFailure_.isSharedIndexFailure()) {
        fail(openFailure_);
        openFailure_ = openFile(path, SQLITE_OPEN_READWRITE, true);
    }
    if (openFailure_.happened()) {
        // Reported by the answer and the reason, never by a box: the layer above tells the player
        // in words, and the file is left as it is.
        fail(openFailure_);
        return false;
    }
    return true;
}

DatabaseFailure Database::openFile(const std::string& path, int flags, bool exclusive) {
    sqlite3* connection = nullptr;
    int code = sqlite3_open_v2(path.c_str(), &connection, flags, nullptr);
    // Before the first read, which is when the log's index would be set up.
    if (code == SQLITE_OK && exclusive)
        code = sqlite3_exec(connection, "PRAGMA locking_mode = EXCLUSIVE;", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
        DatabaseFailure failure = DatabaseFailure::fromConnection(connection, "openDatabase", code);
        sqlite3_close(connection);
        return failure;
    }
    sqlite3_busy_timeout(connection, kBusyTimeoutMs);
    code = SqlCipherFile::keyConnection(connection, DatabaseSettings::getPassphrase());
    if (code != SQLITE_OK) {
        // Wrong key, a file that is not ours, or one damaged in its first pages.
        DatabaseFailure failure = DatabaseFailure::fromConnection(connection, "openDatabase (key)", code);
        sqlite3_close(connection);
        return failure;
    }
    // Every page is read once (the files are small), so damage anywhere is found now, before the
    // game has taken an unreadable row for a missing one.
    sqlite3_stmt* check = nullptr;
    code = sqlite3_prepare_v2(connection, "PRAGMA quick_check;", -1, &check, nullptr);
    std::string verdict;
    while (code == SQLITE_OK && (code = sqlite3_step(check)) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(check, 0);
        std::string line = text ? reinterpret_cast<const char*>(text) : "";
        if (line != "ok" && verdict.empty()) verdict = line;
        code = SQLITE_OK;
    }
    DatabaseFailure failure;
    if (code != SQLITE_DONE)
        failure = DatabaseFailure::fromConnection(connection, "openDatabase (check)", code);
    else if (!verdict.empty())
        failure = failureWithText("openDatabase (check)", SQLITE_CORRUPT, verdict);
    sqlite3_finalize(check);
    if (!failure.happened() && (flags & SQLITE_OPEN_READWRITE) && (code = syncEveryCommit(connection)) != SQLITE_OK)
        failure = DatabaseFailure::fromConnection(connection, "openDatabase (journal)", code);
    if (failure.happened()) {
        sqlite3_close(connection);
        return failure;
    }
    connection_ = connection;
    statements_ = std::make_shared<StatementCache>(connection);
    journalChecked_ = false;
    return {};
}

void Database::fail(const DatabaseFailure& failure) {
    lastFailure_ = failure;
    failure.log(databaseName_ ? databaseName_->getString() : std::string());
}

void Database::noteFailure(const DatabaseFailure& failure) {
    if (failure.happened()) fail(failure);
}

std::string Database::setAsideAndStartFresh() {
    if (!databaseName_ || !isWritable_) return {};
    closeDatabase();
    std::string localPath = getLocalPath();
    std::string copyPath = localPath + ".damaged-" + std::to_string(static_cast<long long>(qe::Clock::nowSeconds()));
    for (int number = 2; fileExists(copyPath); ++number)
        copyPath = localPath + ".damaged-" + std::to_string(static_cast<long long>(qe::Clock::nowSeconds())) + "-" +
                   std::to_string(number);
    // The log may hold the latest commits: it goes aside with the file, under the name SQLite
    // looks for beside the copy, and never stays beside a fresh file it does not belong to.
    const bool hasLog = fileExists(logPathOf(localPath));
    if (!StorageFile::copyExactly(localPath, copyPath) ||
        (hasLog && !StorageFile::copyExactly(logPathOf(localPath), logPathOf(copyPath)))) {
        if (StorageFile::remove(copyPath)) static_cast<void>(StorageFile::remove(logPathOf(copyPath)));
        fail(failureWithText("setAsideDamagedFile", SQLITE_CANTOPEN, "could not copy " + localPath + " aside"));
        return {};
    }
    if (!removeWithLog(localPath)) {
        fail(failureWithText("setAsideDamagedFile", SQLITE_CANTOPEN, "could not remove " + localPath));
        return {};
    }
    if (!openDatabase()) return {};
    return copyPath;
}

void Database::closeDatabase() {
    if (!connection_) return;
    // A statement still open must not keep the file open behind our back: the connection closes
    // when the last one is finalised. The last connection to close copies the log into the file
    // and removes it.
    statements_->close();
    statements_.reset();
    sqlite3_close_v2(connection_);
    connection_ = nullptr;
    inBatch_ = false;
}

void Database::removeDatabase() {
    if (connection_ || !databaseName_) return;
    // A copy that cannot be removed is replaced by the fresh one, or else read from the package.
    if (!removeWithLog(getLocalPath()))
        fail(failureWithText("removeDatabase", SQLITE_CANTOPEN, "could not remove the old " + getFileName()));
}

void Database::checkAndCreateDatabase() {
    if (connection_ || !databaseName_) return;
    std::string localPath = getLocalPath();
    std::error_code error;
    if (std::filesystem::exists(localPath, error)) return;
    std::string bundlePath = getBundlePath();
    if (bundlePath.empty()) return;
    // A log left without its file belongs to no file we have: replayed into the fresh copy it
    // would damage it.
    if (!removeWithLog(localPath)) {
        fail(failureWithText("checkAndCreateDatabase", SQLITE_CANTOPEN,
                             "could not remove an old log of " + getFileName()));
        return;
    }
    // A copy that fails leaves no file, which the opening then reports.
    if (!StorageFile::copyExactly(bundlePath, localPath))
        fail(failureWithText("checkAndCreateDatabase", SQLITE_CANTOPEN,
                             "could not copy the package's " + getFileName()));
}

void Database::closeAndRemoveDatabase() {
    if (!databaseName_) return;
    if (!removeWithLog(getLocalPath()))
        fail(failureWithText("closeAndRemoveDatabase", SQLITE_CANTOPEN, "could not remove " + getFileName()));
}

ResultSet* Database::executeQuery(const std::string& sql, std::initializer_list<SqlParameter> parameters) {
    // Its failure was reported when it failed to open.
    if (!connection_) return ResultSet::createEmpty();
    int code = SQLITE_OK;
    StatementCache::Lease lease = statements_->acquire(sql, code);
    bool ok = lease.statement && sqlite3_bind_parameter_count(lease.statement) == static_cast<int>(parameters.size());
    int position = 1;
    for (const SqlParameter& parameter : parameters) {
        if (!ok) break;
        ok = bind(lease.statement, position++, parameter);
    }
    if (!ok) {
        fail(DatabaseFailure::fromConnection(connection_, "executeQuery " + sql, sqlite3_errcode(connection_)));
        statements_->giveBack(lease);
        QE_SOFT_ASSERT_FAILED();
        return ResultSet::create(nullptr);
    }
    return ResultSet::create(lease, statements_);
}

int Database::run(const std::string& sql) {
    int code = SQLITE_OK;
    StatementCache::Lease lease = statements_->acquire(sql, code);
    if (!lease.statement) return code == SQLITE_OK ? SQLITE_MISUSE : code;
    while ((code = sqlite3_step(lease.statement)) == SQLITE_ROW) {}
    statements_->giveBack(lease);
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

bool Database::removeWithLog(const std::string& path) {
    return StorageFile::remove(logPathOf(path)) && StorageFile::remove(logIndexPathOf(path)) &&
           StorageFile::remove(path);
}

void Database::useWriteAheadLog() {
    if (journalChecked_ || !isWritable_) return;
    // The mode is kept in the file: this converts a store written with a rollback journal (any
    // journal a crash left was rolled back when it was opened) and answers at once for one
    // already converted. Done at the first write, so a store the game must not write into (an
    // unreadable catalogue, a damaged copy kept as it is) keeps its bytes.
    std::string mode;
    int code = readText(connection_, "PRAGMA journal_mode = WAL;", mode);
    if (code == SQLITE_OK && mode == "wal") {
        journalChecked_ = true;
        return;
    }
    // The write goes on with the rollback journal, as it always did, and the next one tries again
    // (a storage opened for reading only refuses the change and the write alike).
    fail(code == SQLITE_OK
             ? failureWithText("useWriteAheadLog", SQLITE_CANTOPEN, "the store keeps journal mode " + mode)
             : DatabaseFailure::fromConnection(connection_, "useWriteAheadLog", code));
}

bool Database::createBatchQueries() {
    if (inBatch_) return true;
    if (!connection_) return false;
    useWriteAheadLog();
    int code = run("BEGIN TRANSACTION");
    if (code != SQLITE_OK) {
        fail(DatabaseFailure::fromConnection(connection_, "BEGIN TRANSACTION", code));
        return false;
    }
    inBatch_ = true;
    return true;
}

bool Database::commitBatchQueries() {
    if (!inBatch_) return connection_ != nullptr;
    int code = run("END TRANSACTION");
    if (code == SQLITE_OK) {
        inBatch_ = false;
        return true;
    }
    fail(DatabaseFailure::fromConnection(connection_, "END TRANSACTION", code));
    rollbackBatchQueries();
    return false;
}

void Database::rollbackBatchQueries() {
    if (!inBatch_) return;
    // The library may already have rolled back (a full disk or an I/O error does).
    if (!sqlite3_get_autocommit(connection_)) static_cast<void>(run("ROLLBACK"));
    inBatch_ = false;
}

bool Database::checkpoint(Checkpoint kind) {
    if (!connection_) return false;
    // The library refuses a checkpoint inside the connection's own transaction.
    if (inBatch_) return false;
    const int mode = kind == Checkpoint::Truncate ? SQLITE_CHECKPOINT_TRUNCATE : SQLITE_CHECKPOINT_PASSIVE;
    // The library syncs the log before copying and the file before it lets the log be reused, so
    // a checkpoint cut short anywhere leaves every commit readable from one or the other.
    int code = sqlite3_wal_checkpoint_v2(connection_, nullptr, mode, nullptr, nullptr);
    if (code != SQLITE_OK) {
        fail(DatabaseFailure::fromConnection(connection_, "checkpoint", code));
        return false;
    }
    return true;
}

std::string Database::getFileName() const {
    return databaseName_ ? qe::stringWithFormat("%s.%s", databaseName_->getCString(), "se") : std::string();
}

std::string Database::getRelativePath() const {
    return databaseName_ ? qe::stringWithFormat("database/%s", getFileName().c_str()) : std::string();
}

std::string Database::getLocalPath() const {
    if (!databaseName_) return {};
    std::string directory = qe::FileUtils::getInstance().getWritablePath();
    if (!directory.empty() && directory.back() == '/') directory.pop_back();
    return directory + "/" + getRelativePath();
}

std::string Database::getBundlePath() const {
    if (!databaseName_) return {};
    return qe::FileUtils::getInstance().fullPathForFilename(getRelativePath());
}
