#pragma once
#include <initializer_list>
#include <string>

#include "Classes/Database/SqlParameter.h"
#include "engine/base/Ref.h"

struct sqlite3;
class ResultSet;

namespace qe {
class String;
}

// One encrypted database of the game, "database/<name>.se" in the app's files directory.
// A read-only database is copied afresh from the package at every opening, so the packaged
// catalogue always wins over an old local copy; a writable one is copied only when it has no
// local file yet, because that file is the player's progress. Neither is ever deleted or
// overwritten because it failed to open.
class Database : public qe::Ref {
public:
    static Database* create(const std::string& name, bool writable);
    ~Database() override;

    virtual bool getIsWritable() const { return isWritable_; }
    virtual qe::String* getDatabaseName() const { return databaseName_; }
    virtual bool init(const std::string& name, bool writable);

    bool openDatabase();
    void closeDatabase();
    bool isOpen() const { return connection_ != nullptr; }
    void removeDatabase();
    void checkAndCreateDatabase();
    void closeAndRemoveDatabase();

    // Autoreleased; a set without rows when the statement cannot be prepared or bound.
    ResultSet* executeQuery(const std::string& sql, std::initializer_list<SqlParameter> parameters = {});
    void createBatchQueries();
    // True when no transaction is left open afterwards.
    bool commitBatchQueries();
    bool isInBatch() const { return inBatch_; }

    std::string getFileName() const;
    std::string getRelativePath() const;
    std::string getLocalPath() const;
    std::string getAccessPath() const { return getLocalPath(); }
    std::string getBundlePath() const;

private:
    Database() = default;
    static bool isPlainFileName(const std::string& name);

    qe::String* databaseName_ = nullptr;
    sqlite3* connection_ = nullptr;
    bool isWritable_ = false;
    bool inBatch_ = false;
};
