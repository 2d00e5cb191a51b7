// The gacha screen: a pull takes the price and pays the prize in one save before the reel moves,
// the reel steps sixteen times and stops on the prize, and every way a pull cannot happen leaves
// the player's gems alone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Classes/CustomNodes/CustomScrollView.h"
#include "Classes/Database/DBCurrencyItem.h"
#include "Classes/Database/DBGachaItem.h"
#include "Classes/Database/DBManager.h"
#include "Classes/Database/StorageFaults.h"
#include "Classes/FemaleAvatar.h"
#include "Classes/GameDirector.h"
#include "Classes/Item/AvatarItem.h"
#include "Classes/Item/CurrencyItem.h"
#include "Classes/Object/RewardObject.h"
#include "Classes/Popup/ConfirmPopup.h"
#include "Classes/Popup/GachaDetailPopup.h"
#include "Classes/Popup/GachaStartPopup.h"
#include "Classes/Popup/NotEnoughPopup.h"
#include "Classes/Popup/RewardPopup.h"
#include "Classes/Scene/GachaMachine.h"
#include "Classes/Scene/GachaScene.h"
#include "Classes/SoundManager.h"
#include "Classes/UI/TopStatusBar.h"
#include "Localization/LocalizedString.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItem.h"
#include "extensions/JsonHelper/JsonHelper.h"
#include "extensions/JsonHelper/Number.h"
#include "tests/support/ExpectedMessages.h"
#include "tests/support/GameData.h"
#include "tests/support/TownTestBase.h"

