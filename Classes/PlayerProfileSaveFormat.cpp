// The profile's stored form: a JSON object in a fixed member order, written compact with reals
// at two decimals, then URL-encoded, under the profile's id in the metadata store. Reading
// rebuilds jobs and boyfriends from the current catalogue and takes only their state from the
// text, so a catalogue that gained a job or boyfriend simply adds an idle one. A stored text
// that cannot be read is never overwritten before it has been copied aside.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "Classes/ColorSprite/ColorSpace.h"
#include "Classes/DataNotices.h"
#include "Classes/Database/DBBoyfriend.h"
#include "Classes/Database/DBManager.h"
#include "Classes/Database/DBTask.h"
#include "Classes/Item/AvatarItem.h"
#include "Classes/Object/BoyfriendObject.h"
#include "Classes/Object/TaskObject.h"
#include "Classes/PendingPurchases.h"
#include "Classes/PlayerProfile.h"
#include "Classes/SaveKeeper.h"
#include "Classes/UrlEncoding.h"
#include "Localization/LocalizedString.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/SoftAssert.h"
#include "engine/base/String.h"
#include "extensions/JsonHelper/JsonHelper.h"
#include "extensions/JsonHelper/Number.h"

namespace {

constexpr int kJsonPrecision = 2;

void setInt(qe::Dictionary* object, const char* key, int value) {
    object->setObject(Number<int>::numberWithValue(value), key);
}

void setText(qe::Dictionary* object, const char* key, const std::string& value) {
    object->setObject(qe::String::create(value), key);
}

qe::Dictionary* itemElement(int colour, const std::string& itemID) {
    qe::Dictionary* element = qe::Dictionary::create();
    setInt(element, "color", colour);
    setText(element, "item_id", itemID);
    return element;
}

// The items, then those the dictionary did not know when the profile was read, as they were read:
// a catalogue that was unreadable or not loaded yet must not cost the player her wardrobe.
qe::Array* itemsToJsonArray(const qe::Array* items, const std::vector<std::pair<std::string, int>>& unknown) {
    qe::Array* list = qe::Array::createWithCapacity(items->count() + unknown.size());
    for (qe::Ref* object : *items) {
        auto* item = qe::as<AvatarItem>(object);
        if (!item) continue;
        list->addObject(
            itemElement(item->gethasColor() ? color3BToint444(item->getCurrentColor()) : 0, item->getItemID()));
    }
    for (const auto& kept : unknown) list->addObject(itemElement(kept.second, kept.first));
    return list;
}

template <typename T>
bool readNumberAs(qe::Ref* object, double& out) {
    if (auto* number = qe::as<Number<T>>(object)) {
        out = static_cast<double>(number->getValue());
        return true;
    }
    return false;
}

// Any JSON number the reader produced, as a double.
bool readNumber(qe::Ref* object, double& out) {
    return readNumberAs<int>(object, out) || readNumberAs<long long>(object, out) ||
           readNumberAs<unsigned int>(object, out) || readNumberAs<unsigned long long>(object, out) ||
           readNumberAs<double>(object, out);
}

// A whole-number member; the field keeps its value when the member is absent or not a number.
// Values beyond 32 bits are clamped (a damaged save must not make the conversion undefined).
bool readInt(const qe::Dictionary* object, const char* key, int& field) {
    double value = 0;
    if (!object || !readNumber(object->objectForKey(key), value) || std::isnan(value)) return false;
    field = value >= INT_MAX ? INT_MAX : value <= INT_MIN ? INT_MIN : static_cast<int>(value);
    return true;
}

// A wall-clock time: 64 bits, so times past 2038 and old 32-bit values both read as they are.
bool readTime(const qe::Dictionary* object, const char* key, long long& field) {
    if (!object) return false;
    qe::Ref* member = object->objectForKey(key);
    if (auto* exact = qe::as<Number<long long>>(member)) return field = exact->getValue(), true;
    double value = 0;
    if (!readNumber(member, value) || std::isnan(value)) return false;
    constexpr double kLimit = 9.0e18;
    field = value >= kLimit    ? static_cast<long long>(kLimit)
            : value <= -kLimit ? -static_cast<long long>(kLimit)
                               : static_cast<long long>(value);
    return true;
}

int clampTo(int value, int low, int high) { return value < low ? low : value > high ? high : value; }

void readText(const qe::Dictionary* object, const char* key, std::string& field) {
    if (auto* text = object ? qe::as<qe::String>(object->objectForKey(key)) : nullptr) field = text->getString();
}

// A status read from a save must be one the timers know, or the job or present would be stuck
// in a state no screen can leave.
int validStatus(int status, int last) { return status >= 0 && status <= last ? status : 0; }

}  // namespace

