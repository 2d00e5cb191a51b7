/*
 * Puts the saved profile, the key store, the purchase journal and the player's notices through
 * full or read-only storage, relaunches and damaged input. A typical case starts the game with
 * handleAppStartLoadProfile, sets a fault, changes the live profile, clears the fault and then
 * saves, retries or relaunches. The live PlayerProfile shows what the player sees, while storedInt
 * and storedIDs read back what reached the database, and the two are expected to differ while a
 * fault is set. A fault stays until Fault::None is set. The last two cases only parse JSON, so
 * they need no run of their own.
 */
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "Classes/AppDelegate.h"
#include "Classes/Database/StorageFaults.h"
#include "Classes/GameDirector.h"
#include "Classes/Item/AvatarItem.h"
#include "Classes/Object/BoyfriendObject.h"
#include "Classes/Object/RewardObject.h"
#include "Classes/Object/TaskObject.h"
#include "Classes/Services/TessaraCaller.h"
#include "Classes/Services/TessaraNotifications.h"
#include "Classes/Services/TessaraProduct.h"
#include "Classes/Services/TessaraProductMessage.h"
#include "Localization/LocalizedString.h"
#include "engine/base/Array.h"
#include "engine/base/NotificationCenter.h"
#include "extensions/JsonHelper/Boolean.h"
#include "tests/support/ExpectedMessages.h"
#include "tests/support/ProfileFixture.h"