namespace {

// Twenty frames make about one second. The timing checks below allow for this step, so a longer
// frame loosens them and may make the narrow waits in the lever test miss their moment.
constexpr float kFrame = 0.05f;

// The first `count` rows of the street's machine: avatar items first, its packs from the 23rd on.
qe::Array* firstRows(size_t count) {
    // The rows go into a new array, so a test can add rows of its own without touching the loaded
    // one. A count above the machine's size gives the whole machine.
    qe::Array* all = DBManager::shareInstance()->loadGachaItemWithGachaID(0);
    qe::Array* rows = qe::Array::create();
    for (size_t i = 0; i < count && i < all->count(); ++i) rows->addObject(all->objectAtIndex(i));
    return rows;
}

DBGachaItem* row(int itemType, const std::string& itemID) {
    DBGachaItem* item = DBGachaItem::create();
    item->setItemType(itemType);
    item->setItemID(itemID);
    return item;
}

// What an icon shows: its pictures and texts, depth first.
void collectLook(qe::Node* node, std::vector<std::string>& look) {
    // Image before text, parent before children: the order is fixed, so two icons built alike give
    // equal lists even though their nodes are different objects.
    if (!node->getImageFile().empty()) look.push_back(node->getImageFile());
    if (!node->getDisplayedText().empty()) look.push_back(node->getDisplayedText());
    for (qe::Ref* child : *node->getChildren()) collectLook(static_cast<qe::Node*>(child), look);
}
// A null node gives an empty list, so a missing icon fails the comparison instead of crashing the
// test.
std::vector<std::string> lookOf(qe::Node* node) {
    std::vector<std::string> look;
    if (node) collectLook(node, look);
    return look;
}

// Waits for pending saves first; otherwise the text could be that of an earlier save. The text is
// still URL-encoded, which is enough for comparing two states, and is empty when nothing is
// stored.
std::string storedProfileText() {
    testsupport::waitForSaves();
    qe::String* stored = DBManager::shareInstance()->getStringFromKey("myProfile");
    return stored ? stored->getString() : std::string();
}

// Decodes the text before parsing it. The helpers below check the result for null before they use
// it.
qe::Dictionary* storedProfile() { return JsonToDictionary(PlayerProfile::urlDecode(storedProfileText())); }

// Gives -1 when the profile or the key is missing or the value is not an int, so a failed read
// cannot pass for a balance of 0.
int storedInt(const char* key) {
    qe::Dictionary* profile = storedProfile();
    auto* number = profile ? qe::as<Number<int>>(profile->objectForKey(key)) : nullptr;
    return number ? number->getValue() : -1;
}

// Looks in the saved inventory and not in the live profile, so a true answer proves that the item
// reached the store.
bool storedOwns(const std::string& itemID) {
    qe::Dictionary* profile = storedProfile();
    auto* items = profile ? qe::as<qe::Array>(profile->objectForKey("InventoryAvatarItemRoot")) : nullptr;
    if (!items) return false;
    for (qe::Ref* object : *items) {
        auto* id = qe::as<qe::String>(qe::as<qe::Dictionary>(object)->objectForKey("item_id"));
        if (id && id->getString() == itemID) return true;
    }
    return false;
}

// The counter has its own key outside the profile, so comparing profile texts does not cover it. A
// missing key means that no spin has been counted.
int spinsCounted() {
    Number<int>* total = DBManager::shareInstance()->getIntFromKey("gacha_start_total");
    return total ? total->getValue() : 0;
}

// Depth first, starting with the root itself. Nodes that carry the tag but are not menu items are
// passed over, and null means there was no match.
qe::MenuItem* findItem(qe::Node* root, int tag) {
    if (auto* item = dynamic_cast<qe::MenuItem*>(root))
        if (item->getTag() == tag) return item;
    for (qe::Ref* child : *root->getChildren())
        if (qe::MenuItem* found = findItem(static_cast<qe::Node*>(child), tag)) return found;
    return nullptr;
}

// Searches everything recorded since SetUp cleared the log, so a false answer means that the sound
// has not been played at any point of the test so far.
bool soundPlayed(const std::string& file) {
    for (const qe::AudioCall& call : qe::AudioEngine::getInstance().getRecorder().getLog())
        if (call.operation == "playEffect" && call.file == file) return true;
    return false;
}

class GachaSceneTest : public TownTestBase {
protected:
    void SetUp() override {
        TownTestBase::SetUp();
        // Cleared after the base has set up, so sounds from opening the town do not count as the
        // gacha's.
        qe::AudioEngine::getInstance().getRecorder().clearLog();
    }
    void TearDown() override {
        // Checked before the base takes anything down. A test that provokes a message has to clear
        // the log itself, as the failed save below does.
        EXPECT_TRUE(qe::MessageBox::log().empty())
            << (qe::MessageBox::log().empty() ? "" : qe::MessageBox::log().front().text);
        TownTestBase::TearDown();
    }
    static void run(float seconds) {
        // Whole frames are run, so the time is rounded up: run(0.5) takes at least ten.
        for (float t = 0; t < seconds; t += kFrame) qe::Director::getInstance()->mainLoop(kFrame);
    }
    static BasePopup* front() { return PopupManager::getFront(); }
    // The machine on a running scene, its entry curtain gone; the start card is left open.
    GachaScene* openMachine(qe::Array* rows) {
        GachaScene* gacha = GachaScene::createWithGachaItems(rows);
        EXPECT_NE(gacha, nullptr);
        scene_->addChild(gacha);
        run(1);
        return gacha;
    }
    // The same with the start card closed, ready for a pull.
    GachaScene* readyMachine(qe::Array* rows) {
        GachaScene* gacha = openMachine(rows);
        // A machine that is out of order opens with a notice instead of this card. The cast then
        // gives null, nothing is closed, and the check for an empty front reports it.
        if (auto* start = dynamic_cast<GachaStartPopup*>(front())) start->hide();
        run(1);
        EXPECT_EQ(front(), nullptr);
        return gacha;
    }
    static void giveGems(int gems) {
        profile()->setGem(gems);
        // Saved as well as set, so that a stored text read afterwards already holds these gems.
        // The ASSERT leaves this helper, not the test.
        ASSERT_TRUE(profile()->saveProfile());
    }
    // Runs frames until the reel has stopped; answers the seconds it took.
    static float spinToTheEnd(GachaScene* gacha) {
        float t = 0;
        // The limit of 20 seconds ends the loop if the reel does not stop; the caller's checks
        // then fail instead of the test hanging.
        while (gacha->getSpinState() != GachaScene::SPIN_IDLE && t < 20) {
            qe::Director::getInstance()->mainLoop(kFrame);
            t += kFrame;
        }
        return t;
    }
};

TEST_F(GachaSceneTest, TheReelStopsOnThePrizeAfterSixteenStepsWhateverTheMachinesSize) {
    // Sizes below, at and just above sixteen steps: a machine of 1 or 2 rows has fewer icons than
    // the reel has steps, while one of 17 has more.
    for (size_t size : {1, 2, 5, 9, 16, 17, 38}) {
        SCOPED_TRACE("machine of " + std::to_string(size));
        giveGems(1000);
        std::srand(static_cast<unsigned>(size));
        GachaScene* gacha = readyMachine(firstRows(size));
        gacha->handlePressed(nullptr);
        ASSERT_EQ(gacha->getSpinState(), GachaScene::SPIN_SPINNING);
        // The prize is settled by the pull itself. It is kept here to be compared with what the
        // reel and the popup show once the spin is over.
        Item* prize = gacha->getPrize();
        ASSERT_NE(prize, nullptr);
        const float seconds = spinToTheEnd(gacha);

        EXPECT_EQ(gacha->getStepCount(), GachaScene::kStepCount);
        // Thirteen quick steps, then three slow ones: the end of the thirteenth slows the reel. Each
        // step may start a frame late.
        EXPECT_NEAR(seconds, 13 * GachaScene::kFastStepSeconds + 3 * GachaScene::kSlowStepSeconds, 16 * 2 * kFrame);
        EXPECT_EQ(gacha->getStepDuration(), GachaScene::kSlowStepSeconds);
        // An owned item or a rarity without a candidate gives a pack that may not be among the
        // rows. Here the first 22 rows are avatar items, so in the smaller machines a pack has
        // index -1 and there is no row to compare with.
        if (gacha->getMachine()->indexOfPrize(prize) >= 0) {
            EXPECT_EQ(gacha->getPrizeIndex(), gacha->getMachine()->indexOfPrize(prize));
        }
        // The icons are separate nodes, so their pictures and texts are compared.
        EXPECT_EQ(lookOf(gacha->getShownIcon()), lookOf(prize->getItemIconNode(true)));
        // The window frames exactly one icon.
        EXPECT_EQ(gacha->getReelView()->getViewSize(), gacha->getShownIcon()->getContentSize());
        // The offset cancels the icon's position: an icon at height 160 needs an offset of -160 to
        // sit at the window's lower edge.
        EXPECT_FLOAT_EQ(gacha->getReelView()->getContentOffset().y, -gacha->getShownIcon()->getPosition().y);

        auto* popup = dynamic_cast<RewardPopup*>(front());
        ASSERT_NE(popup, nullptr);
        // The same object, not just an equal one: the popup presents what the pull drew.
        EXPECT_EQ(popup->getRewardObject()->getItem(), prize);
        EXPECT_EQ(popup->getRewardObject()->getCoin() + popup->getRewardObject()->getGem(), 0)
            << "shown, not paid twice";
        // Takes down this round's screen and popups and lets some frames pass, so that front() in
        // the next round finds the new screen's card and nothing left over.
        scene_->removeChild(gacha, true);
        PopupManager::dropAllGroups();
        run(0.5);
    }
}

TEST_F(GachaSceneTest, APullTakesThePriceAndPaysThePrizeInTheOneSaveBeforeTheReelMoves) {
    struct Case {
        int gems;
        unsigned seed;
    } cases[] = {{100, 1}, {100, 5}, {250, 2}, {250, 9}, {1000, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE("gems " + std::to_string(c.gems) + ", seed " + std::to_string(c.seed));
        // Clears the stored profile and the spin counter, so a count of 1 holds in each case. The
        // instance is purged next, before a new profile is made.
        testsupport::clearMetadata();
        PlayerProfile::purgeInstance();
        profile()->newProfile();
        giveGems(c.gems);
        const int coins = profile()->getCoin();
        GachaScene* gacha = readyMachine(firstRows(38));
        // Seeded directly before the pull, so random numbers used while the screen opens cannot
        // change the prize.
        std::srand(c.seed);
        gacha->handlePressed(nullptr);
        Item* prize = gacha->getPrize();
        ASSERT_NE(prize, nullptr);

        // Nothing has moved yet, and the store holds both halves of the spin.
        int gemPack = 0, coinPack = 0;
        // At most one of the two amounts is set: the conditional picks the variable to assign to.
        // For an avatar item both stay 0 and the stored inventory is checked instead.
        if (auto* pack = dynamic_cast<CurrencyItem*>(prize)) {
            (pack->getCurrencyType() == CURRENCY_TYPE_COIN ? coinPack : gemPack) =
                pack->getDBCurrencyItem()->getQuantity();
        } else {
            EXPECT_TRUE(storedOwns(prize->getItemID())) << prize->getItemID();
        }
        // At a price of 100, a player with 250 gems who draws a pack of 60 must have 250 - 100 +
        // 60 = 210 stored, before a single frame has run.
        EXPECT_EQ(storedInt("gem"), c.gems - GachaMachine::kPrice + gemPack);
        EXPECT_EQ(storedInt("coin"), coins + coinPack);
        // The live profile has to agree with the stored one, so the pull changed both.
        EXPECT_EQ(profile()->getGem(), c.gems - GachaMachine::kPrice + gemPack);
        EXPECT_EQ(spinsCounted(), 1);
        EXPECT_TRUE(soundPlayed("sound/sfx/MachineStick.mp3"));

        spinToTheEnd(gacha);
        EXPECT_EQ(storedInt("gem"), c.gems - GachaMachine::kPrice + gemPack) << "the stop pays nothing more";
        scene_->removeChild(gacha, true);
        PopupManager::dropAllGroups();
        run(0.5);
    }
}

TEST_F(GachaSceneTest, EachSpinIsCountedAndTheThirdOfTwoHundredGemsFallsShort) {
    giveGems(200);
    // The machine's one item is owned, so only packs come, never enough gems for a third spin.
    qe::Array* contents = firstRows(1);
    profile()->unlockAvatarItem(
        AvatarItem::createWithItemID(qe::as<DBGachaItem>(contents->objectAtIndex(0))->getItemID()));
    GachaScene* gacha = readyMachine(contents);
    std::srand(2);  // two packs of 60 gems would pay for a third spin: a seed whose two do not
    for (int spin = 1; spin <= 2; ++spin) {
        gacha->handlePressed(nullptr);
        EXPECT_EQ(spinsCounted(), spin);
        spinToTheEnd(gacha);
        // The reward popup would block the next pull, so it is dropped before the loop goes round.
        PopupManager::dropAllGroups();
        run(0.5);
    }
    const int gemsLeft = profile()->getGem();
    // Checks the choice of seed. The 200 gems pay for exactly two spins, so what is left is what
    // the packs gave; with 100 or more the next pull would spin instead of falling short.
    ASSERT_LT(gemsLeft, GachaMachine::kPrice);
    const std::string saved = storedProfileText();
    gacha->handlePressed(nullptr);
    auto* shortfall = dynamic_cast<NotEnoughPopup*>(front());
    ASSERT_NE(shortfall, nullptr);
    EXPECT_EQ(shortfall->getPopupType(), NOT_ENOUGH_POPUP_TYPE_GEM);
    EXPECT_EQ(gacha->getSpinState(), GachaScene::SPIN_IDLE);
    EXPECT_EQ(profile()->getGem(), gemsLeft);
    // The refused pull must leave the stored text identical, which covers the fields that the
    // checks above do not name.
    EXPECT_EQ(storedProfileText(), saved);
    EXPECT_EQ(spinsCounted(), 2);
}

TEST_F(GachaSceneTest, NinetyNineGemsShowTheShortfallAndChangeNothing) {
    // One gem below the price, the largest amount that must be refused.
    giveGems(99);
    // Read before the screen opens, so the comparison also shows that opening the machine leaves
    // the saved profile alone.
    const std::string saved = storedProfileText();
    GachaScene* gacha = readyMachine(firstRows(38));
    gacha->handlePressed(nullptr);
    auto* shortfall = dynamic_cast<NotEnoughPopup*>(front());
    ASSERT_NE(shortfall, nullptr);
    EXPECT_EQ(shortfall->getPopupType(), NOT_ENOUGH_POPUP_TYPE_GEM);
    EXPECT_EQ(gacha->getSpinState(), GachaScene::SPIN_IDLE);
    EXPECT_EQ(profile()->getGem(), 99);
    EXPECT_EQ(storedProfileText(), saved);
    EXPECT_EQ(spinsCounted(), 0);
    EXPECT_FALSE(soundPlayed("sound/sfx/MachineStick.mp3"));
}

TEST_F(GachaSceneTest, PullsDuringASpinOrUnderAPopupAndLeavingDuringASpinDoNothing) {
    giveGems(1000);
    GachaScene* gacha = openMachine(firstRows(38));
    // Makes sure that the card really is open, since the pull below is meant to be stopped by it.
    ASSERT_NE(dynamic_cast<GachaStartPopup*>(front()), nullptr);
    gacha->handlePressed(nullptr);
    EXPECT_EQ(profile()->getGem(), 1000) << "the start card is open";
    front()->hide();
    run(1);

    gacha->handlePressed(nullptr);
    run(1);
    ASSERT_EQ(gacha->getSpinState(), GachaScene::SPIN_SPINNING);
    // Taken after the first pull, because that pull may have added gems from a pack as well as
    // taking the price.
    const int afterOne = profile()->getGem();
    gacha->handlePressed(nullptr);
    EXPECT_EQ(profile()->getGem(), afterOne);
    EXPECT_EQ(spinsCounted(), 1);
    // The top bar is locked for as long as the reel runs and is checked again once it has stopped.
    EXPECT_FALSE(gacha->getTopBar()->getEnable());

    gacha->exitPressed(nullptr);
    run(1);
    // The curtain would appear as the front popup, so an empty front means that leaving has not
    // begun.
    EXPECT_EQ(front(), nullptr) << "no curtain: the back button waits for the reel";
    spinToTheEnd(gacha);
    EXPECT_TRUE(gacha->getTopBar()->getEnable());
    // With the reel stopped, the popups are cleared away so that the front popup found after the
    // exit is the curtain.
    PopupManager::dropAllGroups();
    run(0.5);
    gacha->exitPressed(nullptr);
    EXPECT_EQ(GameDirector::getInstance()->getCurrentSceneType(), SCENE_TYPE_MAIN_STREET);
    EXPECT_NE(front(), nullptr) << "the curtain to the street";
}

TEST_F(GachaSceneTest, AMachineOutOfOrderSaysSoOnEntryAndAtEveryPullAndTakesNothing) {
    // The contents are made afresh for each case: the frames in between drain what is autoreleased.
    struct Case {
        const char* name;
        int extraType;
        const char* extraID;
    } cases[] = {
        {"empty", -1, ""},
        {"an unknown item", GAME_ITEM_TYPE_AVATAR, "no_such_item"},
        {"an unknown pack", GAME_ITEM_TYPE_CURRENCY, "gem_7"},
        {"an unknown type", 5, "coin_1"},
    };
    const std::string message = LocalizedString("gacha_out_of_order_text", "en");
    // Guards the comparisons below: if the lookup gave back the bare key, the notice and the
    // expected text could agree without any real message.
    ASSERT_NE(message, "gacha_out_of_order_text");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        giveGems(500);
        const std::string saved = storedProfileText();
        // A negative type marks the case without any rows. The other cases start from three good
        // rows, so one bad row is shown to be enough to stop the machine.
        qe::Array* contents = c.extraType < 0 ? qe::Array::create() : firstRows(3);
        if (c.extraType >= 0) contents->addObject(row(c.extraType, c.extraID));
        GachaScene* gacha = openMachine(contents);
        auto* notice = dynamic_cast<ConfirmPopup*>(front());
        ASSERT_NE(notice, nullptr) << "no start card for a machine that cannot spin";
        EXPECT_EQ(notice->getString(), message);
        // Closed before the pull, because a pull under an open popup does nothing and the second
        // notice would not be tested.
        notice->hide();
        run(1);
        gacha->handlePressed(nullptr);
        notice = dynamic_cast<ConfirmPopup*>(front());
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->getString(), message);
        EXPECT_EQ(gacha->getSpinState(), GachaScene::SPIN_IDLE);
        EXPECT_EQ(profile()->getGem(), 500);
        EXPECT_EQ(storedProfileText(), saved);
        EXPECT_EQ(spinsCounted(), 0);
        scene_->removeChild(gacha, true);
        PopupManager::dropAllGroups();
        run(0.5);
    }
}