std::string PlayerProfile::urlEncode(const std::string& text) { return urlEncodeText(text); }

std::string PlayerProfile::urlDecode(const std::string& text) { return urlDecodeText(text); }

std::string PlayerProfile::parseProfileToJson() const {
    qe::Dictionary* root = qe::Dictionary::create();
    setInt(root, "coin", coin_);
    setInt(root, "energy", energy_);
    setInt(root, "gem", gem_);
    setInt(root, "level", level_);
    setInt(root, "exp", exp_);
    root->setObject(Number<long long>::numberWithValue(energyRecoverStartTime_), "energy_recover");
    setInt(root, "bf_id", currentBFID_);
    setInt(root, "lang", language_);
    setInt(root, "buy_item_count", buyItemCount_);
    setText(root, "profileID", profileID_);
    setText(root, "playerName", playerName_);

    qe::Dictionary* tasks = qe::Dictionary::create();
    for (qe::Ref* object : *taskObjectArray_) {
        auto* task = qe::as<TaskObject>(object);
        if (!task || !task->getDBTask()) continue;
        qe::Dictionary* state = qe::Dictionary::create();
        state->setObject(Number<long long>::numberWithValue(task->getStartTime()), "startTime");
        setInt(state, "status", task->status);
        tasks->setObject(state, task->getDBTask()->getNameKey());
    }
    root->setObject(tasks, "taskObjRoot");

    qe::Dictionary* boyfriends = qe::Dictionary::create();
    for (qe::Ref* object : *bfObjectArray_) {
        auto* boyfriend = qe::as<BoyfriendObject>(object);
        if (!boyfriend || !boyfriend->getDBBoyfriend()) continue;
        qe::Dictionary* state = qe::Dictionary::create();
        state->setObject(Number<long long>::numberWithValue(boyfriend->getStartTime()), "startTime");
        setInt(state, "remainTime", boyfriend->getRemainTime());
        setInt(state, "status", boyfriend->presentStatus);
        state->setObject(Number<float>::numberWithValue(boyfriend->lovePercentage), "flirtPercent");
        setInt(state, "index", boyfriend->getCurrentPresentIndex());
        boyfriends->setObject(state, std::to_string(boyfriend->getDBBoyfriend()->getBfID()));
    }
    root->setObject(boyfriends, "bfObjRoot");

    root->setObject(itemsToJsonArray(ownAvatarItems_, unknownOwned_), "InventoryAvatarItemRoot");
    root->setObject(itemsToJsonArray(equipAvatarItems_, unknownWorn_), "EquipAvatarItemRoot");
    return DictionaryToJson(root, kJsonPrecision);
}

void PlayerProfile::storeWithNextSave(std::function<bool()> write) { companionWrites_.push_back(std::move(write)); }

bool PlayerProfile::saveProfile() {
    // The stored text could not be kept aside: it stays as it is for the next launch.
    if (savingRefused_) return false;
    DBManager* store = DBManager::shareInstance();
    PendingPurchases& purchases = PendingPurchases::getInstance();
    const std::string text = urlEncode(parseProfileToJson());
    // The store's answer, so a write that did not commit is never taken for a saved profile.
    bool stored = store->writeTogether([&] {
        if (!store->setValueForKey(text, profileID_) || !purchases.storeSavedSerial()) return false;
        for (const auto& write : companionWrites_)
            if (!write()) return false;
        return true;
    });
    if (!stored) {
        SaveKeeper::profileSaveFailed();
        return false;
    }
    companionWrites_.clear();
    purchases.profileStored();
    SaveKeeper::profileSaved();
    return true;
}

