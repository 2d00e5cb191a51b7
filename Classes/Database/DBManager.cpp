/*
 * Stands between the game and two SQLite databases: a catalogue that is only read here, and a
 * store of keyed values that is read and written. Setters go through writeMetadata, which commits
 * alone or joins the transaction that writeTogether opened; getters go through readMetadata, which
 * can set an unreadable store aside and ask again. A successful commit calls noteCommitted, which
 * puts a checkpoint off until writing goes quiet. Catalogue loaders build objects through
 * loadRows, and some keep their answer for the life of the manager.
 */
#include "Classes/Database/DBManager.h"

#include <cstdio>
#include <cstdlib>

#include "Classes/DataNotices.h"
#include "Classes/Database/DBAvatarItem.h"
#include "Classes/Database/DBAvatarItemParts.h"
#include "Classes/Database/DBBfTier.h"
#include "Classes/Database/DBBoyfriend.h"
#include "Classes/Database/DBCategory.h"
#include "Classes/Database/DBCategoryColor.h"
#include "Classes/Database/DBCurrencyItem.h"
#include "Classes/Database/DBGachaItem.h"
#include "Classes/Database/DBItemColor.h"
#include "Classes/Database/DBLevelup.h"
#include "Classes/Database/DBShop.h"
#include "Classes/Database/DBTask.h"
#include "Classes/Database/Database.h"
#include "Classes/Database/ResultSet.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/Scheduler.h"
#include "engine/base/String.h"
#include "extensions/JsonHelper/Boolean.h"
#include "extensions/JsonHelper/JsonHelper.h"
#include "extensions/JsonHelper/Number.h"

// The static is initialised once, and the stores are checked before any caller gets the instance.
// Nothing run from checkStores may call shareInstance, because entering the initialisation again
// from within is undefined behaviour.
DBManager* DBManager::shareInstance() {
    static DBManager* instance = [] {
        Database* dynamicDatabase = Database::create("dynamic_table", true);
        Database* staticDatabase = Database::create("static_table", false);
        auto* manager = new DBManager(dynamicDatabase, staticDatabase);
        manager->checkStores();
        return manager;
    }();
    return instance;
}

void DBManager::checkStores() {
    // The catalogue comes first: when it cannot be opened, the store is not looked at here, and
    // canWrite refuses all writes.
    if (!staticDatabase_->isOpen()) {
        catalogueReadable_ = false;
        DataNotices::tell(DataNotices::Notice::CatalogueDamaged, staticDatabase_->getOpenFailure().message);
        return;
    }
    if (dynamicDatabase_->isOpen()) return;
    // Only an unreadable file is set aside. After any other failure the file may be good, so it
    // stays where it is.
    if (dynamicDatabase_->getOpenFailure().isUnreadableFile())
        recoverDamagedStore();
    else
        DataNotices::tell(DataNotices::Notice::CannotSaveYet, dynamicDatabase_->getOpenFailure().message);
}

void DBManager::recoverDamagedStore() {
    // Set before the attempt, whatever its outcome, so that readMetadata starts no second
    // recovery.
    storeRecovered_ = true;
    std::string copy = dynamicDatabase_->setAsideAndStartFresh();
    if (copy.empty()) {
        // Never written into: the next launch finds it as it was and tries again.
        storeKeptUntouched_ = true;
        // Once closed, the store can take no write, and readMetadata reports its reads as failed
        // rather than as missing keys.
        dynamicDatabase_->closeDatabase();
        DataNotices::tell(DataNotices::Notice::SaveFileDamagedNotKept, dynamicDatabase_->getLastFailure().message);
        return;
    }
    DataNotices::tell(DataNotices::Notice::SaveFileDamagedKept, copy);
}

namespace {

// What the scheduler runs the idle checkpoint for.
class IdleTimer : public qe::Ref {};

// The timer and this key together name the schedule entry, so scheduling, asking and unscheduling
// must all use both.
const char* const kIdleCheckpointKey = "DBManager::idleCheckpoint";
// How often the quiet time is looked at; the checkpoint comes at most this late.
constexpr float kIdleCheckInterval = 0.5f;

}  // namespace