namespace {

using Fault = StorageFaults::Fault;

// What the player's saved data goes through when the storage fails: each case runs in a process
// of its own (the director and the store keep their state for the whole run). A relaunch is the
// next run's start-up on the same files: the profile, the pending purchases and the director's
// loading forgotten, the database and the journal kept.
class SavedDataSafetyTest : public ProfileFixture {
protected:
    static GameDirector* director() { return GameDirector::getInstance(); }
    static DBManager* store() { return DBManager::shareInstance(); }
    // What is held in memory goes first and the start-up runs last. Draining the pool releases
    // objects that were only waiting in it, so they cannot outlive the old profile. The message
    // log is emptied too, so boxes counted after a relaunch belong to the new launch alone; count
    // those of the earlier launch before calling this.
    static void relaunch() {
        PlayerProfile::purgeInstance();
        qe::AutoreleasePool::getInstance().drain();
        PendingPurchases::getInstance().forget();
        SaveKeeper::forgetAll();
        DataNotices::forgetAll();
        qe::MessageBox::clearLog();
        director()->setLoadProfileDone(false);
        director()->handleAppStartLoadProfile();
    }
    // Credits nothing itself: it wraps the product and amount in a message and posts it, as a
    // store delivery would arrive, and the observers do the rest. The quantity is the amount of
    // currency, so deliver("Coins", 200) stands for 200 coins before any bonus.
    static void deliver(const char* productID, int quantity) {
        TessaraProductMessage* message = TessaraProductMessage::create();
        message->setSource(qe::String::create("iap"));
        TessaraProduct* product = TessaraProduct::create();
        product->setProductID(qe::String::create(productID));
        message->setProduct(product);
        message->setQuantity(quantity);
        TessaraCaller::postNotification(TESSARA_PRODUCT_MESSAGE_DID_RECEIVE_NOTIFICATION, message);
    }
    // Reads the database copy, not the live profile. The result is -1 when no profile is stored,
    // the member is absent or it is not an int, which keeps a missing value apart from a stored 0.
    static int storedInt(const char* member) {
        qe::Dictionary* profile = storedProfile();
        auto* value = profile ? qe::as<Number<int>>(profile->objectForKey(member)) : nullptr;
        return value ? value->getValue() : -1;
    }
    // Keeps the stored order, so comparing two results also compares the order of the items. No
    // stored profile, or a root that is not an array, gives an empty list; callers that compare
    // lists should first assert that theirs is not empty. The elements must be dictionaries with a
    // string item_id, since the cast relies on it.
    static std::vector<std::string> storedIDs(const char* root) {
        std::vector<std::string> ids;
        qe::Dictionary* profile = storedProfile();
        auto* list = profile ? qe::as<qe::Array>(profile->objectForKey(root)) : nullptr;
        if (list)
            for (qe::Ref* element : *list)
                ids.push_back(
                    qe::as<qe::String>(static_cast<qe::Dictionary*>(element)->objectForKey("item_id"))->getString());
        return ids;
    }
    // Counts by title, and the different data notices share one title. Use it to show that no
    // other notice came up as well, and compare the text to tell which one did.
    static int boxes(const std::string& title) {
        int count = 0;
        // The comparison yields a bool, which adds 1 for a match and 0 otherwise.
        for (const auto& entry : qe::MessageBox::log()) count += entry.title == title;
        return count;
    }
    static int cannotSaveNotices() {
        int count = 0;
        for (const auto& entry : qe::MessageBox::log()) count += entry.text == LocalizedString("data_cannot_save_text");
        return count;
    }
};

// Each case makes two saves fail, one direct and one through saveChanges, and then lets a
// different event bring about the retry. Whatever triggers it, the retry must store the changes of
// both failed saves.
TEST_F(SavedDataSafetyTest, AFailedSaveIsKeptRetriedAndToldOnce) {
    const struct {
        const char* what;
        Fault fault;
        std::function<void()> retry;  // how the retry comes about once the storage works again
    } cases[] = {
        {"full disk, a later frame with time", Fault::DiskFull,
         [] {
             // Steps through frames of a sixtieth of a second until the retry interval has passed.
             // The extra tenth of a second keeps the rounding of the summed floats from ending the
             // loop a frame too early.
             for (float played = 0; played <= SaveKeeper::kRetryInterval + 0.1f; played += 1.0f / 60) frame();
         }},
        {"read-only storage, a later save", Fault::ReadOnly,
         [] {
             PlayerProfile::shareInstance()->saveChanges();
             testsupport::waitForSaves();  // told once it is on disk
         }},
        {"full disk, going to the background", Fault::DiskFull,
         [] {
             AppDelegate app;
             app.applicationDidEnterBackground();
             app.applicationWillEnterForeground();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);  // names the case in the parent's report of the run as well
        inFreshRun([&c] {
            // Created before the start-up so that it covers the whole run; the 1 is the number of
            // times this box may come up.
            qtest::ExpectMessageBox told(LocalizedString("data_notice_title"), LocalizedString("data_cannot_save_text"),
                                         1);
            director()->handleAppStartLoadProfile();
            PlayerProfile* profile = PlayerProfile::shareInstance();
            StorageFaults::set(c.fault);
            profile->setCoin(1234);
            EXPECT_FALSE(profile->saveProfile()) << c.what;
            // The gems change only after the first save has failed. A retry that wrote the text of
            // that first attempt would bring back 1234 coins but not the 77 gems.
            profile->setGem(77);
            profile->saveChanges();
            frame();
            EXPECT_TRUE(SaveKeeper::isProfileUnsaved()) << c.what;
            // 15000 is what a new player starts with and what the start-up stored, so the failed
            // saves have left the old profile whole.
            EXPECT_EQ(storedInt("coin"), 15000) << c.what;
            EXPECT_EQ(cannotSaveNotices(), 1) << c.what;  // once, however many saves fail
            EXPECT_EQ(boxes(LocalizedString("data_notice_title")), 1) << c.what;
            EXPECT_EQ(boxes("Assert error"), 0) << c.what;

            // The fault has to be lifted before the retry runs, or the retry would fail like the
            // saves before it.
            StorageFaults::set(Fault::None);
            c.retry();
            EXPECT_FALSE(SaveKeeper::hasUnsavedChanges()) << c.what;
            EXPECT_EQ(storedInt("coin"), 1234) << c.what;
            EXPECT_EQ(storedInt("gem"), 77) << c.what;
        });
    }
}

// A setting is kept for later just like the profile: the write that finally works is asked for by
// the profile, yet it must carry the flag along.
TEST_F(SavedDataSafetyTest, ASettingThatCouldNotBeStoredIsStoredByTheNextWriteThatWorks) {
    inFreshRun([] {
        qtest::ExpectMessageBox told(LocalizedString("data_notice_title"), LocalizedString("data_cannot_save_text"), 1);
        director()->handleAppStartLoadProfile();
        StorageFaults::set(Fault::DiskFull);
        director()->setDoubleRewardConsumed();
        // The start-up has already stored this key as false, so there is a value to read here, and
        // the failed write must have left it alone.
        EXPECT_FALSE(store()->getBoolFromKey("welcomebonus_flag")->getBoolean());
        StorageFaults::set(Fault::None);
        PlayerProfile::shareInstance()->saveChanges();
        testsupport::waitForSaves();
        EXPECT_TRUE(store()->getBoolFromKey("welcomebonus_flag")->getBoolean());
        EXPECT_FALSE(SaveKeeper::hasUnsavedChanges());
    });
}

TEST_F(SavedDataSafetyTest, ADeliveredPurchaseIsNeverLostNorCreditedTwiceAcrossARelaunch) {
    inFreshRun([] {
        // One notice is expected for the two failed deliveries together.
        qtest::ExpectMessageBox told(LocalizedString("data_notice_title"), LocalizedString("data_cannot_save_text"), 1);
        director()->handleAppStartLoadProfile();
        StorageFaults::set(Fault::DiskFull);
        deliver("Coins", 200);
        deliver("Cash", 30);
        // 15000 + 2 x 200 = 15400 in memory only; the database still holds the 15000 of the
        // start-up.
        EXPECT_EQ(PlayerProfile::shareInstance()->getCoin(), 15400);  // 200 doubled by the welcome bonus
        EXPECT_EQ(storedInt("coin"), 15000);

        // Killed before any save worked: the next launch credits both from the journal, and the
        // welcome bonus they spent stays spent.
        StorageFaults::set(Fault::None);
        relaunch();
        // The flag could not be written while the disk was full, so the spent bonus has to be
        // recovered together with the purchases. Otherwise the player could use it a second time.
        EXPECT_FALSE(director()->checkDoubleRewardEnable());
        ASSERT_NE(store()->getBoolFromKey("welcomebonus_flag"), nullptr);
        EXPECT_TRUE(store()->getBoolFromKey("welcomebonus_flag")->getBoolean());
        EXPECT_EQ(PlayerProfile::shareInstance()->getCoin(), 15400);
        // The coins came first and used up the bonus, so the gems count once: 100 + 30 = 130.
        // Doubling them again on replay would give 160.
        EXPECT_EQ(PlayerProfile::shareInstance()->getGem(), 130);
        EXPECT_EQ(storedInt("coin"), 15400);
        EXPECT_EQ(storedInt("gem"), 130);

        // Stored now: a further launch credits nothing again.
        relaunch();
        EXPECT_EQ(PlayerProfile::shareInstance()->getCoin(), 15400);
        EXPECT_EQ(PlayerProfile::shareInstance()->getGem(), 130);
    });
}

// The save worker may still be writing a text from before the purchase when it is credited: that
// save must not count the purchase as stored.
TEST_F(SavedDataSafetyTest, APurchaseCreditedWhileASaveIsOnItsWayStaysInTheJournalUntilASaveHoldsIt) {
    inFreshRun([] {
        director()->handleAppStartLoadProfile();
        PlayerProfile* profile = PlayerProfile::shareInstance();
        profile->setGem(120);
        profile->saveChanges();  // without the purchase
        // Enters 30 gems in the journal while the save holding 120 is still under way. The journal
        // does not touch the profile, so the next line credits the gems by hand: 120 + 30 = 150.
        PendingPurchases::getInstance().record(0, 30, false);
        profile->setGem(150);
        testsupport::waitForSaves();
        EXPECT_EQ(storedInt("gem"), 120);
        // The finished save holds 120 gems, so the entry must survive it. Dropping entries
        // whenever a save succeeds would lose this purchase.
        ASSERT_EQ(PendingPurchases::getInstance().unsaved().size(), 1u);

        // Killed now, the next launch credits it from the journal.
        relaunch();
        // The stored 120 plus the 30 from the journal. Once a save holding 150 is on disk the
        // entry is gone, so the second relaunch below stays at 150 and does not reach 180.
        EXPECT_EQ(PlayerProfile::shareInstance()->getGem(), 150);
        testsupport::waitForSaves();
        EXPECT_EQ(storedInt("gem"), 150);
        EXPECT_TRUE(PendingPurchases::getInstance().unsaved().empty());
        relaunch();
        EXPECT_EQ(PlayerProfile::shareInstance()->getGem(), 150);
    });
}

// Crediting a purchase saves the profile. If that happened on a profile that had not been loaded,
// an empty wardrobe would replace the stored one, so the delivery has to bring in the stored
// profile first.
TEST_F(SavedDataSafetyTest, APurchaseBeforeTheSplashKeepsTheWardrobe) {
    inFreshRun([] {
        director()->handleAppStartLoadProfile();
        const std::vector<std::string> owned = storedIDs("InventoryAvatarItemRoot");
        const std::vector<std::string> worn = storedIDs("EquipAvatarItemRoot");
        // Two empty lists would compare equal later and prove nothing.
        ASSERT_FALSE(owned.empty());
        ASSERT_FALSE(worn.empty());
        // A new process: nothing loaded yet when the store delivers.
        PlayerProfile::purgeInstance();
        // The item objects are dropped as well, so the wardrobe has to be built again from the
        // stored IDs.
        AvatarItem::purgeAllAvatarItem();
        director()->setLoadProfileDone(false);
        qe::MessageBox::clearLog();
        deliver("Cash", 10);
        EXPECT_EQ(storedIDs("InventoryAvatarItemRoot"), owned);
        EXPECT_EQ(storedIDs("EquipAvatarItemRoot"), worn);
        EXPECT_EQ(PlayerProfile::shareInstance()->getEquipAvatarItems()->count(), worn.size());
        // The welcome bonus is still unspent here, so 10 gems count twice: 100 + 2 x 10 = 120.
        EXPECT_EQ(storedInt("gem"), 120);
        EXPECT_TRUE(qe::MessageBox::log().empty());
    });
}

// Either the profile and both welcome keys are stored or none of them is. A profile without its
// keys, or keys without a profile, would leave the next launch with half a first launch.
TEST_F(SavedDataSafetyTest, TheFirstLaunchStoresTheProfileAndTheWelcomeKeysTogether) {
    inFreshRun([] {
        qtest::ExpectMessageBox told(LocalizedString("data_notice_title"), LocalizedString("data_cannot_save_text"), 1);
        StorageFaults::set(Fault::DiskFull);
        director()->handleAppStartLoadProfile();
        EXPECT_EQ(storedProfile(), nullptr);
        EXPECT_EQ(store()->getInt64FromKey("welcomebonus_start"), nullptr);
        EXPECT_EQ(store()->getBoolFromKey("welcomebonus_flag"), nullptr);
        // Moves the clock between making the profile and storing it. The stored start must still
        // be kStart and not kStart + 30, which shows that the time is taken once and kept for the
        // retry.
        qe::Clock::advance(30);
        StorageFaults::set(Fault::None);
        EXPECT_TRUE(SaveKeeper::retryNow());
        ASSERT_NE(storedProfile(), nullptr);
        ASSERT_NE(store()->getInt64FromKey("welcomebonus_start"), nullptr);
        EXPECT_EQ(store()->getInt64FromKey("welcomebonus_start")->getValue(), kStart);  // when the profile was made
        ASSERT_NE(store()->getBoolFromKey("welcomebonus_flag"), nullptr);
        EXPECT_FALSE(store()->getBoolFromKey("welcomebonus_flag")->getBoolean());
    });
}

TEST_F(SavedDataSafetyTest, WallClockTimesBeyond2038AreStoredWhole) {
    inFreshRun([] {
        // 2200000000 is above 2147483647, the largest signed 32-bit value, so a time cut down to
        // an int anywhere on the way would come back different. The clock is set before the
        // start-up because the welcome bonus takes its start from it.
        qe::Clock::setManual(2200000000.0);
        director()->handleAppStartLoadProfile();
        EXPECT_EQ(store()->getInt64FromKey("welcomebonus_start")->getValue(), 2200000000LL);
        EXPECT_TRUE(director()->checkDoubleRewardEnable());
        // The manual clock has not moved since the start, so the whole day of 86400 seconds
        // remains.
        EXPECT_EQ(director()->getDoubleRewardRemainTime(), 86400);
        EXPECT_TRUE(director()->isFeatureAdsEnable());
        EXPECT_EQ(store()->getInt64FromKey("ADS_FEATURE_TIME_DB_KEY")->getValue(), 2200000000LL);
        PlayerProfile* profile = PlayerProfile::shareInstance();
        // The three times end in different digits, so a value stored under another field's name
        // would show up as well as a shortened one.
        profile->setEnergyRecoverStartTime(2200000123LL);
        static_cast<TaskObject*>(profile->getTaskObjectArray()->objectAtIndex(0))->setStartTime(2200000456LL);
        static_cast<BoyfriendObject*>(profile->getBfObjectArray()->objectAtIndex(0))->setStartTime(2200000789LL);
        ASSERT_TRUE(profile->saveProfile());
        // Without dropping the old profile, shareInstance would hand back the object that still
        // has these times in memory, and the checks below would say nothing about the stored text.
        PlayerProfile::purgeInstance();
        qe::AutoreleasePool::getInstance().drain();
        PlayerProfile* loaded = PlayerProfile::shareInstance();
        ASSERT_TRUE(loaded->loadProfile());
        EXPECT_EQ(loaded->getEnergyRecoverStartTime(), 2200000123LL);
        EXPECT_EQ(static_cast<TaskObject*>(loaded->getTaskObjectArray()->objectAtIndex(0))->getStartTime(),
                  2200000456LL);
        EXPECT_EQ(static_cast<BoyfriendObject*>(loaded->getBfObjectArray()->objectAtIndex(0))->getStartTime(),
                  2200000789LL);
    });
}

// Text that cannot be read is copied to a recovery key before anything may replace it. When the
// copy fails, saving is held back for that launch and the next launch tries the copy again.
TEST_F(SavedDataSafetyTest, AFailedRecoveryCopyLeavesTheStoredProfileUntouched) {
    inFreshRun([] {
        qtest::ExpectMessageBox notKept(LocalizedString("data_notice_title"),
                                        LocalizedString("data_save_damaged_not_kept_text"), 1);
        qtest::ExpectMessageBox keptOnTheNextLaunch(LocalizedString("data_notice_title"),
                                                    LocalizedString("data_save_damaged_kept_text"), 1);
        // Decodes to {"coin": followed by 3000 nines and no closing brace, so it cannot be parsed
        // as JSON. At 3016 characters it is also a sizeable text to copy.
        const std::string unreadable = "%7b%22coin%22%3a" + std::string(3000, '9');
        ASSERT_TRUE(store()->setValueForKey(unreadable, "myProfile"));
        StorageFaults::set(Fault::DiskFull);  // no room for the copy
        director()->handleAppStartLoadProfile();
        StorageFaults::set(Fault::None);
        EXPECT_EQ(store()->getStringFromKey("myProfile_recovery"), nullptr);
        // The game runs on a new player, but stores nothing over the unreadable text.
        EXPECT_EQ(PlayerProfile::shareInstance()->getCoin(), 15000);
        EXPECT_FALSE(PlayerProfile::shareInstance()->saveProfile());
        PlayerProfile::shareInstance()->saveChanges();
        EXPECT_EQ(store()->getStringFromKey("myProfile")->getString(), unreadable);
        // The welcome keys are held back together with the profile, since they belong to a new
        // player who has not been stored.
        EXPECT_EQ(store()->getInt64FromKey("welcomebonus_start"), nullptr);
        // Has to be counted before the relaunch below, which empties the log.
        int told = 0;
        for (const auto& entry : qe::MessageBox::log())
            told += entry.text == LocalizedString("data_save_damaged_not_kept_text");
        EXPECT_EQ(told, 1);

        // The next launch tries again, and now has room.
        relaunch();
        // The copy must match the old text exactly. Only with the copy in place may the main key
        // change, which the next line checks.
        EXPECT_EQ(store()->getStringFromKey("myProfile_recovery")->getString(), unreadable);
        EXPECT_NE(store()->getStringFromKey("myProfile")->getString(), unreadable);
    });
}

// Here the fault is never lifted, so the whole session runs from memory, beginning with a first
// launch that cannot store its new profile.
TEST_F(SavedDataSafetyTest, AStorageThatCannotBeWrittenLeavesAPlayableGirlAndOneMessage) {
    inFreshRun([] {
        qtest::ExpectMessageBox told(LocalizedString("data_notice_title"), LocalizedString("data_cannot_save_text"), 1);
        StorageFaults::set(Fault::ReadOnly);
        director()->handleAppStartLoadProfile();
        PlayerProfile* profile = PlayerProfile::shareInstance();
        EXPECT_EQ(profile->getLevel(), 1);
        EXPECT_GE(profile->getEquipAvatarItems()->count(), 7u);  // dressed from the packaged catalogue
        // Ten rewards of 10 coins take 15000 to 15100. Time passes after each one, which gives
        // saves and retries repeated chances to fail, and still only one notice may appear.
        for (int i = 0; i < 10; ++i) {
            RewardObject* reward = RewardObject::createWithID("myProfile");
            reward->setCoin(10);
            qe::NotificationCenter::getInstance()->postNotification("REWARD_NOTIFICATION", reward);
            later(3);
        }
        EXPECT_EQ(profile->getCoin(), 15100);
        EXPECT_EQ(boxes("Assert error"), 0);
        EXPECT_EQ(boxes(LocalizedString("data_notice_title")), 1);
        EXPECT_EQ(cannotSaveNotices(), 1);
    });
}

// Values out of range are pulled to the nearest limit and the rest of the profile is still
// accepted, so parsing succeeds in each case. Level is held to 1 through 200 and energy to 0
// through 5; coins, gems and experience do not go below 0. The last case lies within the limits
// and must come through unchanged.
TEST_F(SavedDataSafetyTest, AHandEditedProfileIsHeldToTheGamesLimits) {
    const struct {
        const char* text;
        // The expected values after parsing, in this order. The level of 1e300 fits no integer
        // type, so it has to be limited before it is converted; converting it first would be
        // undefined behaviour.
        int coin, gem, level, energy, exp;
    } cases[] = {
        {R"({"level":1e300,"coin":-5,"gem":1e12,"energy":99,"exp":-3})", 0, PlayerProfile::kMaxCurrency, 200, 5, 0},
        {R"({"level":-7,"coin":12000000,"gem":-1,"energy":-2,"exp":40})", PlayerProfile::kMaxCurrency, 0, 1, 0, 40},
        {R"({"level":37,"coin":500,"gem":20,"energy":3,"exp":12})", 500, 20, 37, 3, 12},
    };
    for (const auto& c : cases) {
        PlayerProfile* profile = PlayerProfile::createWithID("myProfile");
        ASSERT_TRUE(profile->parseJsonToProfile(c.text)) << c.text;
        EXPECT_EQ(profile->getCoin(), c.coin) << c.text;
        EXPECT_EQ(profile->getGem(), c.gem) << c.text;
        EXPECT_EQ(profile->getLevel(), c.level) << c.text;
        EXPECT_EQ(profile->getEnergy(), c.energy) << c.text;
        EXPECT_EQ(profile->getExp(), c.exp) << c.text;
    }
}

// Tries an object, a string and a number where an array belongs. The wrong type must neither fail
// the parse nor leave the girl undressed.
TEST_F(SavedDataSafetyTest, AnOutfitThatIsNotAListFallsBackToTheStartingOutfit) {
    const char* outfits[] = {R"("EquipAvatarItemRoot":{"item_id":"hair_1"})", R"("EquipAvatarItemRoot":"top_2")",
                             R"("EquipAvatarItemRoot":7)"};
    for (const char* outfit : outfits) {
        PlayerProfile* profile = PlayerProfile::createWithID("myProfile");
        ASSERT_TRUE(profile->parseJsonToProfile(std::string("{") + outfit + "}")) << outfit;
        std::vector<std::string> worn;
        for (qe::Ref* item : *profile->getEquipAvatarItems())
            worn.push_back(static_cast<AvatarItem*>(item)->getItemID());
        // The whole list is compared, order included, so hair_1 or top_2 taken from the malformed
        // value on top of the starting outfit would show as an extra item.
        EXPECT_EQ(worn, (std::vector<std::string>{"body_1", "hair_1", "eye_shape_12", "bottom_1", "shoes_1", "top_2",
                                                  "lip_1"}))
            << outfit;
    }
}

}  // namespace
