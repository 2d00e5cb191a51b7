// The profile's stored form: a JSON object in a fixed member order, written compact with reals
// at two decimals and URL-encoded as it is written, under the profile's id in the metadata
// store. Reading rebuilds jobs and boyfriends from the current catalogue and takes only their
// state from the text, so a catalogue that gained a job or boyfriend simply adds an idle one. A
// stored text that cannot be read is never overwritten before it has been copied aside.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include <rapidjson/stringbuffer.h>

#include "Classes/ColorSprite/ColorSpace.h"
#include "Classes/DataNotices.h"
#include "Classes/Database/DBBoyfriend.h"
#include "Classes/Database/DBManager.h"
#include "Classes/Database/DBTask.h"
#include "Classes/Database/Database.h"
#include "Classes/Item/AvatarItem.h"
#include "Classes/Object/BoyfriendObject.h"
#include "Classes/Object/TaskObject.h"
#include "Classes/PendingPurchases.h"
#include "Classes/PlayerProfile.h"
#include "Classes/ProfileSaveQueue.h"
#include "Classes/SaveKeeper.h"
#include "Classes/UrlEncoding.h"
#include "Localization/LocalizedString.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "extensions/JsonHelper/JsonHelper.h"
#include "extensions/JsonHelper/Number.h"
#include "extensions/JsonHelper/PrecisionWriter.h"

