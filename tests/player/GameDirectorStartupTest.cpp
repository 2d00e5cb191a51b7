/*
 * Checks what the game director does from launch onward: loading or creating the profile, opening
 * the welcome bonus, offering ads and crediting purchases. A case seeds the key-value store, calls
 * the director or posts a product message, then compares the shared profile with what the store
 * holds. The bonus rests on two keys, a start time and a consumed flag, and the ads on a third
 * that holds the last offer time. Time moves only when a case advances the clock, so the
 * second-exact limits can be tested. Seeding has to come before the first load, because the load
 * decides whether this is a first run.
 */
#include <cstdlib>
#include <functional>
#include <string>

#include "Classes/GameDirector.h"
#include "Classes/Services/TessaraCaller.h"
#include "Classes/Services/TessaraNotifications.h"
#include "Classes/Services/TessaraProduct.h"
#include "Classes/Services/TessaraProductMessage.h"
#include "Localization/LocalizedString.h"
#include "extensions/JsonHelper/Boolean.h"
#include "tests/support/ExpectedMessages.h"
#include "tests/support/ProfileFixture.h"

namespace {

// The director keeps the welcome bonus start and the ads time for the whole run, so each case
// runs in a process of its own (gtest re-runs this binary for it) with an empty store.
class GameDirectorStartupTest : public ProfileFixture {
protected:
    // The helpers are static so that the captureless lambdas given to inFreshRun can call them.
    static GameDirector* director() { return GameDirector::getInstance(); }
    static DBManager* store() { return DBManager::shareInstance(); }
    // Sends a purchase the way the game receives one, as a posted notification, so the director's
    // own handler does the crediting. The handler has finished when this returns, and callers
    // check balances straight away.
    static void deliver(const char* source, const char* productID, int quantity) {
        TessaraProductMessage* message = TessaraProductMessage::create();
        message->setSource(qe::String::create(source));
        TessaraProduct* product = TessaraProduct::create();
        product->setProductID(qe::String::create(productID));
        message->setProduct(product);
        message->setQuantity(quantity);
        TessaraCaller::postNotification(TESSARA_PRODUCT_MESSAGE_DID_RECEIVE_NOTIFICATION, message);
    }
    // A missing flag counts as not consumed, so false does not prove that a bonus was ever opened.
    static bool bonusConsumed() {
        Boolean* flag = store()->getBoolFromKey("welcomebonus_flag");
        return flag && flag->getBoolean();
    }
};

TEST_F(GameDirectorStartupTest, FirstLaunchSavesANewProfileAndOpensTheWelcomeBonus) {
    inFreshRun([] {
        director()->handleAppStartLoadProfile();
        EXPECT_TRUE(director()->getLoadProfileDone());
        ASSERT_NE(storedProfile(), nullptr);
        EXPECT_EQ(PlayerProfile::shareInstance()->getCoin(), 15000);
        Number<int>* start = store()->getIntFromKey("welcomebonus_start");
        ASSERT_NE(start, nullptr);
        EXPECT_EQ(start->getValue(), kStart);
        Boolean* flag = store()->getBoolFromKey("welcomebonus_flag");
        ASSERT_NE(flag, nullptr);
        // A stored false means the bonus is open and unspent, which differs from having no flag at
        // all.
        EXPECT_FALSE(flag->getBoolean());
    });
}

TEST_F(GameDirectorStartupTest, ALaterLaunchReadsTheStoredProfileAndKeepsTheBonusKeys) {
    inFreshRun([] {
        PlayerProfile* saved = PlayerProfile::createWithID("myProfile");
        saved->setCoin(777);
        ASSERT_TRUE(saved->saveProfile());
        // Only the start key is seeded, with a value other than kStart. A launch that wrongly
        // reopened the bonus would overwrite it, or would create the missing flag checked below.
        ASSERT_TRUE(store()->setValueForKey(kStart - 5000, "welcomebonus_start"));
        director()->handleAppStartLoadProfile();
        EXPECT_TRUE(director()->getLoadProfileDone());
        EXPECT_EQ(PlayerProfile::shareInstance()->getCoin(), 777);
        EXPECT_EQ(store()->getIntFromKey("welcomebonus_start")->getValue(), kStart - 5000);
        EXPECT_EQ(store()->getBoolFromKey("welcomebonus_flag"), nullptr);
    });
}

TEST_F(GameDirectorStartupTest, AnUnreadableProfileIsKeptAndDoesNotReopenTheWelcomeBonus) {
    const struct { bool hadBonusKeys; } cases[] = {{false}, {true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hadBonusKeys ? "welcome bonus keys stored before" : "no welcome bonus keys");
        inFreshRun([c] {
            // Set up before the load, since the message is shown while the profile is being read.
            qtest::ExpectMessageBox told(LocalizedString("data_notice_title"),
                                         LocalizedString("data_save_damaged_kept_text"), 1);
            ASSERT_TRUE(store()->setValueForKey("%7bbroken", "myProfile"));
            if (c.hadBonusKeys) {
                // 90000 s is past the 86400 s window and the flag is already true, so this bonus
                // is both expired and spent.
                ASSERT_TRUE(store()->setValueForKey(kStart - 90000LL, "welcomebonus_start"));
                ASSERT_TRUE(store()->setValueForKey(true, "welcomebonus_flag"));
            }
            director()->handleAppStartLoadProfile();
            // The unreadable text is moved to a recovery key unchanged, which leaves the normal
            // key free for the new profile.
            EXPECT_EQ(store()->getStringFromKey("myProfile_recovery")->getString(), "%7bbroken");
            EXPECT_EQ(PlayerProfile::shareInstance()->getCoin(), 15000);
            ASSERT_NE(storedProfile(), nullptr);
            // Only a true first run opens the bonus; keys that were there stay as they were.
            Number<long long>* start = store()->getInt64FromKey("welcomebonus_start");
            Boolean* flag = store()->getBoolFromKey("welcomebonus_flag");
            if (c.hadBonusKeys) {
                ASSERT_NE(start, nullptr);
                EXPECT_EQ(start->getValue(), kStart - 90000LL);
                ASSERT_NE(flag, nullptr);
                EXPECT_TRUE(flag->getBoolean());
            } else {
                EXPECT_EQ(start, nullptr);
                EXPECT_EQ(flag, nullptr);
            }
            // Both cases refuse, for different reasons: one has no bonus keys, the other has a
            // spent and expired bonus.
            EXPECT_FALSE(director()->checkDoubleRewardEnable());
        });
    }
}

TEST_F(GameDirectorStartupTest, WelcomeBonusLastsExactlyADay) {
    inFreshRun([] {
        EXPECT_FALSE(director()->checkDoubleRewardEnable());  // no keys yet
        // Zero is also the value at the last valid second, so the remaining time alone cannot tell
        // whether a bonus is active.
        EXPECT_EQ(director()->getDoubleRewardRemainTime(), 0);
        director()->handleAppStartLoadProfile();
        EXPECT_TRUE(director()->checkDoubleRewardEnable());
        EXPECT_EQ(director()->getDoubleRewardRemainTime(), 86400);
        qe::Clock::advance(86400);
        // The limit is inclusive: at 86400 s the remainder is 0 and doubling still applies, and
        // one second later it is -1 and doubling stops.
        EXPECT_EQ(director()->getDoubleRewardRemainTime(), 0);
        EXPECT_TRUE(director()->checkDoubleRewardEnable());
        qe::Clock::advance(1);
        EXPECT_EQ(director()->getDoubleRewardRemainTime(), -1);
        EXPECT_FALSE(director()->checkDoubleRewardEnable());
    });
}

TEST_F(GameDirectorStartupTest, AConsumedBonusStaysConsumed) {
    inFreshRun([] {
        director()->handleAppStartLoadProfile();
        director()->setDoubleRewardConsumed();
        EXPECT_TRUE(bonusConsumed());
        EXPECT_FALSE(director()->checkDoubleRewardEnable());
        // Consuming sets only the flag; the countdown goes on as if the bonus were unspent.
        EXPECT_EQ(director()->getDoubleRewardRemainTime(), 86400);
    });
}

TEST_F(GameDirectorStartupTest, AdsAreOfferedOnceARunAndOnceAnHour) {
    const struct {
        int secondsSinceLast;  // 0: never offered before
        bool offered;
    } cases[] = {{0, true}, {3599, false}, {3600, true}, {90000, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.secondsSinceLast ? "last offered " + std::to_string(c.secondsSinceLast) + " s ago"
                                        : std::string("never offered"));
        inFreshRun([c] {
            if (c.secondsSinceLast) {
                ASSERT_TRUE(store()->setValueForKey(kStart - c.secondsSinceLast, "ADS_FEATURE_TIME_DB_KEY"));
            }
            EXPECT_EQ(director()->isFeatureAdsEnable(), c.offered);
            int stored = store()->getIntFromKey("ADS_FEATURE_TIME_DB_KEY")->getValue();
            // An offer stamps the current time, while a refusal leaves the old stamp, so asking
            // too early does not push the next offer back.
            EXPECT_EQ(stored, c.offered ? kStart : kStart - c.secondsSinceLast);
            // Two more hours rule out the hourly limit, so only the once-a-run rule can refuse
            // here. It does so even where the first request was refused.
            qe::Clock::advance(7200);
            EXPECT_FALSE(director()->isFeatureAdsEnable());  // never twice in one run
        });
    }
}

TEST_F(GameDirectorStartupTest, OneStorePurchaseIsDoubledDuringTheBonus) {
    inFreshRun([] {
        director()->handleAppStartLoadProfile();
        PlayerProfile* profile = PlayerProfile::shareInstance();
        deliver("promo", "Coins", 100);  // another source neither doubles nor consumes
        EXPECT_EQ(profile->getCoin(), 15100);
        EXPECT_FALSE(bonusConsumed());
        // The first store purchase is doubled: 15100 + 2 * 500 = 16100.
        deliver("iap", "Coins", 500);
        EXPECT_EQ(profile->getCoin(), 16100);
        EXPECT_TRUE(bonusConsumed());
        deliver("iap", "Cash", 30);
        // The bonus is spent by now, so the new player's 100 gems gain just 30.
        EXPECT_EQ(profile->getGem(), 130);
        deliver("iap", "Gold", 30);  // unknown product: dropped
        EXPECT_EQ(profile->getCoin(), 16100);
        EXPECT_EQ(profile->getGem(), 130);
        TessaraCaller::postNotification(TESSARA_PRODUCT_MESSAGE_DID_RECEIVE_NOTIFICATION,
                                        qe::String::create("not a message"));
        EXPECT_EQ(profile->getCoin(), 16100);
        // The test never saves, so the stored 130 shows that crediting a purchase writes the
        // profile itself.
        auto* stored = qe::as<Number<int>>(storedProfile()->objectForKey("gem"));
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(stored->getValue(), 130);
    });
}

TEST_F(GameDirectorStartupTest, TheBonusIsNotSpentOnAnUnknownProductButOnTheFirstIapPurchase) {
    inFreshRun([] {
        director()->handleAppStartLoadProfile();
        deliver("iap", "Gold", 10);  // doubling is decided before the product is looked at
        EXPECT_TRUE(bonusConsumed());
        deliver("iap", "Cash", 10);
        // 100 + 10 = 110; a bonus still open would have given 120.
        EXPECT_EQ(PlayerProfile::shareInstance()->getGem(), 110);
    });
}

TEST_F(GameDirectorStartupTest, APurchaseBeforeTheSplashLoadsTheProfileFirst) {
    inFreshRun([] {
        PlayerProfile* saved = PlayerProfile::createWithID("myProfile");
        saved->setCoin(40);
        ASSERT_TRUE(saved->saveProfile());
        // Drops the shared profile so that the 40 coins can only come back from the store.
        PlayerProfile::purgeInstance();
        ASSERT_FALSE(director()->getLoadProfileDone());
        deliver("iap", "Coins", 5);
        // The delivery itself triggered the load. Crediting before loading would have lost either
        // the saved 40 coins or the 5 bought.
        EXPECT_TRUE(director()->getLoadProfileDone());
        EXPECT_EQ(PlayerProfile::shareInstance()->getCoin(), 45);  // no bonus keys: not doubled
        auto* stored = qe::as<Number<int>>(storedProfile()->objectForKey("coin"));
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(stored->getValue(), 45);
    });
}

}  // namespace
