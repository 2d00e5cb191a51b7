/*
 * Plays a club floor against the player's profile: who is met, what a press costs and earns, and
 * what answering the invitation changes. Love and money are set before the floor opens, since love
 * decides whom it picks; the buttons are then pressed through buttonCallBack, and popups are
 * looked for once the scene has settled. Results are read both on the scene and in the profile,
 * which some tests also reload from the store. A test that opens a floor closes it before it ends.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "Classes/FemaleAvatar.h"
#include "Classes/GameDirector.h"
#include "Classes/MaleAvatar.h"
#include "Classes/Popup/NotEnoughPopup.h"
#include "Classes/Popup/PopupManager.h"
#include "Classes/Scene/ClubScene.h"
#include "engine/base/Array.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/ProgressTimer.h"
#include "tests/club/ClubFixture.h"

namespace {

// Floor 1 of the catalogue: cheers 500 coins for 5 %, flirt 5 gems for 20 %; boyfriends 1 to 3.
constexpr int kFloor = 1;
// Which of these is met can be random, so tests that need a known love value set it on all three.
const int kFloorBoyfriends[] = {1, 2, 3};

class ClubSceneTest : public ClubFixture {
protected:
    ClubScene* openFloor(int floor = kFloor) {
        ClubScene* club = ClubScene::create();
        EXPECT_NE(club, nullptr);
        // The floor is set after create and before the club joins the running scene, so its first
        // frame already belongs to that floor.
        EXPECT_TRUE(club->initWithFloorID(floor));
        scene->addChild(club);
        runFrames(1);
        return club;
    }
    // Writes the field directly and saves nothing.
    static void setLoveOfFloor(float love) {
        for (int id : kFloorBoyfriends) boyfriend(id)->lovePercentage = love;
    }
    // Leaves the floor the way a scene change does, before any curtain could replace the scene.
    void closeFloor() {
        scene->removeAllChildren();
        runFrames(1);
    }
};

// With 1 and 3 won, boyfriend 2 is the only candidate, so the seed must make no difference.
TEST_F(ClubSceneTest, FloorShowsABoyfriendOfItsTierNotYetWonWhenThereIsOne) {
    boyfriend(1)->lovePercentage = 100;
    boyfriend(3)->lovePercentage = 100;
    for (unsigned seed = 1; seed <= 8; ++seed) {
        // Seeding right before the pick makes the draw repeatable, and a failure names its seed.
        std::srand(seed);
        EXPECT_EQ(ClubScene::pickBoyfriend(kFloor)->getDBBoyfriend()->getBfID(), 2) << "seed " << seed;
    }
    // All won: any of them, and every one of them can come.
    setLoveOfFloor(100);
    // Collects the ids met over 40 seeds; comparing the whole set at the end shows that none of
    // the three is left out.
    std::set<int> met;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::srand(seed);
        BoyfriendObject* picked = ClubScene::pickBoyfriend(kFloor);
        ASSERT_NE(picked, nullptr);
        EXPECT_EQ(tierOf(picked->getDBBoyfriend()->getBfID()), kFloor);
        met.insert(picked->getDBBoyfriend()->getBfID());
    }
    EXPECT_EQ(met, (std::set<int>{1, 2, 3}));
    // A floor without boyfriends answers null instead of falling back on another tier.
    EXPECT_EQ(ClubScene::pickBoyfriend(9), nullptr);
}

// A flirt at 90 would give 110 and is held at 100; cheers at 94.5 gives 99.5 and is lifted to 100.
// A player one coin or one gem short keeps both money and love as they were, while exactly 5 gems
// are enough and leave 0.
TEST_F(ClubSceneTest, CheersAndFlirtsPayTheirPriceForLoveUpToFullAndNeverBeyond) {
    struct Case {
        const char* name;
        int button;
        int coins, gems;
        float loveBefore;
        int coinsAfter, gemsAfter;
        float loveAfter;
        bool shortfall;  // of the button's currency
        bool invitation;
    };
    const Case cases[] = {
        {"cheers", ClubScene::kCheersTag, 15000, 100, 0, 14500, 100, 5, false, false},
        {"flirt", ClubScene::kFlirtTag, 15000, 100, 0, 15000, 95, 20, false, false},
        {"cheers short of coins", ClubScene::kCheersTag, 499, 100, 30, 499, 100, 30, true, false},
        {"flirt short of gems", ClubScene::kFlirtTag, 15000, 4, 30, 15000, 4, 30, true, false},
        {"flirt past full", ClubScene::kFlirtTag, 15000, 100, 90, 15000, 95, 100, false, true},
        {"cheers to 99.5 counts as full", ClubScene::kCheersTag, 15000, 100, 94.5f, 14500, 100, 100, false, true},
        {"exactly the price", ClubScene::kFlirtTag, 15000, 5, 0, 15000, 0, 20, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        profile()->setCoin(c.coins);
        profile()->setGem(c.gems);
        // Set on all three, because any of them may be the one met.
        setLoveOfFloor(c.loveBefore);
        ClubScene* club = openFloor();
        BoyfriendObject* met = club->getBoyfriend();
        ASSERT_NE(met, nullptr);
        club->buttonCallBack(c.button == ClubScene::kCheersTag ? club->getCheersButton() : club->getFlirtButton());
        EXPECT_EQ(profile()->getCoin(), c.coinsAfter);
        EXPECT_EQ(profile()->getGem(), c.gemsAfter);
        EXPECT_FLOAT_EQ(met->lovePercentage, c.loveAfter);
        EXPECT_FLOAT_EQ(club->getLoveTimer()->getPercentage(), c.loveAfter);
        // The label holds the whole percent followed by a colon, so 5 reads "5:".
        EXPECT_EQ(club->getLoveLabel()->getString(), std::to_string(static_cast<int>(c.loveAfter)) + ":");
        // Money, love and labels change within the press itself and are checked above; the popups
        // are looked for only after settling.
        settle();
        auto* shortfall = frontAs<NotEnoughPopup>();
        EXPECT_EQ(shortfall != nullptr, c.shortfall);
        if (shortfall) {
            EXPECT_EQ(shortfall->getPopupType(),
                      c.button == ClubScene::kCheersTag ? NOT_ENOUGH_POPUP_TYPE_COIN : NOT_ENOUGH_POPUP_TYPE_GEM);
        }
        auto* invitation = frontAs<ConfirmPopup>();
        // The tag tells the invitation from other confirmations of the same class.
        EXPECT_EQ(invitation != nullptr && invitation->getTag() == ClubScene::kInviteConfirmTag, c.invitation);
        // The invitation only shows at full love, and the paid buttons go with it.
        EXPECT_EQ(club->getCheersButton()->isVisible(), !c.invitation);
        EXPECT_EQ(club->getFlirtButton()->isVisible(), !c.invitation);
        closeFloor();
    }
}

// The one met is at full love from the start, so the press goes straight to the invitation and the
// 500 coins stay.
TEST_F(ClubSceneTest, WhenEveryBoyfriendIsWonTheFirstPressInvitesWithoutCharging) {
    setLoveOfFloor(100);
    ClubScene* club = openFloor();
    EXPECT_EQ(club->getLoveLabel()->getString(), "100:");
    club->buttonCallBack(club->getCheersButton());
    settle();
    EXPECT_EQ(profile()->getCoin(), 15000);
    ASSERT_NE(frontAs<ConfirmPopup>(), nullptr);
    EXPECT_EQ(frontAs<ConfirmPopup>()->getTag(), ClubScene::kInviteConfirmTag);
    closeFloor();
}

TEST_F(ClubSceneTest, LoveIsSavedWithTheBoyfriendAndKeptForTheNextVisit) {
    ClubScene* club = openFloor();
    // The id is kept instead of the pointer, because relaunchProfile drops the profile and the
    // boyfriend has to be looked up in the new one.
    const int met = club->getBoyfriend()->getDBBoyfriend()->getBfID();
    club->buttonCallBack(club->getFlirtButton());
    club->buttonCallBack(club->getCheersButton());
    closeFloor();
    relaunchProfile();
    // One flirt and one cheers give 20 + 5. The test never saves by itself, so the value can only
    // come back if the club did.
    EXPECT_FLOAT_EQ(boyfriend(met)->lovePercentage, 25);
    EXPECT_EQ(profile()->getGem(), 95);
    EXPECT_EQ(profile()->getCoin(), 14500);
}

TEST_F(ClubSceneTest, AnsweringTheInvitationYesBringsHimHomeAndReplacesTheOneThere) {
    // Boyfriend 1 is at home already, with his second present counting.
    boyfriend(1)->lovePercentage = 100;
    boyfriend(1)->setCurrentPresentIndex(PRESENT_SECOND);
    profile()->setCurrentBFID(1);
    // Makes sure a count is running; otherwise finding it paused after the answer would prove
    // nothing.
    ASSERT_EQ(boyfriend(1)->presentStatus, PRESENT_STATUS_COUNTING);
    // At 90 one flirt fills his love, and as the other two are won, he is the one met.
    boyfriend(2)->lovePercentage = 90;
    boyfriend(3)->lovePercentage = 100;

    ClubScene* club = openFloor();
    // Compares pointers: the club works on the profile's own object, so love earned on the floor
    // is the profile's at once.
    ASSERT_EQ(club->getBoyfriend(), boyfriend(2));
    club->buttonCallBack(club->getFlirtButton());
    settle();
    answerFront(ConfirmPopup::kYesTag);
    EXPECT_EQ(profile()->getCurrentBFID(), 2);
    EXPECT_EQ(boyfriend(1)->presentStatus, PRESENT_STATUS_PAUSED);
    EXPECT_EQ(GameDirector::getInstance()->getCurrentSceneType(), SCENE_TYPE_HOME);
    // The change to the home scene has begun; it is redirected before the floor closes so that it
    // cannot replace the test's scene.
    leaveForNowhere();
    closeFloor();
    // Reloading shows that the new boyfriend was stored and not merely set in memory.
    relaunchProfile();
    EXPECT_EQ(profile()->getCurrentBFID(), 2);
}

// Only boyfriend 1 is not yet won, and 80 + 20 reaches exactly 100. Declining leaves nobody at
// home (-1), but love stays full, so the paid buttons do not return.
TEST_F(ClubSceneTest, AnsweringNoKeepsThePlayerOnTheFloorWithoutThePaidButtons) {
    boyfriend(1)->lovePercentage = 80;
    boyfriend(2)->lovePercentage = 100;
    boyfriend(3)->lovePercentage = 100;
    ClubScene* club = openFloor();
    club->buttonCallBack(club->getFlirtButton());
    settle();
    answerFront(ConfirmPopup::kNoTag);
    EXPECT_EQ(profile()->getCurrentBFID(), -1);
    EXPECT_EQ(PopupManager::getFront(), nullptr);
    EXPECT_FALSE(club->getCheersButton()->isVisible());
    EXPECT_FALSE(club->getFlirtButton()->isVisible());
    closeFloor();
}

TEST_F(ClubSceneTest, FloorWithoutBoyfriendsOffersNothingToPayFor) {
    ClubScene* club = openFloor(9);
    EXPECT_EQ(club->getBoyfriend(), nullptr);
    EXPECT_FALSE(club->getCheersButton()->isVisible());
    // The callback is called although the button is hidden, which shows that it copes with a
    // missing boyfriend itself and does not rely on visibility.
    club->buttonCallBack(club->getCheersButton());
    EXPECT_EQ(profile()->getCoin(), 15000);
    closeFloor();
}

TEST_F(ClubSceneTest, FlirtingPlaysBothAvatarsAndTheyReturnToIdleASecondLater) {
    ClubScene* club = openFloor();
    ASSERT_NE(club->getAvatar(), nullptr);
    ASSERT_NE(club->getBfAvatar(), nullptr);
    club->buttonCallBack(club->getCheersButton());
    // The two avatars number their states separately: the press gives 4 and 3, the first idle
    // poses are 1 and 0.
    EXPECT_EQ(club->getAvatar()->getAnimationState(), 4);
    EXPECT_EQ(club->getBfAvatar()->getAnimationState(), 3);
    runFrames(70);
    // Back in the idle loop: each played its first idle pose again.
    EXPECT_EQ(club->getAvatar()->getAnimationState(), 1);
    EXPECT_EQ(club->getBfAvatar()->getAnimationState(), 0);
    closeFloor();
}

}  // namespace
