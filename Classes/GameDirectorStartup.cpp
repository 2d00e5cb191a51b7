// The director's start-up duties that rest on the metadata store: loading or creating the
// profile, the welcome bonus that doubles one store purchase during a new player's first day,
// the hourly ads gate, and crediting store purchases to the profile.
#include <climits>

#include "Classes/Database/DBManager.h"
#include "Classes/GameDirector.h"
#include "Classes/Object/RewardObject.h"
#include "Classes/PendingPurchases.h"
#include "Classes/PlayerNotifications.h"
#include "Classes/PlayerProfile.h"
#include "Classes/SaveKeeper.h"
#include "Classes/Services/TessaraProductMessage.h"
#include "engine/base/Clock.h"
#include "engine/base/NotificationCenter.h"
#include "extensions/JsonHelper/Boolean.h"
#include "extensions/JsonHelper/Number.h"

namespace {

const char* const kWelcomeBonusStartKey = "welcomebonus_start";
const char* const kWelcomeBonusFlagKey = "welcomebonus_flag";
const char* const kAdsFeatureTimeKey = "ADS_FEATURE_TIME_DB_KEY";
constexpr long long kWelcomeBonusSeconds = 86400;
constexpr long long kAdsFeatureInterval = 3600;

long long nowSeconds() { return static_cast<long long>(qe::Clock::nowSeconds()); }

int clampToInt(long long value) {
    return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

// The stored time as the director caches it, or null when the key was never written. Old values
// stored in 32 bits read as they are.
Number<long long>* readCachedTime(const char* key) {
    Number<long long>* stored = DBManager::shareInstance()->getInt64FromKey(key);
    return stored ? Number<long long>::numberWithValue(stored->getValue()) : nullptr;
}

void credit(int coin, int gem) {
    RewardObject* reward = RewardObject::createWithID("myProfile");
    reward->setCoin(coin);
    reward->setGem(gem);
    qe::NotificationCenter::getInstance()->postNotification(REWARD_NOTIFICATION, reward);
}

}  // namespace

void GameDirector::handleAppStartLoadProfile() {
    DBManager* store = DBManager::shareInstance();
    PendingPurchases& purchases = PendingPurchases::getInstance();
    purchases.open();
    // Nothing to load the profile against, and nothing may be stored: the player was told to
    // reinstall.
    if (!store->isCatalogueReadable()) return;
    PlayerProfile* profile = PlayerProfile::shareInstance();
    PlayerProfile::LoadResult result = profile->loadStoredProfile();
    if (result != PlayerProfile::LoadResult::Loaded) {
        profile->newProfile();
        // A profile lost to damage is not a new player's: the welcome keys stay as they are.
        if (result == PlayerProfile::LoadResult::Absent && !store->wasStoreRecovered()) {
            profile->storeWithNextSave({kWelcomeBonusStartKey, nowSeconds()});
            profile->storeWithNextSave({kWelcomeBonusFlagKey, false});
        }
        // Waited for: the welcome offer reads its keys from the store right after.
        static_cast<void>(profile->saveProfile());
    }
    loadProfileDone_ = true;
    // Delivered in an earlier run, credited then, but never stored.
    for (const PendingPurchases::Purchase& purchase : purchases.unsaved()) {
        if (purchase.spentBonus) setDoubleRewardConsumed();
        credit(purchase.coin, purchase.gem);
    }
}

int GameDirector::getDoubleRewardRemainTime() {
    if (!welcomeBonusStart_) return 0;
    return clampToInt(welcomeBonusStart_->getValue() + kWelcomeBonusSeconds - nowSeconds());
}

bool GameDirector::checkDoubleRewardEnable() {
    if (!welcomeBonusStart_) qe::assignRetained(welcomeBonusStart_, readCachedTime(kWelcomeBonusStartKey));
    Boolean* consumed = DBManager::shareInstance()->getBoolFromKey(kWelcomeBonusFlagKey);
    // Spent this run counts even while the store has not taken the flag yet.
    return consumed && welcomeBonusStart_ && getDoubleRewardRemainTime() >= 0 && !consumed->getBoolean() &&
           !doubleRewardSpent_;
}

void GameDirector::setDoubleRewardConsumed() {
    doubleRewardSpent_ = true;
    SaveKeeper::storeSetting(true, kWelcomeBonusFlagKey);
}

bool GameDirector::isFeatureAdsEnable() {
    if (adsFeatureTime_) return false;
    qe::assignRetained(adsFeatureTime_, readCachedTime(kAdsFeatureTimeKey));
    if (adsFeatureTime_ && nowSeconds() - adsFeatureTime_->getValue() < kAdsFeatureInterval) return false;
    const long long now = nowSeconds();
    SaveKeeper::storeSetting(now, kAdsFeatureTimeKey);
    // Kept for the rest of the run also when nothing was stored before, so a first-ever offer is
    // not repeated an hour later in the same run.
    qe::assignRetained(adsFeatureTime_, Number<long long>::numberWithValue(now));
    return true;
}

void GameDirector::tessaraCallBack_productMessageDidReceive(qe::Ref* object) {
    auto* message = qe::as<TessaraProductMessage>(object);
    if (!message) return;
    // A purchase can arrive before the splash has loaded the profile: it must not be credited to
    // an empty one that the next save would store over the player's progress.
    if (!loadProfileDone_) handleAppStartLoadProfile();

    int multiplier = 1;
    qe::String* source = message->getSource();
    if (source && source->getString() == "iap" && checkDoubleRewardEnable()) {
        setDoubleRewardConsumed();
        multiplier = 2;
    }
    TessaraProduct* product = message->getProduct();
    qe::String* productID = product ? product->getProductID() : nullptr;
    if (!productID) return;
    int amount = clampToInt(static_cast<long long>(message->getQuantity()) * multiplier);
    int coin = 0, gem = 0;
    if (productID->getString() == "Coins")
        coin = amount;
    else if (productID->getString() == "Cash")
        gem = amount;
    else
        return;
    // Recorded before it is credited, and kept until a save of the profile holds it.
    PendingPurchases::getInstance().record(coin, gem, multiplier == 2);
    // A profile that could not be loaded (an unreadable catalogue) is not credited now; the
    // record waits for a launch that can.
    if (loadProfileDone_) credit(coin, gem);
}