TEST_F(GachaSceneTest, ASpinThatCannotBeSavedIsUndoneAndSaysSo) {
    giveGems(300);
    // The values cover each kind of prize: gems and coins for a pack, the item count for an avatar
    // item. Whatever is drawn, an incomplete undo shows in one of them.
    const int coins = profile()->getCoin(), bought = profile()->getBuyItemCount();
    const size_t owned = profile()->getOwnAvatarItems()->count();
    const std::string saved = storedProfileText();
    GachaScene* gacha = readyMachine(firstRows(38));

    // Set after the screen is ready, so that it is the pull's own save that meets the read-only
    // store.
    StorageFaults::set(StorageFaults::Fault::ReadOnly);
    std::srand(3);
    {
        // The braces limit the expected message to the pull itself.
        qtest::ExpectMessageBox cannotSave("Saved game", "cannot be saved yet", 1);
        gacha->handlePressed(nullptr);
    }
    // Lifted before the stored text is read back and before the second pull, which needs a store
    // that can be written.
    StorageFaults::set(StorageFaults::Fault::None);
    qe::MessageBox::clearLog();  // the refused statement's own report

    auto* notice = dynamic_cast<ConfirmPopup*>(front());
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->getString(), LocalizedString("gacha_save_failed_text", "en"));
    EXPECT_EQ(gacha->getSpinState(), GachaScene::SPIN_IDLE);
    // The live profile must be back at its old values too; otherwise a later save would write the
    // price of a spin that did not happen.
    EXPECT_EQ(profile()->getGem(), 300);
    EXPECT_EQ(profile()->getCoin(), coins);
    EXPECT_EQ(profile()->getBuyItemCount(), bought);
    EXPECT_EQ(profile()->getOwnAvatarItems()->count(), owned);
    EXPECT_EQ(storedProfileText(), saved);
    EXPECT_FALSE(soundPlayed("sound/sfx/MachineStick.mp3"));

    // The store works again: the next pull spins.
    run(1);
    // The notice has to be gone before the next pull, which an open popup would block.
    notice->hide();
    run(1);
    gacha->handlePressed(nullptr);
    EXPECT_EQ(gacha->getSpinState(), GachaScene::SPIN_SPINNING);
    // Written as a plain condition, so a failure does not print two whole profiles.
    EXPECT_TRUE(storedProfileText() != saved);
}

