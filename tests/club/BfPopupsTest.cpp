/*
 * Plays the boyfriend list and the gift popup against a real profile and a clock the tests can
 * move. Inviting a boyfriend makes his first present available at once; collecting it starts a
 * two-hour wait for the second, and collecting that starts a twelve-hour wait for the third. Gems
 * can buy out a wait, during which the countdown is paused for the question. Popups are opened by
 * name and given time to settle before they are used, and relaunching the profile shows which
 * changes were stored.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Classes/CustomNodes/TableViewExtend.h"
#include "Classes/Item/AvatarItem.h"
#include "Classes/Object/RewardObject.h"
#include "Classes/PlayerNotifications.h"
#include "Classes/Popup/BfGiftPopup.h"
#include "Classes/Popup/BfListPopop.h"
#include "Classes/Popup/NotEnoughPopup.h"
#include "Classes/Popup/PopupFactory.h"
#include "Classes/Popup/PopupManager.h"
#include "Classes/UI/BfListCell.h"
#include "engine/base/Array.h"
#include "engine/base/NotificationCenter.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/ProgressTimer.h"
#include "tests/club/ClubFixture.h"
#include "tests/support/NodeTap.h"

namespace {

class BfPopupsTest : public ClubFixture {
protected:
    // The notification centre outlives the test, while the observers capture references into this
    // fixture. They are removed first, so nothing posted during the base teardown or a later test
    // reaches them.
    void TearDown() override {
        qe::NotificationCenter::getInstance()->removeAllObservers(&listener_);
        ClubFixture::TearDown();
    }
    // Opens a popup the way the home does: by its registered name.
    template <class T>
    T* open(const char* name) {
        // The cast checks both that the name is registered and that it yields the expected class.
        // On failure the name is printed and null returned, because ASSERT cannot be used in a
        // function with a return value.
        auto* popup = dynamic_cast<T*>(PopupFactory::create(name));
        EXPECT_NE(popup, nullptr) << name;
        if (!popup) return nullptr;
        popup->show();
        settle();
        return popup;
    }
    // Boyfriend `id` won at the club and invited home.
    static void inviteHome(int id) {
        // 100 is the lowest love value that allows an invitation. The id is set directly on the
        // profile, so the list popup plays no part.
        boyfriend(id)->lovePercentage = 100;
        profile()->setCurrentBFID(id);
    }
    // Counts the postings of a notification (the objects may be gone by the time a test looks).
    int& count(const char* name) {
        // A std::map keeps references to its values valid when other keys are added, so the
        // observer and the caller go on sharing this counter, which starts at 0.
        int& posted = posted_[name];
        qe::NotificationCenter::getInstance()->addObserver(
            &listener_, [&posted](qe::Ref*) { ++posted; }, name);
        return posted;
    }
    // The item ids of the rewards posted, in order (empty for a reward without an avatar item).
    std::vector<std::string>& recordRewardItems() {
        qe::NotificationCenter::getInstance()->addObserver(
            &listener_,
            [this](qe::Ref* object) {
                auto* reward = qe::as<RewardObject>(object);
                auto* item = reward ? qe::as<AvatarItem>(reward->getItem()) : nullptr;
                // A reward of another kind still adds an entry, so the length and order of the
                // list cover every reward posted.
                rewardItems_.push_back(item ? item->getItemID() : std::string());
            },
            "REWARD_NOTIFICATION");
        return rewardItems_;
    }
    static int owned(const std::string& itemID) {
        int count = 0;
        // Counts copies and not mere presence, so a present handed out twice shows up as 2.
        for (qe::Ref* object : *profile()->getOwnAvatarItems())
            if (auto* item = qe::as<AvatarItem>(object)) count += item->getItemID() == itemID;
        return count;
    }
    // Looks at the label of index 0 at every stage, also when the second or third present is the
    // one to collect.
    static bool collectShown(BfGiftPopup* gifts) { return gifts->getCollectLabel(0)->isVisible(); }
    void receive(BfGiftPopup* gifts) {
        // Calls the handler directly, which bypasses the button's enabled state; a press on the
        // grey button therefore still has to be refused by the popup. The frame after it lets the
        // labels catch up.
        gifts->buttonPressed(gifts->getReceiveButton());
        runFrames(1);
    }

    // An engine object that serves purely as the observer's identity, so that TearDown can remove
    // all of the test's observers at once.
    class Listener : public qe::Ref {};
    Listener listener_;
    std::map<std::string, int> posted_;
    std::vector<std::string> rewardItems_;
};

TEST_F(BfPopupsTest, ListHasARowPerCatalogueBoyfriendShowingWhetherHeCanBeInvited) {
    // Three states side by side: not yet won, won but not at home, and at home. Ids start at 1 and
    // rows at 0, so boyfriend 1 is row 0.
    boyfriend(1)->lovePercentage = 50;
    boyfriend(2)->lovePercentage = 100;
    inviteHome(3);
    auto* list = open<BfListPopop>("BfListPopop");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->numberOfCellsInTableView(list->getTable()), profile()->getBfObjectArray()->count());

    struct Row {
        int index;
        const char* name;
        bool inviteShown, inviteEnabled, leaveShown;
        float firstPresent;
    };
    // The first present's timer is full for everyone already won and empty for Ethan at 50. In the
    // row of the boyfriend at home the invite button is hidden but stays enabled, so its colour is
    // white.
    const Row rows[] = {
        {0, "Ethan", true, false, false, 0},
        {1, "Lucas", true, true, false, 100},
        {2, "Noah", false, true, true, 100},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto* cell = dynamic_cast<BfListCell*>(list->getTable()->cellAtIndex(r.index));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->getNameLabel()->getString(), r.name);
        EXPECT_EQ(cell->getInviteButton()->isVisible(), r.inviteShown);
        EXPECT_EQ(cell->getInviteButton()->isEnabled(), r.inviteEnabled);
        EXPECT_EQ(cell->getInviteButton()->getColor(),
                  r.inviteEnabled ? qe::Color3B(255, 255, 255) : qe::Color3B(166, 166, 166));
        EXPECT_EQ(cell->getLeaveButton()->isVisible(), r.leaveShown);
        EXPECT_FLOAT_EQ(cell->getPresentTimer(0)->getPercentage(), r.firstPresent);
        // Nobody has collected a first present yet, so the second timer is empty in every row.
        EXPECT_FLOAT_EQ(cell->getPresentTimer(1)->getPercentage(), 0);
    }
}

TEST_F(BfPopupsTest, InvitingFromTheListClosesItAndTheLeaveButtonSendsHimAway) {
    // Someone is already at home, so the invitation has to replace him and pause his present as
    // well as bring in the new one.
    inviteHome(1);
    boyfriend(2)->lovePercentage = 100;
    int& invited = count(BFLISTCELL_INVITE_NOTIFICATION);
    auto* list = open<BfListPopop>("BfListPopop");
    ASSERT_NE(list, nullptr);
    // A real touch: the row's buttons answer above the popup's touch-absorbing layer.
    testsupport::tapNode(dynamic_cast<BfListCell*>(list->getTable()->cellAtIndex(1))->getInviteButton());
    EXPECT_EQ(profile()->getCurrentBFID(), 2);
    EXPECT_EQ(boyfriend(1)->presentStatus, PRESENT_STATUS_PAUSED);
    EXPECT_EQ(invited, 1);
    settle();
    // Checked after settling, because the closing popup needs some frames before it is gone.
    EXPECT_EQ(PopupManager::getFront(), nullptr);

    list = open<BfListPopop>("BfListPopop");
    testsupport::tapNode(dynamic_cast<BfListCell*>(list->getTable()->cellAtIndex(1))->getLeaveButton());
    EXPECT_EQ(profile()->getCurrentBFID(), -1);
    // Sending him away posts the same notification as inviting, so the count goes from 1 to 2.
    EXPECT_EQ(invited, 2);
    settle();
    relaunchProfile();
    // -1 means nobody is at home; it must survive the relaunch too and not only hold in memory.
    EXPECT_EQ(profile()->getCurrentBFID(), -1);
}

TEST_F(BfPopupsTest, ABoyfriendNotYetWonCannotBeInvitedEvenByAStrayPress) {
    // One below the required 100, the highest value that must still be refused.
    boyfriend(1)->lovePercentage = 99;
    auto* list = open<BfListPopop>("BfListPopop");
    auto* cell = dynamic_cast<BfListCell*>(list->getTable()->cellAtIndex(0));
    // The handler is called directly because a touch would not get past the disabled button. The
    // list must also stay open.
    cell->buttonPressed(cell->getInviteButton());
    EXPECT_EQ(profile()->getCurrentBFID(), -1);
    EXPECT_NE(PopupManager::getFront(), nullptr);
}

TEST_F(BfPopupsTest, GiftsWithoutABoyfriendAtHomeOnlySayHowToGetOne) {
    auto* gifts = open<BfGiftPopup>("BfGiftPopup");
    ASSERT_NE(gifts, nullptr);
    EXPECT_EQ(gifts->getBfObject(), nullptr);
    EXPECT_FALSE(gifts->getReceiveButton()->isVisible());
    EXPECT_NE(qtest::findNodeShowing(gifts, "Invite a boyfriend home and he will bring you presents!"), nullptr);
}

TEST_F(BfPopupsTest, PresentsComeInOrderTheLaterOnesExactlyWhenTheirTimersEnd) {
    inviteHome(1);  // first present necklace_13, then 800 coins, then head_accessories_19
    std::vector<std::string>& rewards = recordRewardItems();
    auto* gifts = open<BfGiftPopup>("BfGiftPopup");
    ASSERT_NE(gifts, nullptr);
    EXPECT_TRUE(collectShown(gifts));
    // The marker's position tells which slot is current: x moves from 77 to 156 after the first
    // present while y stays at 218.
    EXPECT_EQ(gifts->getGiftMarker()->getPosition(), qe::Vec2(77, 218));

    receive(gifts);
    EXPECT_EQ(owned("necklace_13"), 1);
    EXPECT_EQ(profile()->getGem(), 100);
    EXPECT_EQ(rewards, (std::vector<std::string>{"necklace_13"}));
    EXPECT_EQ(boyfriend(1)->getCurrentPresentIndex(), PRESENT_SECOND);
    EXPECT_NE(gifts->getReceivedIcon(0), nullptr);
    EXPECT_EQ(gifts->getGiftMarker()->getPosition(), qe::Vec2(156, 218));

    // The second wait lasts 7200 seconds: after 7199 one second is left and the present is still
    // closed, and the next second opens it.
    later(7199);
    EXPECT_EQ(gifts->getTimeLabel()->getString(), "00:00:01");
    EXPECT_FALSE(collectShown(gifts));
    later(1);
    runFrames(1);
    EXPECT_TRUE(collectShown(gifts));
    EXPECT_EQ(gifts->getTimeLabel()->getString(), "00:00:00");
    // Once the present is ready, nothing is left to buy out and the price drops to 0.
    EXPECT_EQ(gifts->getPriceLabel()->getString(), "0");

    const int coins = profile()->getCoin();
    receive(gifts);
    EXPECT_EQ(profile()->getCoin(), coins + 800);
    EXPECT_EQ(boyfriend(1)->getCurrentPresentIndex(), PRESENT_THIRD);
    // The third wait, 43200 seconds or twelve hours, starts when the second present is collected
    // and not when it became ready.
    EXPECT_EQ(boyfriend(1)->getRemainTime(), 43200);
    later(43199);
    EXPECT_FALSE(collectShown(gifts));
    later(1);
    runFrames(1);
    receive(gifts);
    EXPECT_EQ(owned("head_accessories_19"), 1);

    // All three received: the slots show them and the button is grey and does nothing.
    EXPECT_EQ(boyfriend(1)->getCurrentPresentIndex(), PRESENT_ALL_RECEIVED);
    for (int slot = 0; slot < BfGiftPopup::kSlotCount; ++slot) EXPECT_NE(gifts->getReceivedIcon(slot), nullptr) << slot;
    EXPECT_FALSE(gifts->getReceiveButton()->isEnabled());
    EXPECT_EQ(gifts->getReceiveButton()->getColor(), qe::Color3B(166, 166, 166));
    EXPECT_FALSE(gifts->getGiftMarker()->isVisible());
    receive(gifts);
    // The coins come as a currency item, which is not an avatar item.
    EXPECT_EQ(rewards, (std::vector<std::string>{"necklace_13", "", "head_accessories_19"}));
    EXPECT_EQ(profile()->getGem(), 100);
}

TEST_F(BfPopupsTest, ACollectedPresentIsSavedWithTheNextStepAndCannotBeCollectedAgain) {
    inviteHome(1);
    auto* gifts = open<BfGiftPopup>("BfGiftPopup");
    receive(gifts);
    // No save is requested here, so whatever the relaunch finds must have been stored by
    // collecting the present.
    relaunchProfile();
    EXPECT_EQ(boyfriend(1)->getCurrentPresentIndex(), PRESENT_SECOND);
    EXPECT_EQ(owned("necklace_13"), 1);
    EXPECT_EQ(boyfriend(1)->presentStatus, PRESENT_STATUS_COUNTING);
    // Pressing again while the second one counts asks for gems; it gives nothing by itself.
    receive(gifts);
    EXPECT_EQ(owned("necklace_13"), 1);
}

TEST_F(BfPopupsTest, SecondPresentIsReadyAfterARelaunchWithTheClockMovedOn) {
    inviteHome(2);  // second present: 800 coins
    auto* gifts = open<BfGiftPopup>("BfGiftPopup");
    receive(gifts);
    gifts->hide();
    settle();

    // The game is closed for two hours; the next launch finds the present ready.
    relaunchProfile();
    // The clock moves by the full wait of 7200 seconds with the popup closed; a single frame
    // afterwards is enough to turn the present ready.
    qe::Clock::advance(7200);
    runFrames(1);
    EXPECT_EQ(boyfriend(2)->presentStatus, PRESENT_STATUS_READY);
    gifts = open<BfGiftPopup>("BfGiftPopup");
    EXPECT_TRUE(collectShown(gifts));
    const int coins = profile()->getCoin();
    receive(gifts);
    // Collected after the wait ran out, so the 800 coins cost no gems.
    EXPECT_EQ(profile()->getCoin(), coins + 800);
    EXPECT_EQ(profile()->getGem(), 100);
    relaunchProfile();
    EXPECT_EQ(boyfriend(2)->getCurrentPresentIndex(), PRESENT_THIRD);
    EXPECT_EQ(profile()->getCoin(), coins + 800);
}

TEST_F(BfPopupsTest, PayingGemsForACountingPresentAsksFirstAndFreezesItMeanwhile) {
    struct Case {
        const char* name;
        int answer;
        int gemsAfter;
        BoyfriendPresentIndex indexAfter;
    };
    // Half of the two-hour wait is left when the button is pressed, which costs 20 of the 100
    // starting gems.
    const Case cases[] = {
        {"yes pays 20 gems for an hour left", ConfirmPopup::kYesTag, 80, PRESENT_THIRD},
        {"no pays nothing", ConfirmPopup::kNoTag, 100, PRESENT_SECOND},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a new profile, otherwise the gems and present index of the first
        // case would carry over into the second.
        PlayerProfile::purgeInstance();
        profile()->newProfile();
        inviteHome(1);
        auto* gifts = open<BfGiftPopup>("BfGiftPopup");
        receive(gifts);
        later(3600);
        runFrames(1);
        EXPECT_EQ(gifts->getPriceLabel()->getString(), "-20");
        EXPECT_EQ(gifts->getTimeLabel()->getString(), "01:00:00");
        receive(gifts);
        settle();
        ASSERT_NE(frontAs<ConfirmPopup>(), nullptr);
        EXPECT_TRUE(boyfriend(1)->getPause());
        // The present cannot turn ready (and free) while the player decides.
        later(4000);
        EXPECT_EQ(boyfriend(1)->presentStatus, PRESENT_STATUS_COUNTING);
        const int coins = profile()->getCoin();
        answerFront(c.answer);
        EXPECT_FALSE(boyfriend(1)->getPause());
        EXPECT_EQ(profile()->getGem(), c.gemsAfter);
        EXPECT_EQ(boyfriend(1)->getCurrentPresentIndex(), c.indexAfter);
        // The 800 coins of the second present arrive only with Yes.
        EXPECT_EQ(profile()->getCoin(), coins + (c.indexAfter == PRESENT_THIRD ? 800 : 0));
        if (c.indexAfter == PRESENT_THIRD) {
            // The third wait starts at its full length; the time spent on the question is not
            // taken off it.
            EXPECT_EQ(boyfriend(1)->getRemainTime(), 43200);
        }
        // Said no, the time that passed still counts: the present is ready on the next frame.
        if (c.indexAfter == PRESENT_SECOND) {
            // 3600 + 4000 = 7600 seconds have passed since the first present, more than the 7200
            // needed, so lifting the pause makes it ready.
            EXPECT_EQ(boyfriend(1)->presentStatus, PRESENT_STATUS_READY);
        }
        gifts->hide();
        settle();
        profile()->setCurrentBFID(-1);
    }
}

TEST_F(BfPopupsTest, TooFewGemsForAnEarlyPresentOpenTheShortfallInsideTheGiftsAndChangeNothing) {
    inviteHome(1);
    auto* gifts = open<BfGiftPopup>("BfGiftPopup");
    receive(gifts);
    // With the full two hours left the price is 40, so 39 is one gem short.
    profile()->setGem(39);
    runFrames(1);
    EXPECT_EQ(gifts->getPriceLabel()->getString(), "-40");
    receive(gifts);
    settle();
    // The shortfall comes up right after the press, without a question to confirm first.
    auto* shortfall = frontAs<NotEnoughPopup>();
    ASSERT_NE(shortfall, nullptr);
    EXPECT_EQ(shortfall->getPopupType(), NOT_ENOUGH_POPUP_TYPE_GEM);
    EXPECT_TRUE(shortfall->getIsInternal());
    EXPECT_EQ(profile()->getGem(), 39);
    EXPECT_EQ(boyfriend(1)->getCurrentPresentIndex(), PRESENT_SECOND);
    // The countdown must not stay paused after a refused payment, or the present would stop coming
    // closer.
    EXPECT_FALSE(boyfriend(1)->getPause());
}

}  // namespace