// Each commit sets the quiet time back to zero but leaves a running timer alone, so a burst of
// writes ends in one checkpoint. Were the limit 2 seconds, commits at 0 and 1.5 would lead to a
// single checkpoint at about 3.5.
void DBManager::noteCommitted() {
    quietSeconds_ = 0;
    qe::Scheduler& scheduler = qe::Scheduler::getInstance();
    if (scheduler.isScheduled(idleTimer_, kIdleCheckpointKey)) return;
    scheduler.schedule(
        idleTimer_, kIdleCheckpointKey,
        [this](float elapsed) {
            quietSeconds_ += elapsed;
            // An open batch puts the checkpoint off while the timer keeps running. If the batch
            // commits, the wait starts over; if it is rolled back, the next tick can go ahead.
            if (quietSeconds_ < kIdleCheckpointSeconds || dynamicDatabase_->isInBatch()) return;
            qe::Scheduler::getInstance().unschedule(idleTimer_, kIdleCheckpointKey);
            // Copies what it can without waiting; a failure is logged, and the log keeps it all.
            static_cast<void>(dynamicDatabase_->checkpoint(Database::Checkpoint::Passive));
        },
        kIdleCheckInterval, qe::kRepeatForever, 0, false);
}

// Drops the idle timer first, since its work is done here at once; the next commit starts it
// again. Unlike the passive kind, a truncating checkpoint waits for readers and leaves the log
// empty.
bool DBManager::checkpointNow() {
    qe::Scheduler::getInstance().unschedule(idleTimer_, kIdleCheckpointKey);
    return dynamicDatabase_->checkpoint(Database::Checkpoint::Truncate);
}

// A damaged catalogue blocks saving even when the store itself is good. The answer can change
// during a run, because a failed read may close the store.
bool DBManager::canWrite() const { return catalogueReadable_ && !storeKeptUntouched_ && dynamicDatabase_->isOpen(); }

// Runs several setters as one transaction: all are stored or none. Groups do not nest; a call from
// inside another group returns false without running its writes.
bool DBManager::writeTogether(const std::function<bool()>& writes) {
    if (inGroup_ || !canWrite() || !dynamicDatabase_->createBatchQueries()) return false;
    inGroup_ = true;
    // While inGroup_ is set the setters open no transaction of their own. Their results are not
    // gathered here, so the callback must itself return false when one fails, or the others are
    // committed without it.
    bool stored = writes();
    inGroup_ = false;
    if (!stored) {
        dynamicDatabase_->rollbackBatchQueries();
        return false;
    }
    if (!dynamicDatabase_->commitBatchQueries()) return false;
    noteCommitted();
    return true;
}

// The timer is owned from its creation with new, while the databases are retained here; the
// destructor gives up all three.
DBManager::DBManager(Database* dynamicDatabase, Database* staticDatabase) : idleTimer_(new IdleTimer()) {
    qe::assignRetained(dynamicDatabase_, dynamicDatabase);
    qe::assignRetained(staticDatabase_, staticDatabase);
}

DBManager::~DBManager() {
    // Must come first: the scheduled callback uses this manager and its database.
    qe::Scheduler::getInstance().unscheduleAllForTarget(idleTimer_);
    qe::releaseAndNull(idleTimer_);
    qe::releaseAndNull(boyfriends_);
    qe::releaseAndNull(jobs_);
    qe::releaseAndNull(levelTable_);
    qe::releaseAndNull(categories_);
    qe::releaseAndNull(bfTiers_);
    qe::releaseAndNull(shops_);
    qe::releaseAndNull(currencies_);
    qe::releaseAndNull(dynamicDatabase_);
    qe::releaseAndNull(staticDatabase_);
}

// The statement must take the key as its first parameter and the value as its second. Outside a
// group, true means committed; inside one it means only that the statement ran, and the group may
// still be rolled back.
template <typename Value>
bool DBManager::writeMetadata(const char* sql, const Value& value, const std::string& key) {
    if (!canWrite()) return false;
    // Inside a group the group's transaction holds the write; otherwise it is one of its own.
    if (!inGroup_ && !dynamicDatabase_->createBatchQueries()) return false;
    ResultSet* resultSet = dynamicDatabase_->executeQuery(sql, {key, value});
    // An insert yields no row, so the answer says nothing; this step is what runs the statement.
    resultSet->next();
    // A statement that failed to run stored nothing, whatever the commit then answers.
    bool stored = resultSet->getColumns() != nullptr && !resultSet->hasFailed();
    dynamicDatabase_->noteFailure(resultSet->getFailure());
    // Finalized before the commit or rollback, so that this statement is not still open when the
    // transaction ends.
    resultSet->finalize();
    // writeTogether ends the transaction and calls noteCommitted for the whole group.
    if (inGroup_) return stored;
    if (!stored) {
        dynamicDatabase_->rollbackBatchQueries();
        return false;
    }
    if (!dynamicDatabase_->commitBatchQueries()) return false;
    noteCommitted();
    return true;
}