TEST_F(GachaSceneTest, TheLeverLampsSoundsAndGirlPlayTheSpin) {
    giveGems(1000);
    GachaScene* gacha = readyMachine(firstRows(38));
    // The delay between lamp changes: one second at rest, a twentieth of a second while spinning,
    // and back to one second after the stop.
    EXPECT_FLOAT_EQ(gacha->getLightDelay(), 1.0f);
    gacha->handlePressed(nullptr);
    EXPECT_FLOAT_EQ(gacha->getLightDelay(), 0.05f);
    EXPECT_EQ(gacha->getAvatar()->getAnimationState(), 3) << "the lucky-draw pose";
    EXPECT_TRUE(soundPlayed("sound/sfx/MachineStick.mp3"));
    // The lever sound comes with the pull, but the loop must not have started yet; it is looked
    // for 0.65 seconds later.
    EXPECT_FALSE(soundPlayed("sound/sfx/pinball_slot_spinning_loop.mp3"));
    // The waits add up from the pull: the handle is down after 0.55 seconds, the loop is heard by
    // 0.65, and the handle is back up by 1.75.
    run(0.55f);
    EXPECT_NEAR(gacha->getHandle()->getRotation(), 45, 1) << "pulled down";
    run(0.1f);
    // The ID is asked for once the loop is running and kept, so that the same sound can be checked
    // again after the reel has stopped.
    const unsigned loop = SoundManager::getInstance()->getEffectID("sound/sfx/pinball_slot_spinning_loop.mp3");
    EXPECT_TRUE(qe::AudioEngine::getInstance().getRecorder().isLoopPlaying(loop));
    run(1.1f);
    EXPECT_NEAR(gacha->getHandle()->getRotation(), 0, 1) << "back up";
    EXPECT_NE(gacha->getAvatar()->getAnimationState(), 3) << "idling again";

    spinToTheEnd(gacha);
    EXPECT_FALSE(qe::AudioEngine::getInstance().getRecorder().isLoopPlaying(loop));
    EXPECT_TRUE(soundPlayed("sound/sfx/pinball_slot_win.mp3"));
    EXPECT_FLOAT_EQ(gacha->getLightDelay(), 1.0f);
    // The prize first, then a new start card behind it.
    ASSERT_NE(dynamic_cast<RewardPopup*>(front()), nullptr);
    run(1);
    // The start card waits behind the prize, so the prize must be closed before the card can
    // become the front popup.
    front()->hide();
    run(1);
    ASSERT_NE(front(), nullptr);
    EXPECT_NE(dynamic_cast<GachaStartPopup*>(front()), nullptr) << front()->getDescription();
}

