#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "Classes/Database/SqlParameter.h"

template <typename T>
class Number;
class Boolean;
class Database;

namespace qe {
class Array;
class Dictionary;
class Ref;
class String;
}  // namespace qe

// The facade over the game's two databases: the read-only catalogue "static_table" and the
// writable "dynamic_table", whose table `metadata` is a typed key-value store (one typed value
// per key; writing another type under a key replaces the row). Every write is its own committed
// transaction, so a crash right after a setter returns keeps the value.
//
// Catalogue queries answer autoreleased arrays (rows in the order of the statement; equal sort keys
// in catalogue order) or insertion-ordered dictionaries. Categories, shops, currency packs, jobs,
// club floors, boyfriends and the level table are read once and kept for the whole run; a query
// that fails keeps its empty answer.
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

    // Acts on how the two databases opened, once, right after they were. A catalogue that cannot
    // be read stops every write (a profile read without its items must not be stored) and tells
    // the player to reinstall. A save file that is there but cannot be read is copied aside and
    // replaced by a fresh one; when the copy cannot be made it is left untouched and nothing is
    // written this run. A store that cannot be opened at all (storage not writable) leaves the
    // game playing from the package, and the player is told that it cannot save.
    void checkStores();
    bool isCatalogueReadable() const { return catalogueReadable_; }
    bool canWrite() const;
    // The save file was found unreadable this run: what the store now lacks was lost to damage,
    // not never written, so this is no first run.
    bool wasStoreRecovered() const { return storeRecovered_; }
    // The last metadata read failed, which is not the same as finding no value.
    bool didLastReadFail() const { return lastReadFailed_; }

    // Value first, key second; each answers whether the value was stored and committed.
    [[nodiscard]] bool setValueForKey(int value, const std::string& key);
    // Wall-clock times and other values that need 64 bits; read back with getInt64FromKey.
    [[nodiscard]] bool setValueForKey(long long value, const std::string& key);
    [[nodiscard]] bool setValueForKey(bool value, const std::string& key);
    [[nodiscard]] bool setValueForKey(const std::string& value, const std::string& key);
    [[nodiscard]] bool setValueForKey(const char* value, const std::string& key) {
        return setValueForKey(std::string(value), key);
    }
    // Stored with six decimals.
    [[nodiscard]] bool setValueForKey(float value, const std::string& key);
    // Runs the setters `writes` calls as one transaction: true when all of them were stored,
    // otherwise none is. Groups do not nest.
    [[nodiscard]] bool writeTogether(const std::function<bool()>& writes);

    // The store's log is copied into its file once no write came for this long (game time), and
    // emptied by checkpointNow(), which the game calls when it goes to the background.
    static constexpr float kIdleCheckpointSeconds = 3.0f;
    // True when every commit is in the store's file and its log is empty.
    [[nodiscard]] bool checkpointNow();

    // Autoreleased boxes; null for a key never written. A key written with another type answers
    // that column's empty value (0, false, "").
    Number<int>* getIntFromKey(const std::string& key);
    Number<long long>* getInt64FromKey(const std::string& key);
    Boolean* getBoolFromKey(const std::string& key);
    qe::String* getStringFromKey(const std::string& key);
    Number<float>* getFloatFromKey(const std::string& key);

    // Avatar items: arrays of DBAvatarItem, sorted by required level where the name says so.
    qe::Array* loadAvatarItem();
    qe::Array* loadAvatarItemByDefault();
    qe::Array* loadAvatarItemByCategoryID(int categoryID);
    qe::Array* loadAvatarItemByCategoryIDAndShopID(int categoryID, int shopID);
    qe::Array* loadAvatarItemByShopID(int shopID);
    // DBAvatarItemParts of one item.
    qe::Array* loadAvatarItemParts(const std::string& itemID);
    // Category id -> DBCategory, by id. Cached.
    qe::Dictionary* loadCategory();
    // DBCategoryColor / DBItemColor rows in catalogue order.
    qe::Array* loadCategoryColor(int categoryID);
    qe::Array* loadItemColor(const std::string& itemID);
    // Shop id -> DBShop. Cached.
    qe::Dictionary* loadShop();
    // Item id -> DBCurrencyItem. Cached.
    qe::Dictionary* loadCurrency();
    // DBGachaItem prizes of one machine.
    qe::Array* loadGachaItemWithGachaID(int gachaID);

    // "" for an unknown category.
    std::string getCategoryNameByID(int categoryID);
    // New dictionaries category id -> DBCategory in the order given; unknown ids are left out.
    qe::Dictionary* loadCategoryByArray(const std::vector<int>& categoryIDs);
    // The same for an array of boxed integers (Number<int>, qe::Integer, other whole-number boxes).
    qe::Dictionary* loadCategoryByArray(const qe::Array* categoryIDs);
    // The categories a shop sells, in its display order; empty for an unknown shop.
    qe::Dictionary* loadCategoryByShopID(int shopID);

    // Jobs (DBTask) by required level. Cached.
    qe::Array* loadGameJob();
    // Tier id -> DBBfTier. Cached.
    qe::Dictionary* loadBfTier();
    // DBBoyfriend, with his floor's values, by floor. Cached.
    qe::Array* loadBoyfriend();
    // DBLevelup bands. Cached.
    qe::Array* loadLevelup();

private:
    template <typename Row>
    qe::Array* loadRows(Database* database, const char* sql, std::initializer_list<SqlParameter> parameters = {});
    template <typename Value>
    bool writeMetadata(const char* sql, const Value& value, const std::string& key);
    template <typename Read>
    auto readMetadata(const std::string& key, Read read) -> decltype(read(nullptr));
    // The save file turned out unreadable: copy it aside and go on with a fresh one.
    void recoverDamagedStore();
    // A write was committed: the idle checkpoint waits for the store to be quiet again.
    void noteCommitted();

    bool catalogueReadable_ = true;
    bool storeRecovered_ = false;
    bool storeKeptUntouched_ = false;
    bool lastReadFailed_ = false;
    bool inGroup_ = false;
    float quietSeconds_ = 0;
    qe::Ref* idleTimer_ = nullptr;
    Database* dynamicDatabase_ = nullptr;
    Database* staticDatabase_ = nullptr;
    qe::Array* boyfriends_ = nullptr;
    qe::Array* jobs_ = nullptr;
    qe::Array* levelTable_ = nullptr;
    qe::Dictionary* categories_ = nullptr;
    qe::Dictionary* bfTiers_ = nullptr;
    qe::Dictionary* shops_ = nullptr;
    qe::Dictionary* currencies_ = nullptr;
};