// Replacing a key swaps its whole row, so columns not named here fall back to their defaults: a
// key holds a value of one type at a time.
bool DBManager::setValueForKey(int value, const std::string& key) {
    return writeMetadata("INSERT OR REPLACE INTO metadata (key,value_int) VALUES (?,?)", value, key);
}

// Shares its column with the int overload, so a value beyond the range of int has to be read with
// getInt64FromKey.
bool DBManager::setValueForKey(long long value, const std::string& key) {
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
    // Going through text drops the noise of widening: 0.1f is about 0.10000000149 as a double,
    // prints as "0.100000" and is stored as 0.1. Anything that rounds to zero at six decimals is
    // stored as zero. The largest float needs 47 characters with its sign, so the buffer holds any
    // value.
    std::snprintf(text, sizeof text, "%f", static_cast<double>(value));
    return writeMetadata("INSERT OR REPLACE INTO metadata (key,value_float) VALUES (?,?)", std::strtod(text, nullptr),
                         key);
}

// Finds the key's row and lets the given function pick the column. The result must be a pointer,
// as null stands for no row; lastReadFailed_ then tells a missing key from a failed read.
template <typename Read>
auto DBManager::readMetadata(const std::string& key, Read read) -> decltype(read(nullptr)) {
    ResultSet* resultSet = dynamicDatabase_->executeQuery("SELECT * FROM metadata WHERE key = ?", {key});
    decltype(read(nullptr)) value = nullptr;
    if (resultSet->next()) value = read(resultSet);
    // A store closed to keep it untouched counts as failed too, so its values are not taken for
    // absent.
    lastReadFailed_ = resultSet->hasFailed() || (!dynamicDatabase_->isOpen() && storeKeptUntouched_);
    // Worked out while the result set is still open, for use after it is finalized.
    bool unreadable = resultSet->hasFailed() && resultSet->getFailure().isUnreadableFile();
    dynamicDatabase_->noteFailure(resultSet->getFailure());
    resultSet->finalize();
    // A row that cannot be read is not a missing one: the file is kept aside before anything can
    // be written into it, and the read answers from the fresh store.
    if (unreadable && !storeRecovered_) {
        recoverDamagedStore();
        // Repeats at most once, because the recovery has set storeRecovered_. lastReadFailed_ then
        // describes the second read: false with a fresh store, true if the old one was left
        // closed.
        return readMetadata(key, read);
    }
    return value;
}

// A stored zero comes back as an object holding 0, so callers must test for null before using the
// value.
Number<int>* DBManager::getIntFromKey(const std::string& key) {
    return readMetadata(key, [](ResultSet* row) { return Number<int>::numberWithValue(row->getInt("value_int")); });
}

Number<long long>* DBManager::getInt64FromKey(const std::string& key) {
    return readMetadata(key,
                        [](ResultSet* row) { return Number<long long>::numberWithValue(row->getInt64("value_int")); });
}

Boolean* DBManager::getBoolFromKey(const std::string& key) {
    return readMetadata(key, [](ResultSet* row) { return Boolean::createWithBool(row->getBool("value_bool")); });
}

// Null can also mean that the row is there but holds no text.
qe::String* DBManager::getStringFromKey(const std::string& key) {
    return readMetadata(key, [](ResultSet* row) { return row->getText("value_text"); });
}

Number<float>* DBManager::getFloatFromKey(const std::string& key) {
    return readMetadata(key,
                        [](ResultSet* row) { return Number<float>::numberWithValue(row->getFloat("value_float")); });
}

