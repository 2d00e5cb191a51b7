/*
 * Keeps the player's balances, level, wardrobe and boyfriend at home consistent in memory while
 * the game runs. A profile gets fresh values and empty item lists from initWithID, then is filled
 * by newProfile or from a stored save; a process-wide cache shares it by id. A posted reward goes
 * through saturating addition and the capping setters. Any levels it brings gather their coins and
 * gems in a second reward, which passes through the same handler before the level-up is announced.
 * Handling a reward and inviting a boyfriend queue a save themselves; the other changes here leave
 * saving to the caller.
 */
#include "Classes/PlayerProfile.h"

#include <climits>
#include <cstdlib>

#include "Classes/Database/DBAvatarItem.h"
#include "Classes/Database/DBBoyfriend.h"
#include "Classes/Database/DBLevelup.h"
#include "Classes/Database/DBManager.h"
#include "Classes/Database/DBTask.h"
#include "Classes/Item/AvatarItem.h"
#include "Classes/Object/BoyfriendObject.h"
#include "Classes/Object/RewardObject.h"
#include "Classes/Object/TaskObject.h"
#include "Classes/PlayerNotifications.h"
#include "Classes/Services/TessaraCaller.h"
#include "Localization/LocalizedString.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/SoftAssert.h"
#include "engine/base/String.h"

namespace {

const char* const kDefaultProfileID = "myProfile";

// Null until the first cacheProfile and again after purgeInstance, so users of it must check
// first.
qe::Dictionary* profileCache = nullptr;

// The starting outfit, worn in this order.
const char* const kStartingOutfit[] = {"body_1", "hair_1", "eye_shape_12", "bottom_1", "shoes_1", "top_2", "lip_1"};
// Items a new player owns in every colour.
const char* const kAllColourItems[] = {"body_1", "rouge_1"};

// Items without a catalogue row all answer INT_MIN and so count as one category: wearing one
// replaces another.
int categoryOf(const AvatarItem* item) {
    DBAvatarItem* row = item->getDBAvatarItem();
    return row ? row->getCategoryID() : INT_MIN;
}

// Amounts from rewards and saves are added without wrapping round.
int saturatingAdd(int a, int b) {
    // Widened before adding, because int overflow is undefined: INT_MAX + 1 becomes 2147483648
    // here and is then cut back to INT_MAX.
    long long sum = static_cast<long long>(a) + b;
    return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}

}  // namespace

// A profile made here has just the fresh values of initWithID; loading the save or calling
// newProfile is a separate step for the caller.
PlayerProfile* PlayerProfile::shareInstance() {
    auto* cached = profileCache ? qe::as<PlayerProfile>(profileCache->objectForKey(kDefaultProfileID)) : nullptr;
    if (cached) return cached;
    PlayerProfile* profile = createWithID(kDefaultProfileID);
    profile->cacheProfile();
    return profile;
}

// The result is autoreleased, so a caller that neither caches nor retains it loses it when the
// pool drains.
PlayerProfile* PlayerProfile::createWithID(const std::string& profileID) {
    auto* profile = new PlayerProfile();
    if (!profile->initWithID(profileID)) {
        profile->release();
        return nullptr;
    }
    profile->autorelease();
    return profile;
}

PlayerProfile* PlayerProfile::getProfileWithID(const std::string& profileID) {
    // Asking before any profile was cached is reported as a mistake; an unknown id in an existing
    // cache is simply null.
    if (!QE_SOFT_ASSERT(profileCache)) return nullptr;
    return qe::as<PlayerProfile>(profileCache->objectForKey(profileID));
}

void PlayerProfile::purgeInstance() { qe::releaseAndNull(profileCache); }

void PlayerProfile::cacheProfile() {
    if (!profileCache) qe::assignRetained(profileCache, qe::Dictionary::create());
    profileCache->setObject(this, profileID_);
}

// The cache may hold the last reference, so a caller that goes on using the profile needs one of
// its own.
void PlayerProfile::removeFromCache() {
    if (profileCache) profileCache->removeObjectForKey(profileID_);
}

PlayerProfile::PlayerProfile() {
    // Every live profile listens to the same notification, so onRewardReceive must compare ids to
    // keep a reward from being paid to several profiles.
    qe::NotificationCenter::getInstance()->addObserver(this, &PlayerProfile::onRewardReceive, REWARD_NOTIFICATION);
}