namespace {

constexpr int kJsonPrecision = 2;

template <typename Writer>
void writeKey(Writer& writer, const std::string& key) {
    writer.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
}

template <typename Writer>
void writeText(Writer& writer, const char* key, const std::string& value) {
    writer.Key(key);
    writer.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
}

template <typename Writer>
void writeInt(Writer& writer, const char* key, int value) {
    writer.Key(key);
    writer.Int(value);
}

template <typename Writer>
void writeTime(Writer& writer, const char* key, long long value) {
    writer.Key(key);
    writer.Int64(value);
}

template <typename Writer>
void writeItem(Writer& writer, int colour, const std::string& itemID) {
    writer.StartObject();
    writeInt(writer, "color", colour);
    writeText(writer, "item_id", itemID);
    writer.EndObject();
}

// The items, then those the dictionary did not know when the profile was read, as they were read:
// a catalogue that was unreadable or not loaded yet must not cost the player her wardrobe.
template <typename Writer>
void writeItems(Writer& writer, const char* key, const qe::Array* items,
                const std::vector<std::pair<std::string, int>>& unknown) {
    writer.Key(key);
    writer.StartArray();
    for (qe::Ref* object : *items) {
        auto* item = qe::as<AvatarItem>(object);
        if (!item) continue;
        writeItem(writer, item->gethasColor() ? color3BToint444(item->getCurrentColor()) : 0, item->getItemID());
    }
    for (const auto& kept : unknown) writeItem(writer, kept.second, kept.first);
    writer.EndArray();
}

// Jobs and boyfriends are members named by their catalogue key. A key met twice keeps its first
// place and takes the later state, as the members of a JSON object always have here.
template <typename Object>
class KeyedMembers {
public:
    explicit KeyedMembers(size_t count) { members_.reserve(count); }
    void set(std::string key, const Object* object) {
        for (auto& member : members_)
            if (member.first == key) return void(member.second = object);
        members_.emplace_back(std::move(key), object);
    }
    template <typename Writer, typename WriteState>
    void write(Writer& writer, const char* key, WriteState writeState) const {
        writer.Key(key);
        writer.StartObject();
        for (const auto& member : members_) {
            writeKey(writer, member.first);
            writer.StartObject();
            writeState(*member.second);
            writer.EndObject();
        }
        writer.EndObject();
    }

private:
    std::vector<std::pair<std::string, const Object*>> members_;
};

// About what the text of such a profile takes, so its buffer grows once at most.
size_t estimatedJsonSize(const qe::Array* owned, const qe::Array* worn, const qe::Array* tasks,
                         const qe::Array* boyfriends) {
    return 512 + 48 * (owned->count() + worn->count()) + 64 * tasks->count() + 112 * boyfriends->count();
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

// The one writer of the stored format, straight from the player's objects: members in this
// order, compact, reals with two decimals (PrecisionWriter).
template <typename Writer>
void PlayerProfile::writeJson(Writer& writer) const {
    writer.StartObject();
    writeInt(writer, "coin", coin_);
    writeInt(writer, "energy", energy_);
    writeInt(writer, "gem", gem_);
    writeInt(writer, "level", level_);
    writeInt(writer, "exp", exp_);
    writeTime(writer, "energy_recover", energyRecoverStartTime_);
    writeInt(writer, "bf_id", currentBFID_);
    writeInt(writer, "lang", language_);
    writeInt(writer, "buy_item_count", buyItemCount_);
    writeText(writer, "profileID", profileID_);
    writeText(writer, "playerName", playerName_);

    KeyedMembers<TaskObject> tasks(taskObjectArray_->count());
    for (qe::Ref* object : *taskObjectArray_) {
        auto* task = qe::as<TaskObject>(object);
        if (task && task->getDBTask()) tasks.set(task->getDBTask()->getNameKey(), task);
    }
    tasks.write(writer, "taskObjRoot", [&](const TaskObject& task) {
        writeTime(writer, "startTime", task.getStartTime());
        writeInt(writer, "status", task.status);
    });

    KeyedMembers<BoyfriendObject> boyfriends(bfObjectArray_->count());
    for (qe::Ref* object : *bfObjectArray_) {
        auto* boyfriend = qe::as<BoyfriendObject>(object);
        if (boyfriend && boyfriend->getDBBoyfriend())
            boyfriends.set(std::to_string(boyfriend->getDBBoyfriend()->getBfID()), boyfriend);
    }
    boyfriends.write(writer, "bfObjRoot", [&](const BoyfriendObject& boyfriend) {
        writeTime(writer, "startTime", boyfriend.getStartTime());
        writeInt(writer, "remainTime", boyfriend.getRemainTime());
        writeInt(writer, "status", boyfriend.presentStatus);
        writer.Key("flirtPercent");
        writer.Double(static_cast<double>(boyfriend.lovePercentage));
        writeInt(writer, "index", boyfriend.getCurrentPresentIndex());
    });

    writeItems(writer, "InventoryAvatarItemRoot", ownAvatarItems_, unknownOwned_);
    writeItems(writer, "EquipAvatarItemRoot", equipAvatarItems_, unknownWorn_);
    writer.EndObject();
}

std::string PlayerProfile::parseProfileToJson() const {
    rapidjson::StringBuffer buffer(
        nullptr, estimatedJsonSize(ownAvatarItems_, equipAvatarItems_, taskObjectArray_, bfObjectArray_));
    PrecisionWriter<rapidjson::StringBuffer> writer(buffer, kJsonPrecision);
    writeJson(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

std::string PlayerProfile::storedText() const {
    std::string text;
    // URL encoding turns about a third of the bytes into three.
    text.reserve(2 * estimatedJsonSize(ownAvatarItems_, equipAvatarItems_, taskObjectArray_, bfObjectArray_));
    {
        UrlEncodingStream stream(text);
        PrecisionWriter<UrlEncodingStream> writer(stream, kJsonPrecision);
        writeJson(writer);
    }
    return text;
}

void PlayerProfile::storeWithNextSave(MetadataWriter::Row row) {
    companionWrites_.push_back(std::move(row));
    ++companionsAdded_;
}

bool PlayerProfile::queueSave() {
    // The stored text could not be kept aside: it stays as it is for the next launch.
    if (savingRefused_) return false;
    DBManager* store = DBManager::shareInstance();
    if (!store->canWrite()) {
        SaveKeeper::profileSaveFailed();
        return false;
    }
    PendingPurchases& purchases = PendingPurchases::getInstance();
    std::vector<MetadataWriter::Row> rows;
    rows.reserve(2 + companionWrites_.size());
    rows.push_back({profileID_, storedText()});
    // The text includes every purchase credited so far: their serial goes with it.
    const long long serial = purchases.includedSerial();
    if (purchases.needsSerialStored()) rows.push_back({PendingPurchases::kSavedSerialKey, serial});
    rows.insert(rows.end(), companionWrites_.begin(), companionWrites_.end());
    const size_t companions = companionsAdded_;
    retain();
    ProfileSaveQueue::getInstance().submit(store->getDynamicDatabase()->getLocalPath(), std::move(rows),
                                           [this, serial, companions](bool stored) {
                                               saveDone(stored, serial, companions);
                                               release();
                                           });
    return true;
}

void PlayerProfile::saveDone(bool stored, long long serial, size_t companions) {
    lastSaveStored_ = stored;
    if (!stored) {
        SaveKeeper::profileSaveFailed();
        return;
    }
    if (companions > companionsStored_) {
        companionWrites_.erase(companionWrites_.begin(),
                               companionWrites_.begin() + static_cast<std::ptrdiff_t>(companions - companionsStored_));
        companionsStored_ = companions;
    }
    PendingPurchases::getInstance().profileStored(serial);
    SaveKeeper::profileSaved();
}

bool PlayerProfile::saveProfile() {
    if (!queueSave()) return false;
    // Every save queued before this one is told first, this one last.
    ProfileSaveQueue::getInstance().finish();
    return lastSaveStored_;
}

PlayerProfile::LoadResult PlayerProfile::loadStoredProfile() {
    // What is read is what was last saved, not what a save on its way is about to replace.
    ProfileSaveQueue::getInstance().finish();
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
