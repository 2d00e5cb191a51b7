// The director's start-up duties that rest on the metadata store: loading or creating the
// profile, the welcome bonus that doubles one store purchase during a new player's first day,
// the hourly ads gate, and crediting store purchases to the profile.
#include <climits>

#include "Classes/Database/DBManager.h"
#include "Classes/GameDirector.h"
#include "Classes/Object/RewardObject.h"
#include "Classes/PlayerProfile.h"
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

int nowSeconds() { return static_cast<int>(qe::Clock::nowSeconds()); }

int clampToInt(long long value) {
    return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

// The stored integer as the director caches it, or null when the key was never written.
qe::Integer* readCachedInteger(const char* key) {
    Number<int>* stored = DBManager::shareInstance()->getIntFromKey(key);
    return stored ? qe::Integer::create(stored->getValue()) : nullptr;
}

}  // namespace

void GameDirector::handleAppStartLoadProfile() {
    PlayerProfile* profile = PlayerProfile::shareInstance();
    if (!profile->loadProfile()) {
        profile->newProfile();
        profile->saveProfile();
        DBManager* store = DBManager::shareInstance();
        store->setValueForKey(nowSeconds(), kWelcomeBonusStartKey);
        store->setValueForKey(false, kWelcomeBonusFlagKey);
    }
    loadProfileDone_ = true;
}

int GameDirector::getDoubleRewardRemainTime() {
    if (!welcomeBonusStart_) return 0;
    return clampToInt(welcomeBonusStart_->getValue() + kWelcomeBonusSeconds - nowSeconds());
}

bool GameDirector::checkDoubleRewardEnable() {
    if (!welcomeBonusStart_) qe::assignRetained(welcomeBonusStart_, readCachedInteger(kWelcomeBonusStartKey));
    Boolean* consumed = DBManager::shareInstance()->getBoolFromKey(kWelcomeBonusFlagKey);
    return consumed && welcomeBonusStart_ && getDoubleRewardRemainTime() >= 0 && !consumed->getBoolean();
}

void GameDirector::setDoubleRewardConsumed() { DBManager::shareInstance()->setValueForKey(true, kWelcomeBonusFlagKey); }

bool GameDirector::isFeatureAdsEnable() {
    if (adsFeatureTime_) return false;
    qe::assignRetained(adsFeatureTime_, readCachedInteger(kAdsFeatureTimeKey));
    if (adsFeatureTime_ && static_cast<long long>(nowSeconds()) - adsFeatureTime_->getValue() < kAdsFeatureInterval)
        return false;
    int now = nowSeconds();
    DBManager::shareInstance()->setValueForKey(now, kAdsFeatureTimeKey);
    // Kept for the rest of the run also when nothing was stored before, so a first-ever offer is
    // not repeated an hour later in the same run.
    qe::assignRetained(adsFeatureTime_, qe::Integer::create(now));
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
    RewardObject* reward = RewardObject::createWithID("myProfile");
    if (productID->getString() == "Coins")
        reward->setCoin(amount);
    else if (productID->getString() == "Cash")
        reward->setGem(amount);
    else
        return;
    qe::NotificationCenter::getInstance()->postNotification("REWARD_NOTIFICATION", reward);
}
