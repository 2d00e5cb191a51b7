/*
 * Runs the top status bar inside a game scene and checks its layout, its labels, the energy
 * countdown and the popups it leads to. Tests change the shared player profile, then either post a
 * notification, press a menu item, or move the clock and run a frame, and read the result from the
 * bar's tagged children, the popup in front or the saved profile. Popup changes need settle()
 * before the new front popup is looked at. The profile, clock, notification center and popup stack
 * are shared, so steps within a test build on each other.
 */
#include <gtest/gtest.h>

#include <string>

#include "Classes/Object/RewardObject.h"
#include "Classes/PlayerProfile.h"
#include "Classes/Popup/ConfirmPopup.h"
#include "Classes/Popup/ConnectingPopup.h"
#include "Classes/Popup/EnergyRefillPopup.h"
#include "Classes/Popup/LevelupPopup.h"
#include "Classes/Popup/NotEnoughPopup.h"
#include "Classes/Popup/PopupManager.h"
#include "Classes/Popup/RewardPopup.h"
#include "Classes/UI/TopStatusBar.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/MessageBox.h"
#include "engine/base/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/ProgressTimer.h"
#include "extensions/TouchesMenu/TouchesMenu.h"
#include "host/SceneInspector.h"
#include "tests/support/GameScreenTest.h"
#include "tests/support/StandInPopup.h"

using namespace qe;

namespace {

// Puts a fresh bar into the scene for each test and gives short ways to read its children, press
// its items and post notifications to it.
class TopStatusBarTest : public qtest::GameScreenTest {
protected:
    // Energy is set to its full value of 5 before the bar exists, so no recovery runs until a test
    // lowers it. The base set-up comes first because the scene is needed here.
    void SetUp() override {
        GameScreenTest::SetUp();
        profile()->setEnergy(5);
        bar = TopStatusBar::create();
        ASSERT_NE(bar, nullptr);
        scene->addChild(bar);
    }
    void TearDown() override {
        // A message box raised at any point in a test fails it, even when the test's own checks
        // pass.
        for (const MessageBoxEntry& box : MessageBox::log()) ADD_FAILURE() << box.title << ": " << box.text;
        GameScreenTest::TearDown();
    }
    static PlayerProfile* profile() { return PlayerProfile::shareInstance(); }
    static int now() { return static_cast<int>(Clock::nowSeconds()); }
    // One frame `seconds` later.
    void later(int seconds) {
        // The whole time passes in one step before the frame, so the bar sees a single jump and
        // not the seconds between.
        Clock::advance(seconds);
        runFrames(1);
    }
    // The cast is unchecked: the tag must belong to a LabelTTF. The level label is a LabelAtlas
    // and needs its own cast.
    std::string text(int tag) const { return static_cast<LabelTTF*>(bar->getChildByTag(tag))->getString(); }
    float percent(int tag) const { return static_cast<ProgressTimer*>(bar->getChildByTag(tag))->getPercentage(); }
    // The start time as saved, read back from the metadata store into a second profile.
    static long long savedRecoveryStart() {
        PlayerProfile* stored = PlayerProfile::createWithID("myProfile");
        EXPECT_TRUE(stored->loadProfile());
        // Copied out before the drain, which may free `stored`.
        const long long start = stored->getEnergyRecoverStartTime();
        AutoreleasePool::getInstance().drain();  // it must not take the next reward too
        return start;
    }
    // The menu's items in their order: coin "+", gem "+", settings, coin box, gem box, energy box.
    MenuItem* button(int index) const {
        // The menu is found by its type, as it has no tag here. The index is not checked, so
        // callers must stay within 0 to 5.
        for (Ref* child : *bar->getChildren())
            if (auto* menu = dynamic_cast<TouchesMenu*>(child))
                return static_cast<MenuItem*>(menu->getChildren()->objectAtIndex(index));
        return nullptr;
    }
    // The bar reacts within this call: tests read its labels right afterwards, with no frame in
    // between.
    static void post(const char* name, Ref* object) {
        NotificationCenter::getInstance()->postNotification(name, object);
    }
    // The reward is made for the player's own profile; a test that wants another owner changes the
    // target afterwards.
    static RewardObject* coins(int amount) {
        RewardObject* r = RewardObject::createWithID("myProfile");
        r->setCoin(amount);
        return r;
    }

