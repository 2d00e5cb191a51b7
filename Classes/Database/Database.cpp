#include "Classes/Database/Database.h"

#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>

#include "Classes/Database/DatabaseSettings.h"
#include "Classes/Database/ResultSet.h"
#include "Classes/Database/SqlCipherFile.h"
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
    openDatabase();
    return true;
}

bool Database::openDatabase() {
    if (connection_ || !databaseName_) return false;
    if (!isWritable_) removeDatabase();
    checkAndCreateDatabase();

    // Never created here: a missing file means the package copy failed, and an empty database in
    // its place would be kept for good (the writable one is never copied again).
    int flags = isWritable_ ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
    sqlite3* connection = nullptr;
    if (sqlite3_open_v2(getLocalPath().c_str(), &connection, flags, nullptr) != SQLITE_OK) {
        sqlite3_close(connection);
        QE_SOFT_ASSERT_FAILED();
        return false;
    }
    if (!SqlCipherFile::applyKey(connection, DatabaseSettings::getPassphrase())) {
        // Wrong key or damaged file: reported by the answer only, and the file is left as it is.
        sqlite3_close(connection);
        return false;
    }
    sqlite3_busy_timeout(connection, kBusyTimeoutMs);
    connection_ = connection;
    return true;
}

void Database::closeDatabase() {
    if (!connection_) return;
    sqlite3_close(connection_);
    connection_ = nullptr;
    inBatch_ = false;
}

void Database::removeDatabase() {
    if (connection_ || !databaseName_) return;
    ::unlink(getLocalPath().c_str());
}

void Database::checkAndCreateDatabase() {
    if (connection_ || !databaseName_) return;
    std::string localPath = getLocalPath();
    std::error_code error;
    if (std::filesystem::exists(localPath, error)) return;
    std::string bundlePath = getBundlePath();
    if (bundlePath.empty()) return;
    qe::FileUtils::createDirectories(std::filesystem::path(localPath).parent_path().string());
    qe::FileUtils::copyFile(bundlePath, localPath);
}

void Database::closeAndRemoveDatabase() {
    if (!databaseName_) return;
    ::unlink(getLocalPath().c_str());
}

ResultSet* Database::executeQuery(const std::string& sql, std::initializer_list<SqlParameter> parameters) {
    sqlite3_stmt* statement = nullptr;
    bool ok = connection_ &&
              sqlite3_prepare_v2(connection_, sql.data(), static_cast<int>(sql.size()), &statement, nullptr) ==
                  SQLITE_OK &&
              statement && sqlite3_bind_parameter_count(statement) == static_cast<int>(parameters.size());
    int position = 1;
    for (const SqlParameter& parameter : parameters) {
        if (!ok) break;
        ok = bind(statement, position++, parameter);
    }
    if (!ok) {
        sqlite3_finalize(statement);
        QE_SOFT_ASSERT_FAILED();
        return ResultSet::create(nullptr);
    }
    return ResultSet::create(statement);
}

void Database::createBatchQueries() {
    if (inBatch_ || !connection_) return;
    if (sqlite3_exec(connection_, "BEGIN TRANSACTION", nullptr, nullptr, nullptr) == SQLITE_OK) inBatch_ = true;
}

bool Database::commitBatchQueries() {
    if (!inBatch_) return true;
    if (sqlite3_exec(connection_, "END TRANSACTION", nullptr, nullptr, nullptr) == SQLITE_OK) inBatch_ = false;
    return !inBatch_;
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