PlayerProfile::LoadResult PlayerProfile::loadStoredProfile() {
    // Item ids are looked up in the dictionary: read without it, every item would be unknown.
    AvatarItem::loadAllAvatarItem();
    DBManager* store = DBManager::shareInstance();
    qe::String* stored = store->getStringFromKey(profileID_);
    if (!stored) {
        if (!store->didLastReadFail()) return LoadResult::Absent;
        // Not read is not absent: a new player's save must not replace what could not be read.
        savingRefused_ = true;
        DataNotices::tell(DataNotices::Notice::SaveFileDamagedNotKept);
        return LoadResult::Unavailable;
    }
    if (parseJsonToProfile(urlDecode(stored->getString()))) return LoadResult::Loaded;
    if (keepUnreadableText(stored->getString())) return LoadResult::KeptAside;
    savingRefused_ = true;
    DataNotices::tell(DataNotices::Notice::SaveFileDamagedNotKept);
    return LoadResult::Unavailable;
}

bool PlayerProfile::keepUnreadableText(const std::string& storedText) {
    // The caller starts a new player and saves over the stored text: copy it aside first, to a
    // recovery key of its own so an earlier unreadable copy is not replaced either.
    DBManager* store = DBManager::shareInstance();
    std::string key = getRecoveryKey();
    for (int copy = 2; store->getStringFromKey(key); ++copy) key = getRecoveryKey() + "_" + std::to_string(copy);
    if (!store->setValueForKey(storedText, key)) return false;
    DataNotices::tell(DataNotices::Notice::SaveFileDamagedKept, "the unreadable profile is kept under " + key);
    return true;
}

bool PlayerProfile::parseJsonToProfile(const std::string& text) {
    auto* root = qe::as<qe::Dictionary>(JsonToObject(text, kJsonPrecision));
    if (!root) return false;

    setFreshValues();
    readInt(root, "coin", coin_);
    readInt(root, "energy", energy_);
    readInt(root, "gem", gem_);
    readInt(root, "level", level_);
    readInt(root, "exp", exp_);
    readInt(root, "lang", language_);
    readTime(root, "energy_recover", energyRecoverStartTime_);
    readInt(root, "bf_id", currentBFID_);
    readInt(root, "buy_item_count", buyItemCount_);
    // The stored "profileID" is not taken: the profile keeps the id it was read under, so a
    // damaged or edited member can never send later saves to another key.
    readText(root, "playerName", playerName_);

    readTimedObjects(root->objectForKey("taskObjRoot"), root->objectForKey("bfObjRoot"));

    clampReadValues();

    readItems(root->objectForKey("InventoryAvatarItemRoot"), ownAvatarItems_, unknownOwned_);
    qe::Ref* outfit = root->objectForKey("EquipAvatarItemRoot");
    readItems(outfit, equipAvatarItems_, unknownWorn_);
    // An outfit that is not a list leaves nothing to wear: she wears the starting outfit instead.
    if (!qe::as<qe::Array>(outfit)) wearStartingOutfit();
    if (!unknownOwned_.empty() || !unknownWorn_.empty())
        std::fprintf(stderr, "profile: %zu owned and %zu worn items are not in the catalogue; kept as read\n",
                     unknownOwned_.size(), unknownWorn_.size());
    return true;
}