PlayerProfile::~PlayerProfile() {
    // Without this the centre would go on calling a destroyed object.
    qe::NotificationCenter::getInstance()->removeObserver(this, REWARD_NOTIFICATION);
    qe::releaseAndNull(ownAvatarItems_);
    qe::releaseAndNull(equipAvatarItems_);
    qe::releaseAndNull(taskObjectArray_);
    qe::releaseAndNull(bfObjectArray_);
    qe::releaseAndNull(levelTable_);
}

// Leaves the id and the item, job and boyfriend arrays alone, because parseJsonToProfile also
// calls it on a profile already set up.
void PlayerProfile::setFreshValues() {
    playerName_.clear();
    language_ = getLanguageTypeFromCode(getCurrentLanguageString());
    coin_ = gem_ = exp_ = energy_ = buyItemCount_ = 0;
    energyRecoverStartTime_ = 0;
    level_ = 1;
    currentBFID_ = -1;
}

bool PlayerProfile::initWithID(const std::string& profileID) {
    setFreshValues();
    profileID_ = profileID;
    qe::assignRetained(ownAvatarItems_, qe::Array::create());
    qe::assignRetained(equipAvatarItems_, qe::Array::create());
    qe::assignRetained(levelTable_, DBManager::shareInstance()->loadLevelup());
    buildTimedObjectsFromCatalogue();
    return true;
}

// Also runs on every load of a save. The old arrays are let go, so job and boyfriend objects
// fetched earlier no longer belong to the profile and must be fetched again.
void PlayerProfile::buildTimedObjectsFromCatalogue() {
    qe::assignRetained(taskObjectArray_, qe::Array::create());
    qe::assignRetained(bfObjectArray_, qe::Array::create());
    DBManager* catalogue = DBManager::shareInstance();
    for (qe::Ref* row : *catalogue->loadGameJob())
        taskObjectArray_->addObject(TaskObject::createWithDBTask(qe::as<DBTask>(row)));
    for (qe::Ref* row : *catalogue->loadBoyfriend()) {
        BoyfriendObject* boyfriend = BoyfriendObject::create();
        boyfriend->setDBBoyfriend(qe::as<DBBoyfriend>(row));
        bfObjectArray_->addObject(boyfriend);
    }
}

// Default items are appended, so the owned list should still be empty as initWithID left it. The
// item dictionary is loaded first because items are created from it by id.
void PlayerProfile::newProfile() {
    AvatarItem::loadAllAvatarItem();
    unknownOwned_.clear();
    unknownWorn_.clear();
    setCoin(15000);
    setGem(100);
    setEnergy(5);
    setPlayerName("Quillora");
    for (qe::Ref* row : *DBManager::shareInstance()->loadAvatarItemByDefault()) {
        auto* dbItem = qe::as<DBAvatarItem>(row);
        if (AvatarItem* item = dbItem ? AvatarItem::createWithItemID(dbItem->getItemID()) : nullptr)
            ownAvatarItems_->addObject(item);
    }
    for (const char* itemID : kAllColourItems) {
        AvatarItem* firstColour = AvatarItem::createWithItemID(itemID);
        if (!firstColour) continue;
        // Starts at 1: with four colours this adds three copies, for indexes 1, 2 and 3. The first
        // colour is owned only if the default rows above include the item. Each colour needs its
        // own object, since the colour is stored in the item.
        for (size_t index = 1; index < firstColour->colorList.size(); ++index) {
            AvatarItem* copy = AvatarItem::createWithItemID(itemID);
            copy->setCurrentColorByIndex(index);
            ownAvatarItems_->addObject(copy);
        }
    }
    wearStartingOutfit();
}

// Replaces whatever was worn, since a load can call this on a profile in use. The items go in
// directly, so the list above must name one item per category.
void PlayerProfile::wearStartingOutfit() {
    equipAvatarItems_->removeAllObjects();
    for (const char* itemID : kStartingOutfit)
        if (AvatarItem* item = AvatarItem::createWithItemID(itemID)) equipAvatarItems_->addObject(item);
}

// A negative amount is the caller's mistake (balances are checked before money is taken): it is
// reported and stored as given.
void PlayerProfile::setCoin(int coin) {
    QE_SOFT_ASSERT(coin >= 0);
    coin_ = coin > kMaxCurrency ? kMaxCurrency : coin;
}