    TopStatusBar* bar = nullptr;
};

// Nothing of the bar may hang off the 320-point screen, and its strip must reach the left edge so
// the top-left corner is closed.
TEST_F(TopStatusBarTest, EveryPartStaysOnTheScreenAndTheStripClosesTheTopLeftCorner) {
    const Rect screen(0, 0, 320, 480);
    // Nodes still to visit. Children are pushed before the node itself is judged, so skipping the
    // bar, a hidden node or the strip does not skip what lies under it.
    std::vector<Node*> pending = {bar};
    Node* strip = nullptr;
    while (!pending.empty()) {
        Node* node = pending.back();
        pending.pop_back();
        for (Ref* child : *node->getChildren()) pending.push_back(static_cast<Node*>(child));
        if (node == bar || !node->isVisible()) continue;
        const Rect box = qhost::SceneInspector::worldRect(node);
        // A node without width, such as an empty label, has nothing that could hang off the
        // screen.
        if (box.size.width <= 0) continue;
        // The strip is left out of the bounds check because it may reach past the screen; below it
        // must cover the full width from 0 to 320.
        if (qhost::SceneInspector::sameImage(node->getImageFile(), "topbar/main_bar.png")) {
            strip = node;
            continue;
        }
        EXPECT_GE(box.getMinX(), screen.getMinX()) << node->getDescription() << " " << node->getImageFile();
        EXPECT_LE(box.getMaxX(), screen.getMaxX()) << node->getDescription() << " " << node->getImageFile();
    }
    ASSERT_NE(strip, nullptr);
    const Rect box = qhost::SceneInspector::worldRect(strip);
    EXPECT_LE(box.getMinX(), 0);
    EXPECT_GE(box.getMaxX(), 320);
    EXPECT_EQ(box.getMaxY(), TopStatusBar::kHeight);  // its top edge is the bar's
}

TEST_F(TopStatusBarTest, ShowsTheProfileAndCentresTheLevelForOneTwoAndThreeDigits) {
    profile()->setCoin(1234);
    profile()->setGem(56);
    profile()->setEnergy(3);
    // Three digits (36 points) would run off the badge: they shrink to the 24-point slot.
    struct Case {
        int level;
        float x, y, scale;
    };
    // A digit is 12 points wide, so the middle stays at x = 35: 29 + 6 for one digit, 23 + 12 for
    // two. Three digits scaled by 24/36 are again 24 wide and start at 23. Scaling to two thirds
    // takes a sixth of the height off each side, hence y rises by 16/6 for a height of 16.
    for (const Case& c : {Case{1, 29, 18, 1}, Case{22, 23, 18, 1}, Case{123, 23, 18 + 16.0f / 6, 24.0f / 36}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        profile()->setLevel(c.level);
        // Setting a profile value does not redraw the bar; the labels follow this notification.
        post("PLAYER_STATUS_UPDATE_NOTIFICATION", profile());
        auto* level = static_cast<LabelAtlas*>(bar->getChildByTag(TopStatusBar::TAG_LEVEL_LABEL));
        EXPECT_EQ(level->getString(), std::to_string(c.level));
        EXPECT_FLOAT_EQ(level->getPosition().x, c.x);
        EXPECT_FLOAT_EQ(level->getPosition().y, c.y);
        EXPECT_FLOAT_EQ(level->getScale(), c.scale);
    }
    EXPECT_EQ(text(TopStatusBar::TAG_COIN_LABEL), "1234");
    EXPECT_EQ(text(TopStatusBar::TAG_GEM_LABEL), "56");
    EXPECT_EQ(text(TopStatusBar::TAG_ENERGY_LABEL), "3/5");
    // 3 of 5 points is 60 percent.
    EXPECT_FLOAT_EQ(percent(TopStatusBar::TAG_ENERGY_BAR), 60);
    EXPECT_FLOAT_EQ(percent(TopStatusBar::TAG_EXP_BAR), 0);
    // Another object under the same name is not a profile.
    profile()->setCoin(1);
    // The profile now holds 1 coin, so a bar that wrongly refreshed would show "1" and not the old
    // "1234".
    post("PLAYER_STATUS_UPDATE_NOTIFICATION", coins(5));
    EXPECT_EQ(text(TopStatusBar::TAG_COIN_LABEL), "1234");
}

TEST_F(TopStatusBarTest, AtFullEnergyNothingCountsAndTheEnergyBoxDoesNothing) {
    // A start time left over from an earlier recovery: one frame at full energy must reset it to
    // 0, in the profile and in the store.
    profile()->setEnergyRecoverStartTime(now() - 100);
    runFrames(1);
    EXPECT_EQ(profile()->getEnergyRecoverStartTime(), 0);
    EXPECT_EQ(text(TopStatusBar::TAG_ENERGY_COUNTDOWN), "");
    button(5)->activate();
    settle();
    EXPECT_EQ(front(), nullptr);
    EXPECT_EQ(savedRecoveryStart(), 0);
}

TEST_F(TopStatusBarTest, EnergyFourStartsTheCountdownAndGrantsOnePointAfterSixMinutes) {
    profile()->setEnergy(4);
    runFrames(1);
    // The first frame only records the start.
    EXPECT_EQ(profile()->getEnergyRecoverStartTime(), kStart);
    EXPECT_EQ(text(TopStatusBar::TAG_ENERGY_COUNTDOWN), "");
    EXPECT_EQ(savedRecoveryStart(), kStart);
    // The wait is 360 seconds, so after 1 second 359 remain, shown as 05:59.
    later(1);
    EXPECT_EQ(text(TopStatusBar::TAG_ENERGY_COUNTDOWN), "05:59");
    later(358);  // 359 s: not yet
    EXPECT_EQ(text(TopStatusBar::TAG_ENERGY_COUNTDOWN), "00:01");
    EXPECT_EQ(profile()->getEnergy(), 4);
    // Second 360 exactly: the point is granted when the wait is reached, not one second after.
    later(1);
    EXPECT_EQ(profile()->getEnergy(), 5);
    EXPECT_EQ(text(TopStatusBar::TAG_ENERGY_COUNTDOWN), "00:00");
    EXPECT_EQ(text(TopStatusBar::TAG_ENERGY_LABEL), "5/5");
    EXPECT_EQ(front(), nullptr) << "recovered energy shows no reward popup";
    // The granting frame still shows 00:00. The blank label and the cleared start time are checked
    // one frame later, when the bar finds the energy full.
    later(1);
    EXPECT_EQ(text(TopStatusBar::TAG_ENERGY_COUNTDOWN), "");
    EXPECT_EQ(savedRecoveryStart(), 0);
}

TEST_F(TopStatusBarTest, ALongAbsenceGrantsExactlyOnePointAndRestartsTheCountdown) {
    profile()->setEnergy(1);
    // 5000 seconds hold 13 whole waits of 360, yet just one point is granted. The new start is the
    // present moment, so the rest of the absence is dropped and not carried over.
    profile()->setEnergyRecoverStartTime(kStart - 5000);
    runFrames(1);
    EXPECT_EQ(profile()->getEnergy(), 2);
    EXPECT_EQ(profile()->getEnergyRecoverStartTime(), kStart);
    EXPECT_EQ(text(TopStatusBar::TAG_ENERGY_COUNTDOWN), "00:00");
    // 360 - 60 leaves 300 seconds, shown as 05:00.
    later(60);
    EXPECT_EQ(profile()->getEnergy(), 2);
    EXPECT_EQ(text(TopStatusBar::TAG_ENERGY_COUNTDOWN), "05:00");
    EXPECT_EQ(savedRecoveryStart(), kStart);
}

TEST_F(TopStatusBarTest, ARefillCostsFortyGemsOrOpensTheGemShortfall) {
    struct Case {
        int gems;
        // Index of the item pressed in the refill popup: 0 is yes, 1 is no.
        int pressed;
        int gemsAfter, energyAfter;
        bool shortfall;
    };
    const Case cases[] = {
        {39, 0, 39, 2, true}, {40, 0, 0, 5, false}, {100, 1, 100, 2, false},  // "no"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gems << " gems, pressing " << (c.pressed ? "no" : "yes"));
        // Both values are set anew each round because the profile carries over. Energy must be
        // below 5, or the energy box would open nothing.
        profile()->setGem(c.gems);
        profile()->setEnergy(2);
        button(5)->activate();
        settle();
        auto* refill = frontAs<EnergyRefillPopup>();
        ASSERT_NE(refill, nullptr);
        findItem(refill, c.pressed)->activate();
        settle();
        // With 39 gems nothing is taken and energy stays at 2. With 40 the gems drop to 0 and
        // energy jumps from 2 to the full 5, not by one point.
        EXPECT_EQ(profile()->getGem(), c.gemsAfter);
        EXPECT_EQ(profile()->getEnergy(), c.energyAfter);
        auto* shortfall = frontAs<NotEnoughPopup>();
        EXPECT_EQ(shortfall != nullptr, c.shortfall);
        if (shortfall) {
            EXPECT_EQ(shortfall->getPopupType(), NOT_ENOUGH_POPUP_TYPE_GEM);
            // Closes the shortfall popup so that the next round starts with no popup in front.
            findItem(shortfall, 1)->activate();
            settle();
        }
        EXPECT_EQ(front(), nullptr);
    }
}

TEST_F(TopStatusBarTest, ARewardWaitsBehindTheConnectingPopupButGoesOnTopOfOthers) {
    ConnectingPopup* connecting = ConnectingPopup::create();
    connecting->show();
    settle();
    post("REWARD_NOTIFICATION", coins(10));
    // The coins are credited at once; only the popup waits.
    EXPECT_EQ(profile()->getCoin(), 10);
    EXPECT_EQ(front(), connecting) << "queued, not over the connecting popup";
    EXPECT_EQ(PopupManager::getGroupStack()->count(), 1u);
    connecting->hide();
    settle();
    auto* reward = frontAs<RewardPopup>();
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->getRewardObject()->getCoin(), 10);
    reward->hide();
    settle();

    ConfirmPopup* question = ConfirmPopup::createWithType(CONFIRM_POPUP_TYPE_OK);
    question->show();
    settle();
    post("REWARD_NOTIFICATION", coins(5));
    // Counted before settle(): the reward joins the stack during the post itself, unlike the
    // queued one above.
    EXPECT_EQ(PopupManager::getGroupStack()->count(), 2u) << "opened on top";
    settle();
    ASSERT_NE(frontAs<RewardPopup>(), nullptr);
    frontAs<RewardPopup>()->hide();
    settle();
    // The popup underneath was covered, not closed, and comes back to the front.
    EXPECT_EQ(front(), question);
}

TEST_F(TopStatusBarTest, ALevelUpIsQueuedAndEnergyOrOtherProfilesRewardsShowNothing) {
    ConfirmPopup* question = ConfirmPopup::createWithType(CONFIRM_POPUP_TYPE_OK);
    question->show();
    settle();
    RewardObject* bonus = coins(100);
    post("PLAYER_LEVEL_UP_NOTIFICATION", bonus);
    // A level-up waits even behind an ordinary popup, where a plain reward would open on top.
    EXPECT_EQ(front(), question);
    EXPECT_EQ(PopupManager::getGroupStack()->count(), 1u);
    question->hide();
    settle();
    auto* levelup = frontAs<LevelupPopup>();
    ASSERT_NE(levelup, nullptr);
    // Compares the pointers: the popup must show the very object that was posted, not a copy.
    EXPECT_EQ(levelup->getRewardObject(), bonus);
    levelup->getOkButton()->activate();
    settle();

    RewardObject* energy = RewardObject::createWithID("myProfile");
    energy->setEnergy(1);
    // Below full, so there is room for the energy point; even then no reward popup may appear.
    profile()->setEnergy(3);
    post("REWARD_NOTIFICATION", energy);
    settle();
    EXPECT_EQ(front(), nullptr);

    // A reward for another profile is not the player's: nothing to show.
    RewardObject* elsewhere = coins(50);
    elsewhere->setTargetProfileID("otherProfile");
    post("REWARD_NOTIFICATION", elsewhere);
    settle();
    EXPECT_EQ(front(), nullptr);
    // Neither the 50 coins for the other profile nor the 100 of the level-up bonus were added: the
    // level-up notification shows its reward but does not credit it.
    EXPECT_EQ(profile()->getCoin(), 0);
}

TEST_F(TopStatusBarTest, ButtonsOpenTheStoreAndTheSettingsWhileEnabled) {
    qtest::ScopedStandIn store("IapPopup");
    qtest::ScopedStandIn settings("SettingPopup");
    // Both "+" buttons and both boxes lead to the store. Item 2 opens the settings and item 5
    // belongs to energy, so they are left out here.
    for (int index : {0, 1, 3, 4}) {
        SCOPED_TRACE("button " + std::to_string(index));
        button(index)->activate();
        settle();
        auto* opened = frontAs<qtest::StandInPopup>();
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(opened->getName(), "IapPopup");
        opened->hide();
        settle();
    }
    EXPECT_EQ(store.made, 4);
    button(2)->activate();
    settle();
    ASSERT_NE(frontAs<qtest::StandInPopup>(), nullptr);
    EXPECT_EQ(frontAs<qtest::StandInPopup>()->getName(), "SettingPopup");
    frontAs<qtest::StandInPopup>()->hide();
    settle();

    bar->setEnable(false);
    // With low energy the energy box would have a refill to offer, so its silence is due to the
    // disabled bar and not to full energy.
    profile()->setEnergy(1);
    for (int index = 0; index < 6; ++index) button(index)->activate();
    settle();
    EXPECT_EQ(front(), nullptr);
    EXPECT_EQ(store.made + settings.made, 5);
}

}  // namespace
