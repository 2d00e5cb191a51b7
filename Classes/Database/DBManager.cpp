#include "Classes/Database/DBManager.h"

#include <cstdio>
#include <cstdlib>

#include "Classes/Database/Database.h"
#include "Classes/Database/ResultSet.h"
#include "engine/base/String.h"
#include "extensions/JsonHelper/Boolean.h"
#include "extensions/JsonHelper/Number.h"

DBManager* DBManager::shareInstance() {
    static DBManager* instance = [] {
        Database* dynamicDatabase = Database::create("dynamic_table", true);
        Database* staticDatabase = Database::create("static_table", false);
        return new DBManager(dynamicDatabase, staticDatabase);
    }();
    return instance;
}

DBManager::DBManager(Database* dynamicDatabase, Database* staticDatabase) {
    qe::assignRetained(dynamicDatabase_, dynamicDatabase);
    qe::assignRetained(staticDatabase_, staticDatabase);
}

DBManager::~DBManager() {
    qe::releaseAndNull(dynamicDatabase_);
    qe::releaseAndNull(staticDatabase_);
}

template <typename Value>
bool DBManager::writeMetadata(const char* sql, const Value& value, const std::string& key) {
    dynamicDatabase_->createBatchQueries();
    ResultSet* resultSet = dynamicDatabase_->executeQuery(sql, {key, value});
    resultSet->next();
    // A statement that failed to run stored nothing, whatever the commit then answers.
    bool stored = resultSet->getColumns() != nullptr && !resultSet->hasFailed();
    resultSet->finalize();
    bool committed = dynamicDatabase_->commitBatchQueries();
    return stored && committed;
}

bool DBManager::setValueForKey(int value, const std::string& key) {
    return writeMetadata("INSERT OR REPLACE INTO metadata (key,value_int) VALUES (?,?)", value, key);
}

bool DBManager::setValueForKey(bool value, const std::string& key) {
    return writeMetadata("INSERT OR REPLACE INTO metadata (key,value_bool) VALUES (?,?)", value ? 1 : 0, key);
}

bool DBManager::setValueForKey(const std::string& value, const std::string& key) {
    return writeMetadata("INSERT OR REPLACE INTO metadata (key,value_text) VALUES (?,?)", value, key);
}

bool DBManager::setValueForKey(float value, const std::string& key) {
    // Six decimals, as the value has always been stored.
    char text[64];
    std::snprintf(text, sizeof text, "%f", static_cast<double>(value));
    return writeMetadata("INSERT OR REPLACE INTO metadata (key,value_float) VALUES (?,?)", std::strtod(text, nullptr),
                         key);
}

template <typename Read>
auto DBManager::readMetadata(const std::string& key, Read read) -> decltype(read(nullptr)) {
    ResultSet* resultSet = dynamicDatabase_->executeQuery("SELECT * FROM metadata WHERE key = ?", {key});
    decltype(read(nullptr)) value = nullptr;
    if (resultSet->next()) value = read(resultSet);
    resultSet->finalize();
    return value;
}

Number<int>* DBManager::getIntFromKey(const std::string& key) {
    return readMetadata(key, [](ResultSet* row) { return Number<int>::numberWithValue(row->getInt("value_int")); });
}

Boolean* DBManager::getBoolFromKey(const std::string& key) {
    return readMetadata(key, [](ResultSet* row) { return Boolean::createWithBool(row->getBool("value_bool")); });
}

qe::String* DBManager::getStringFromKey(const std::string& key) {
    return readMetadata(key, [](ResultSet* row) { return row->getText("value_text"); });
}

Number<float>* DBManager::getFloatFromKey(const std::string& key) {
    return readMetadata(key,
                        [](ResultSet* row) { return Number<float>::numberWithValue(row->getFloat("value_float")); });
}