void PlayerProfile::setGem(int gem) {
    QE_SOFT_ASSERT(gem >= 0);
    gem_ = gem > kMaxCurrency ? kMaxCurrency : gem;
}

// Surplus is lost: a reward of 3 on an energy of 4 gives 7, stored as 5.
void PlayerProfile::setEnergy(int energy) { energy_ = energy > kMaxEnergy ? kMaxEnergy : energy; }

void PlayerProfile::setLevel(int level) { level_ = level > kMaxLevel ? kMaxLevel : level; }

// Both ends of a band are included, and the first matching row wins if bands overlap.
DBLevelup* PlayerProfile::findDBLevel(int level) const {
    if (!levelTable_) return nullptr;
    for (qe::Ref* row : *levelTable_) {
        auto* band = qe::as<DBLevelup>(row);
        if (band && band->getStartRange() <= level && level <= band->getEndRange()) return band;
    }
    return nullptr;
}

DBLevelup* PlayerProfile::nearestDBLevel(int level) const {
    if (DBLevelup* exact = findDBLevel(level)) return exact;
    if (!levelTable_) return nullptr;
    DBLevelup* nearest = nullptr;
    long long nearestDistance = LLONG_MAX;
    for (qe::Ref* row : *levelTable_) {
        auto* band = qe::as<DBLevelup>(row);
        if (!band) continue;
        // No band covers the level here, so it lies below the start or above the end. With bands
        // 1-10 and 15-20, level 12 is 2 from the first and 3 from the second, and takes the first.
        long long distance = level < band->getStartRange() ? static_cast<long long>(band->getStartRange()) - level
                                                           : static_cast<long long>(level) - band->getEndRange();
        // Strictly less, so on a tie the earlier row is kept.
        if (distance < nearestDistance) {
            nearest = band;
            nearestDistance = distance;
        }
    }
    return nearest;
}

int PlayerProfile::getRequireExp() const {
    DBLevelup* band = nearestDBLevel(level_);
    return band ? band->getRequireExp() : 0;
}

// Takes the total experience counted from the start of the current level, not an amount to add. If
// levels 4 and 5 need 100 and 150, a total of 300 at level 4 ends at level 6 with 50 left,
// provided level 6 needs more than that. The rewards are only collected; the caller has to pay
// them.
void PlayerProfile::setExp(int exp, RewardObject* levelReward) {
    QE_SOFT_ASSERT(levelReward);
    // Each pass leaves one level, so the cap at 200 ends the loop even for bands that need nothing.
    while (level_ < kMaxLevel) {
        DBLevelup* band = nearestDBLevel(level_);
        // Without a level table no level can be reached: keep what was earned.
        if (!band || exp < band->getRequireExp()) {
            exp_ = exp;
            return;
        }
        exp -= band->getRequireExp();
        setLevel(level_ + 1);
        if (levelReward) {
            levelReward->setGem(saturatingAdd(levelReward->getGem(), band->getRewardGem()));
            levelReward->setCoin(saturatingAdd(levelReward->getCoin(), band->getRewardCoin()));
        }
    }
    // At the top level there is nothing left to earn, so the remainder is dropped, and later
    // experience too.
    exp_ = 0;
}

bool PlayerProfile::isOwnAvatarItem(AvatarItem* item) const {
    for (qe::Ref* owned : *ownAvatarItems_)
        if (AvatarItem::isItemIdentical(qe::as<AvatarItem>(owned), item)) return true;
    return false;
}

void PlayerProfile::unlockAvatarItem(AvatarItem* item) {
    // The old count is compared, so the event goes out on the third call, when the count passes
    // from 2 to 3. Every call counts, including those for rewards and for items already owned.
    if (buyItemCount_++ == 2) TessaraCaller::reportTessaraAppEvent("Buy3fashionitems");
    if (item && !isOwnAvatarItem(item)) ownAvatarItems_->addObject(item);
}

// Keeps one worn item per category by taking off the old one first. Ownership is not checked here.
void PlayerProfile::equipAvatarItem(AvatarItem* item) {
    if (!item) return;
    if (AvatarItem* worn = getAvatarItemFromEquipByCategory(categoryOf(item))) equipAvatarItems_->removeObject(worn);
    equipAvatarItems_->addObject(item);
}