namespace {

// Fills a cache once: the first answer, even an empty one after a failed query, is kept.
template <typename Container, typename Load>
Container* cached(Container*& cache, Load load) {
    // Later callers get this same container, so changing it changes what they see.
    if (!cache) qe::assignRetained(cache, load());
    return cache;
}

// An array of rows as a dictionary under an integer or a text key of each row, in array order.
template <typename Row, typename Key>
qe::Dictionary* dictionaryOf(qe::Array* rows, Key key) {
    qe::Dictionary* dictionary = qe::Dictionary::create();
    for (qe::Ref* object : *rows) {
        // The cast is unchecked: Row must be the type the array was loaded with.
        auto* row = static_cast<Row*>(object);
        dictionary->setObject(row, key(row));
    }
    return dictionary;
}

// Accepts the integer wrappers listed and leaves value alone for any other object. The wider types
// are cut down to int, so ids are expected to fit one.
bool wholeNumberOf(qe::Ref* object, int& value) {
    if (auto* number = qe::as<Number<int>>(object)) return value = number->getValue(), true;
    if (auto* integer = qe::as<qe::Integer>(object)) return value = integer->getValue(), true;
    if (auto* number = qe::as<Number<long long>>(object)) return value = static_cast<int>(number->getValue()), true;
    if (auto* number = qe::as<Number<unsigned int>>(object)) return value = static_cast<int>(number->getValue()), true;
    if (auto* number = qe::as<Number<short>>(object)) return value = number->getValue(), true;
    if (auto* number = qe::as<Number<long>>(object)) return value = static_cast<int>(number->getValue()), true;
    return false;
}

}  // namespace

// Runs the query and builds one object per row. The result is an array even when the query fails,
// so an empty one may mean no match or no answer.
template <typename Row>
qe::Array* DBManager::loadRows(Database* database, const char* sql, std::initializer_list<SqlParameter> parameters) {
    qe::Array* rows = qe::Array::create();
    ResultSet* resultSet = database->executeQuery(sql, parameters);
    while (resultSet->next()) rows->addObject(Row::createWithSQL(resultSet));
    // The loop ends on a failure as well as after the last row, so the failure is noted here; rows
    // read before it are still returned.
    database->noteFailure(resultSet->getFailure());
    resultSet->finalize();
    return rows;
}

qe::Array* DBManager::loadAvatarItem() { return loadRows<DBAvatarItem>(staticDatabase_, "SELECT * FROM avatar_item"); }

qe::Array* DBManager::loadAvatarItemByDefault() {
    return loadRows<DBAvatarItem>(staticDatabase_,
                                  "SELECT * FROM avatar_item WHERE is_default = 1 ORDER BY level_unlock");
}

// Not cached: each call runs the query again and builds new objects.
qe::Array* DBManager::loadAvatarItemByCategoryID(int categoryID) {
    return loadRows<DBAvatarItem>(staticDatabase_, "SELECT * FROM avatar_item WHERE cat_id = ? ORDER BY level_unlock",
                                  {categoryID});
}

// The shop is bound first and the category second, the reverse of this method's arguments, to
// match the placeholders.
qe::Array* DBManager::loadAvatarItemByCategoryIDAndShopID(int categoryID, int shopID) {
    return loadRows<DBAvatarItem>(staticDatabase_,
                                  "SELECT * FROM avatar_item WHERE shop_id = ? AND cat_id = ? ORDER BY level_unlock",
                                  {shopID, categoryID});
}

qe::Array* DBManager::loadAvatarItemByShopID(int shopID) {
    return loadRows<DBAvatarItem>(staticDatabase_, "SELECT * FROM avatar_item WHERE shop_id = ? ORDER BY level_unlock",
                                  {shopID});
}

// The id is bound rather than joined into the SQL, so a quote in it stays plain text.
qe::Array* DBManager::loadAvatarItemParts(const std::string& itemID) {
    return loadRows<DBAvatarItemParts>(staticDatabase_, "SELECT * FROM avatar_item_parts WHERE item_id = ?", {itemID});
}

qe::Dictionary* DBManager::loadCategory() {
    return cached(categories_, [this] {
        return dictionaryOf<DBCategory>(loadRows<DBCategory>(staticDatabase_, "SELECT * FROM category ORDER BY cat_id"),
                                        [](DBCategory* row) { return static_cast<long>(row->getCategoryID()); });
    });
}

// Ordering by rowid gives a colour the same place in the array on each call.
qe::Array* DBManager::loadCategoryColor(int categoryID) {
    return loadRows<DBCategoryColor>(staticDatabase_, "SELECT * FROM category_color WHERE cat_id = ? ORDER BY rowid",
                                     {categoryID});
}