// A hand-edited or damaged save is held to the game's limits, which every screen relies on.
void PlayerProfile::clampReadValues() {
    coin_ = clampTo(coin_, 0, kMaxCurrency);
    gem_ = clampTo(gem_, 0, kMaxCurrency);
    energy_ = clampTo(energy_, 0, kMaxEnergy);
    level_ = clampTo(level_, 1, kMaxLevel);
    exp_ = clampTo(exp_, 0, INT_MAX);
    buyItemCount_ = clampTo(buyItemCount_, 0, INT_MAX);
    if (energyRecoverStartTime_ < 0) energyRecoverStartTime_ = 0;
    if (getLanguageTypeString(language_).empty()) language_ = getLanguageTypeFromCode(getCurrentLanguageString());
    if (currentBFID_ != -1 && !getBoyfriendObjectByID(currentBFID_)) currentBFID_ = -1;
}

void PlayerProfile::readTimedObjects(qe::Ref* tasks, qe::Ref* boyfriends) {
    auto* taskStates = qe::as<qe::Dictionary>(tasks);
    auto* boyfriendStates = qe::as<qe::Dictionary>(boyfriends);
    // Fresh objects for the current catalogue; the saved text only supplies their state, and a
    // job or boyfriend it does not mention stays idle.
    TaskObject::resetConcurrentTotalTask();
    buildTimedObjectsFromCatalogue();

    for (qe::Ref* object : *taskObjectArray_) {
        auto* task = static_cast<TaskObject*>(object);
        DBTask* row = task->getDBTask();
        auto* state = taskStates && row ? qe::as<qe::Dictionary>(taskStates->objectForKey(row->getNameKey())) : nullptr;
        long long startTime = 0;
        int status = TASK_STATUS_IDLE;
        readTime(state, "startTime", startTime);
        readInt(state, "status", status);
        task->setStartTime(startTime);
        task->setStatus(static_cast<TaskStatus>(validStatus(status, TASK_STATUS_EXPIRE)));
    }

    for (qe::Ref* object : *bfObjectArray_) {
        auto* boyfriend = static_cast<BoyfriendObject*>(object);
        DBBoyfriend* row = boyfriend->getDBBoyfriend();
        if (!row) continue;
        auto* state = boyfriendStates
                          ? qe::as<qe::Dictionary>(boyfriendStates->objectForKey(std::to_string(row->getBfID())))
                          : nullptr;
        long long startTime = 0;
        int remainTime = 0, status = PRESENT_STATUS_IDLE, index = PRESENT_FIRST;
        readTime(state, "startTime", startTime);
        readInt(state, "remainTime", remainTime);
        readInt(state, "status", status);
        readInt(state, "index", index);
        double love = 0;
        if (state) readNumber(state->objectForKey("flirtPercent"), love);
        // Into float range before narrowing; the stored rule then applies.
        love = std::isnan(love) ? 0 : std::min(std::max(love, 0.0), 100.0);
        boyfriend->setStartTime(startTime);
        boyfriend->setRemainTime(remainTime);
        boyfriend->presentStatus = validStatus(status, PRESENT_STATUS_READY);
        boyfriend->lovePercentage = BoyfriendObject::clampLovePercentage(static_cast<float>(love));
        boyfriend->setCurrentPresentIndex(static_cast<BoyfriendPresentIndex>(validStatus(index, PRESENT_ALL_RECEIVED)));
        if (row->getBfID() == currentBFID_) boyfriend->startPresent();
    }
}

void PlayerProfile::readItems(qe::Ref* list, qe::Array* into, std::vector<UnknownItem>& unknown) {
    into->removeAllObjects();
    unknown.clear();
    auto* elements = qe::as<qe::Array>(list);
    if (!elements) return;
    for (qe::Ref* object : *elements) {
        auto* element = qe::as<qe::Dictionary>(object);
        std::string itemID;
        readText(element, "item_id", itemID);
        AvatarItem* item = AvatarItem::hasItemID(itemID) ? AvatarItem::createWithItemID(itemID) : nullptr;
        int colour = 0;
        readInt(element, "color", colour);
        if (!item) {
            if (!itemID.empty()) unknown.emplace_back(itemID, colour);
            continue;
        }
        item->setCurrentColor(int444ToColor3B(colour));
        into->addObject(item);
    }
}