AvatarItem* PlayerProfile::getAvatarItemFromEquipByCategory(int categoryID) const {
    for (qe::Ref* object : *equipAvatarItems_) {
        auto* worn = qe::as<AvatarItem>(object);
        if (worn && categoryOf(worn) == categoryID) return worn;
    }
    return nullptr;
}

qe::Array* PlayerProfile::getAvatarItemFromInventoryByCategory(int categoryID) const {
    qe::Array* items = qe::Array::create();
    for (qe::Ref* object : *ownAvatarItems_) {
        auto* owned = qe::as<AvatarItem>(object);
        if (owned && categoryOf(owned) == categoryID) items->addObject(owned);
    }
    return items;
}

qe::Array* PlayerProfile::getDBAvatarItemFromInventoryByCategory(int categoryID) const {
    qe::Array* rows = qe::Array::create();
    // The plain cast holds because the inventory filter lets through only objects that are
    // AvatarItem.
    for (qe::Ref* object : *getAvatarItemFromInventoryByCategory(categoryID))
        rows->addObject(static_cast<AvatarItem*>(object)->getDBAvatarItem());
    return rows;
}

BoyfriendObject* PlayerProfile::getBoyfriendObjectByID(int bfID) const {
    for (qe::Ref* object : *bfObjectArray_) {
        auto* boyfriend = qe::as<BoyfriendObject>(object);
        if (boyfriend && boyfriend->getDBBoyfriend() && boyfriend->getDBBoyfriend()->getBfID() == bfID)
            return boyfriend;
    }
    return nullptr;
}

// The previous present must be paused before the id is overwritten, or there would be no way to
// find it. Inviting the one already at home pauses and restarts his present.
void PlayerProfile::setCurrentBFID(int bfID) {
    if (currentBFID_ != -1)
        if (BoyfriendObject* previous = getBoyfriendObjectByID(currentBFID_)) previous->pausePresent();
    currentBFID_ = bfID;
    if (currentBFID_ != -1) {
        if (BoyfriendObject* invited = getBoyfriendObjectByID(currentBFID_)) invited->startPresent();
        TessaraCaller::reportTessaraAppEvent("Inviteaboyfriendtoyourhome");
    }
    saveChanges();
}

void PlayerProfile::onRewardReceive(qe::Ref* object) {
    auto* reward = qe::as<RewardObject>(object);
    // Null and objects of other types are ignored, as are rewards addressed to another profile.
    if (!reward || reward->getTargetProfileID() != profileID_) return;
    // A reward may arrive from inside a handler that drops the last other reference to it.
    reward->retain();
    int levelBefore = level_;
    // Must carry this profile's id, or the nested onRewardReceive below would ignore it.
    RewardObject* levelReward = RewardObject::createWithID(profileID_);
    setCoin(saturatingAdd(coin_, reward->getCoin()));
    setExp(saturatingAdd(exp_, reward->getExp()), levelReward);
    setGem(saturatingAdd(gem_, reward->getGem()));
    setEnergy(saturatingAdd(energy_, reward->getEnergy()));
    if (auto* item = qe::as<AvatarItem>(reward->getItem())) unlockAvatarItem(item);
    qe::NotificationCenter::getInstance()->postNotification(PLAYER_STATUS_UPDATE_NOTIFICATION, this);
    // Without a level-up the save is queued here; otherwise the nested call does it, after adding
    // the level's coins and gems, so one save covers both rewards.
    if (level_ == levelBefore) {
        saveChanges();
    } else {
        // setExp puts just coins and gems into this reward, so the nested call is not expected to
        // raise the level again. It runs before the level-up is posted, so listeners see balances
        // that already include the reward.
        onRewardReceive(levelReward);
        qe::NotificationCenter::getInstance()->postNotification(PLAYER_LEVEL_UP_NOTIFICATION, levelReward);
        qe::Dictionary* parameters = qe::Dictionary::create();
        // Several levels gained at once send one event with the final level: rising from 4 to 6
        // reports 6.
        parameters->setObject(qe::String::create(std::to_string(level_)), "level");
        TessaraCaller::reportTessaraAppEvent("level_up_event", parameters);
    }
    reward->release();
}

std::string PlayerProfile::getLanguageString() const { return getLanguageTypeString(language_); }
