#pragma once
#include <string>

template <typename T>
class Number;
class Boolean;
class Database;

namespace qe {
class String;
}

// The facade over the game's two databases: the read-only catalogue "static_table" and the
// writable "dynamic_table", whose table `metadata` is a typed key-value store (one typed value
// per key; writing another type under a key replaces the row). Every write is its own committed
// transaction, so a crash right after a setter returns keeps the value.
class DBManager {
public:
    static DBManager* shareInstance();

    // Over the two given databases (retained); shareInstance() opens "dynamic_table" (writable)
    // first and then "static_table".
    DBManager(Database* dynamicDatabase, Database* staticDatabase);
    ~DBManager();
    DBManager(const DBManager&) = delete;
    DBManager& operator=(const DBManager&) = delete;

    Database* getDynamicDatabase() const { return dynamicDatabase_; }
    Database* getStaticDatabase() const { return staticDatabase_; }

    // Value first, key second; each answers whether the value was stored and committed.
    bool setValueForKey(int value, const std::string& key);
    bool setValueForKey(bool value, const std::string& key);
    bool setValueForKey(const std::string& value, const std::string& key);
    bool setValueForKey(const char* value, const std::string& key) { return setValueForKey(std::string(value), key); }
    // Stored with six decimals.
    bool setValueForKey(float value, const std::string& key);

    // Autoreleased boxes; null for a key never written. A key written with another type answers
    // that column's empty value (0, false, "").
    Number<int>* getIntFromKey(const std::string& key);
    Boolean* getBoolFromKey(const std::string& key);
    qe::String* getStringFromKey(const std::string& key);
    Number<float>* getFloatFromKey(const std::string& key);

private:
    template <typename Value>
    bool writeMetadata(const char* sql, const Value& value, const std::string& key);
    template <typename Read>
    auto readMetadata(const std::string& key, Read read) -> decltype(read(nullptr));

    Database* dynamicDatabase_ = nullptr;
    Database* staticDatabase_ = nullptr;
};
