#include "Classes/Database/Database.h"

#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>

#include "Classes/Database/DatabaseSettings.h"
#include "Classes/Database/ResultSet.h"
#include "Classes/Database/SqlCipherFile.h"
#include "Classes/Database/StorageFaults.h"
#include "Classes/Database/StorageFile.h"
#include "engine/base/Clock.h"
#include "engine/base/SoftAssert.h"
#include "engine/base/String.h"
#include "engine/platform/FileUtils.h"

namespace {
constexpr int kBusyTimeoutMs = 1000;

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
    openFailure_ = openFile(path, isWritable_ ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY);
    if (openFailure_.happened()) {
        // Reported by the answer and the reason, never by a box: the layer above tells the player
        // in words, and the file is left as it is.
        fail(openFailure_);
        return false;
    }
    return true;
}

DatabaseFailure Database::openFile(const std::string& path, int flags) {
    sqlite3* connection = nullptr;
    int code = sqlite3_open_v2(path.c_str(), &connection, flags, nullptr);
    if (code != SQLITE_OK) {
        DatabaseFailure failure = DatabaseFailure::fromConnection(connection, "openDatabase", code);
        sqlite3_close(connection);
        return failure;
    }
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
    if (failure.happened()) {
        sqlite3_close(connection);
        return failure;
    }
    sqlite3_busy_timeout(connection, kBusyTimeoutMs);
    connection_ = connection;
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
    if (!StorageFile::copyExactly(localPath, copyPath)) {
        fail(failureWithText("setAsideDamagedFile", SQLITE_CANTOPEN, "could not copy " + localPath + " aside"));
        return {};
    }
    if (!StorageFile::remove(localPath)) {
        fail(failureWithText("setAsideDamagedFile", SQLITE_CANTOPEN, "could not remove " + localPath));
        return {};
    }
    if (!openDatabase()) return {};
    return copyPath;
}

void Database::closeDatabase() {
    if (!connection_) return;
    // A statement still open must not keep the file open behind our back: the connection closes
    // when the last one is finalised.
    sqlite3_close_v2(connection_);
    connection_ = nullptr;
    inBatch_ = false;
}

void Database::removeDatabase() {
    if (connection_ || !databaseName_) return;
    // A copy that cannot be removed is replaced by the fresh one, or else read from the package.
    if (!StorageFile::remove(getLocalPath()))
        fail(failureWithText("removeDatabase", SQLITE_CANTOPEN, "could not remove the old " + getFileName()));
}

void Database::checkAndCreateDatabase() {
    if (connection_ || !databaseName_) return;
    std::string localPath = getLocalPath();
    std::error_code error;
    if (std::filesystem::exists(localPath, error)) return;
    std::string bundlePath = getBundlePath();
    if (bundlePath.empty()) return;
    // A copy that fails leaves no file, which the opening then reports.
    if (!StorageFile::copyExactly(bundlePath, localPath))
        fail(failureWithText("checkAndCreateDatabase", SQLITE_CANTOPEN,
                             "could not copy the package's " + getFileName()));
}

void Database::closeAndRemoveDatabase() {
    if (!databaseName_) return;
    if (!StorageFile::remove(getLocalPath()))
        fail(failureWithText("closeAndRemoveDatabase", SQLITE_CANTOPEN, "could not remove " + getFileName()));
}

ResultSet* Database::executeQuery(const std::string& sql, std::initializer_list<SqlParameter> parameters) {
    // Its failure was reported when it failed to open.
    if (!connection_) return ResultSet::createEmpty();
    sqlite3_stmt* statement = nullptr;
    bool ok =
        sqlite3_prepare_v2(connection_, sql.data(), static_cast<int>(sql.size()), &statement, nullptr) == SQLITE_OK &&
        statement && sqlite3_bind_parameter_count(statement) == static_cast<int>(parameters.size());
    int position = 1;
    for (const SqlParameter& parameter : parameters) {
        if (!ok) break;
        ok = bind(statement, position++, parameter);
    }
    if (!ok) {
        fail(DatabaseFailure::fromConnection(connection_, "executeQuery " + sql, sqlite3_errcode(connection_)));
        sqlite3_finalize(statement);
        QE_SOFT_ASSERT_FAILED();
        return ResultSet::create(nullptr);
    }
    return ResultSet::create(statement);
}

bool Database::createBatchQueries() {
    if (inBatch_) return true;
    if (!connection_) return false;
    int code = sqlite3_exec(connection_, "BEGIN TRANSACTION", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
        fail(DatabaseFailure::fromConnection(connection_, "BEGIN TRANSACTION", code));
        return false;
    }
    inBatch_ = true;
    return true;
}

bool Database::commitBatchQueries() {
    if (!inBatch_) return connection_ != nullptr;
    int code = sqlite3_exec(connection_, "END TRANSACTION", nullptr, nullptr, nullptr);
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
    if (!sqlite3_get_autocommit(connection_)) sqlite3_exec(connection_, "ROLLBACK", nullptr, nullptr, nullptr);
    inBatch_ = false;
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