TEST_F(GachaSceneTest, LeavingTheScreenMidSpinStopsTheLoop) {
    giveGems(1000);
    GachaScene* gacha = readyMachine(firstRows(38));
    gacha->handlePressed(nullptr);
    run(1);
    const unsigned loop = SoundManager::getInstance()->getEffectID("sound/sfx/pinball_slot_spinning_loop.mp3");
    ASSERT_TRUE(qe::AudioEngine::getInstance().getRecorder().isLoopPlaying(loop));
    scene_->removeChild(gacha, true);
    // Checked without running a frame after the removal: the loop must end with the screen,
    // because no reel is left to stop it later.
    EXPECT_FALSE(qe::AudioEngine::getInstance().getRecorder().isLoopPlaying(loop));
}

TEST_F(GachaSceneTest, ThePrizeListShowsThreeIconsARowFromTheTop) {
    struct Case {
        size_t items;
        // The rows are the prizes divided by three, rounded up: 7 need 3, 9 also need 3 and 38
        // need 13.
        size_t rows;
    } cases[] = {{7, 3}, {9, 3}, {38, 13}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.items) + " prizes");
        GachaDetailPopup* popup = GachaDetailPopup::createWithGachaItems(firstRows(c.items));
        popup->show();
        run(1);
        CustomScrollView* list = popup->getListView();
        ASSERT_NE(list, nullptr);
        // The content is one unit taller than its rows, whatever their number.
        EXPECT_FLOAT_EQ(list->getContentSize().height, c.rows * GachaDetailPopup::kRowHeight + 1);
        qe::Array* icons = list->getContainer()->getChildren();
        ASSERT_EQ(icons->count(), c.items);
        auto* last = static_cast<qe::Node*>(icons->objectAtIndex(c.items - 1));
        // The last row lies at height 0, with the rows before it stacked above. The column is the
        // index modulo three: the last of 7 has index 6 and stands in column 0, the last of 38 has
        // index 37 and stands in column 1.
        EXPECT_EQ(last->getPosition(), qe::Vec2(((c.items - 1) % 3) * GachaDetailPopup::kColumnWidth, 0));
        // Opened at the top: the first row's top edge meets the list's.
        auto* first = static_cast<qe::Node*>(icons->objectAtIndex(0));
        // Position plus height gives the icon's top edge inside the content, and adding the scroll
        // offset turns it into a height in the visible window.
        const float firstTop = first->getPosition().y + first->getContentSize().height + list->getContentOffset().y;
        EXPECT_FLOAT_EQ(firstTop, list->getViewSize().height);
        popup->buttonPressed(nullptr);
        run(1);
        EXPECT_EQ(front(), nullptr);
    }
}

TEST_F(GachaSceneTest, TheStartCardClosesOnStartAndOpensThePrizeListOverItself) {
    GachaScene* gacha = openMachine(firstRows(38));
    auto* start = dynamic_cast<GachaStartPopup*>(front());
    ASSERT_NE(start, nullptr);
    // Found by its tag, since buttonPressed tells the two buttons apart by the item passed to it.
    qe::MenuItem* rewards = findItem(start, GachaStartPopup::kRewardsTag);
    ASSERT_NE(rewards, nullptr);
    start->buttonPressed(rewards);
    run(1);
    auto* list = dynamic_cast<GachaDetailPopup*>(front());
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->getIsInternal());
    list->buttonPressed(nullptr);
    run(1);
    // Closing the list must bring back the same card, not a new one, so the pointers are compared.
    ASSERT_EQ(front(), start);
    start->buttonPressed(findItem(start, GachaStartPopup::kStartTag));
    run(1);
    EXPECT_EQ(front(), nullptr);
    // The start button just closes the card; the spin still waits for a pull of the lever.
    EXPECT_EQ(gacha->getSpinState(), GachaScene::SPIN_IDLE);
}

}  // namespace