qe::Array* DBManager::loadItemColor(const std::string& itemID) {
    return loadRows<DBItemColor>(staticDatabase_, "SELECT * FROM item_color WHERE item_id = ? ORDER BY rowid",
                                 {itemID});
}

qe::Dictionary* DBManager::loadShop() {
    return cached(shops_, [this] {
        return dictionaryOf<DBShop>(loadRows<DBShop>(staticDatabase_, "SELECT * FROM shop"),
                                    [](DBShop* row) { return static_cast<long>(row->getShopID()); });
    });
}

// Keyed by the text id, unlike the other dictionaries here, which use a number.
qe::Dictionary* DBManager::loadCurrency() {
    return cached(currencies_, [this] {
        return dictionaryOf<DBCurrencyItem>(loadRows<DBCurrencyItem>(staticDatabase_, "SELECT * FROM currency_item"),
                                            [](DBCurrencyItem* row) { return row->getItemID(); });
    });
}

qe::Array* DBManager::loadGachaItemWithGachaID(int gachaID) {
    return loadRows<DBGachaItem>(staticDatabase_, "SELECT * FROM gacha WHERE gacha_id = ?", {gachaID});
}

std::string DBManager::getCategoryNameByID(int categoryID) {
    // The lookup casts to long because loadCategory files its rows under that type.
    auto* category = static_cast<DBCategory*>(loadCategory()->objectForKey(static_cast<long>(categoryID)));
    return category ? category->getCategoryName() : std::string();
}

// Picks from the cached categories and shares their objects instead of copying them. Unknown ids
// are skipped and repeated ones meet on one key: 3, 99, 3 without a category 99 gives just 3.
qe::Dictionary* DBManager::loadCategoryByArray(const std::vector<int>& categoryIDs) {
    qe::Dictionary* all = loadCategory();
    qe::Dictionary* chosen = qe::Dictionary::create();
    for (int id : categoryIDs) {
        if (qe::Ref* category = all->objectForKey(static_cast<long>(id)))
            chosen->setObject(category, static_cast<long>(id));
    }
    return chosen;
}

// A null array gives an empty dictionary, and entries that are not whole numbers are passed over.
qe::Dictionary* DBManager::loadCategoryByArray(const qe::Array* categoryIDs) {
    std::vector<int> ids;
    int id = 0;
    if (categoryIDs)
        for (qe::Ref* object : *categoryIDs)
            if (wholeNumberOf(object, id)) ids.push_back(id);
    return loadCategoryByArray(ids);
}

qe::Dictionary* DBManager::loadCategoryByShopID(int shopID) {
    auto* shop = static_cast<DBShop*>(loadShop()->objectForKey(static_cast<long>(shopID)));
    // The shop keeps its category ids as JSON text, so "[1,4]" selects categories 1 and 4. An
    // unknown shop ends as an empty dictionary through the null array.
    return loadCategoryByArray(shop ? JsonToArray(shop->getCategoryIDs(), 2) : nullptr);
}

qe::Array* DBManager::loadGameJob() {
    return cached(jobs_,
                  [this] { return loadRows<DBTask>(staticDatabase_, "SELECT * FROM gamejob ORDER BY require_level"); });
}

qe::Dictionary* DBManager::loadBfTier() {
    return cached(bfTiers_, [this] {
        return dictionaryOf<DBBfTier>(loadRows<DBBfTier>(staticDatabase_, "SELECT * FROM bf_tier"),
                                      [](DBBfTier* row) { return static_cast<long>(row->getTierID()); });
    });
}

// Boyfriends of one tier repeat that tier's level, costs and effects. One whose tier has no row in
// bf_tier is left out by the join.
qe::Array* DBManager::loadBoyfriend() {
    return cached(boyfriends_, [this] {
        return loadRows<DBBoyfriend>(
            staticDatabase_,
            "SELECT a.bf_id,a.tier_id, b.level,a.name_key,a.item_1_id,a.item_3_id,b.coin_effect,b.gem_effect,"
            "b.coin_cost,b.gem_cost,b.reward_coin FROM bf_tier as b, bf_data as a WHERE a.tier_id = b.tier_id "
            "ORDER BY a.tier_id");
    });
}

// The query sets no order, so a band is to be found by its start and end, not by its place in the
// array.
qe::Array* DBManager::loadLevelup() {
    return cached(levelTable_, [this] { return loadRows<DBLevelup>(staticDatabase_, "SELECT * FROM levelup"); });
}
