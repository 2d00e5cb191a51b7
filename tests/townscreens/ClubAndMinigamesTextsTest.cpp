// The club, the wardrobe and the three minigames in every language: the floors (open, locked and
// coming), a floor's boyfriend with the shortfalls and the invitation his love can end in, the
// try-on room, and the minigames' text buttons on their scenery, all reached through the
// screens' own buttons.
#include <gtest/gtest.h>

#include "Classes/Object/BoyfriendObject.h"
#include "Classes/PlayerProfile.h"
#include "Classes/Scene/CardGameScene.h"
#include "Classes/Scene/ClosetLayer.h"
#include "Classes/Scene/ClubFloorScene.h"
#include "Classes/Scene/ClubScene.h"
#include "Classes/Scene/LuckyDrawLayer.h"
#include "Classes/Scene/LuckyDrawScene.h"
#include "Classes/Scene/RunwayScene.h"
#include "Classes/Scene/WardrobeScene.h"
#include "engine/ui/MenuItemSprite.h"
#include "tests/support/ScreenTextsTest.h"

using namespace qe;

namespace {

class ClubAndMinigamesTextsTest : public qtest::ScreenTextsTest {
protected:
    ClubAndMinigamesTextsTest() : ScreenTextsTest("club_and_minigames_texts") {}

    static PlayerProfile* profile() { return PlayerProfile::shareInstance(); }
    ClubFloorScene* floors() { return addScreen(ClubFloorScene::create()); }
    // Returns null when creation fails; a failed init is reported but the screen is still added.
    ClubScene* floor(int floorID) {
        ClubScene* club = ClubScene::create();
        EXPECT_NE(club, nullptr);
        if (!club) return nullptr;
        // The floor is set up in a step separate from create(), and before the screen joins the
        // scene.
        EXPECT_TRUE(club->initWithFloorID(floorID));
        return addScreen(club);
    }
};

TEST_P(ClubAndMinigamesTextsTest, EveryClubAndMinigameTextFitsItsPanelAndReads) {
    // Each lambda only brings its screen to the wanted state; checkScreens does the checking
    // afterwards. The names become PNG file names, so they must differ. Changes such as an emptied
    // purse do not carry over, since every entry starts with a new player.
    checkScreens({
        {"club_floors", [&] { floors(); }},
        {"club_floor_locked",
         [&] {
             ClubFloorScene* chooser = floors();
             chooser->buttonCallBack(chooser->getFloorButton(2));
         }},
        {"club_floor_coming",
         [&] {
             ClubFloorScene* chooser = floors();
             // One past the last open floor, so the case follows the constant when more floors
             // open.
             chooser->buttonCallBack(chooser->getFloorButton(ClubFloorScene::kLastOpenFloor + 1));
         }},
        {"club", [&] { floor(1); }},
        {"club_coin_shortfall",
         [&] {
             ClubScene* club = floor(1);
             // The coins go after the club is built and before the press, so the cheers button is
             // what meets the empty purse.
             profile()->setCoin(0);
             club->buttonCallBack(club->getCheersButton());
         }},
        {"club_gem_shortfall",
         [&] {
             ClubScene* club = floor(1);
             profile()->setGem(0);
             club->buttonCallBack(club->getFlirtButton());
         }},
        {"club_invitation",
         [&] {
             ClubScene* club = floor(1);
             // Starting at 99, one point short of 100, lets a single flirt bring the invitation
             // instead of a long run of presses.
             club->getBoyfriend()->lovePercentage = 99;
             club->buttonCallBack(club->getFlirtButton());
         }},
        {"wardrobe", [&] { addScreen(WardrobeScene::create())->getClosetLayer()->chooseItem(0); }},
        {"lucky_draw",
         [&] {
             LuckyDrawScene* draw = addScreen(LuckyDrawScene::create());
             // Pressed on the first reel directly, with no frames run here before the texts are
             // checked.
             draw->getReel(0)->scrollPressed();
         }},
        {"card_game", [&] { addScreen(CardGameScene::create()); }},
        {"runway", [&] { addScreen(RunwayScene::create()); }},
        {"runway_started",
         [&] {
             addScreen(RunwayScene::create())->startPressed();
             // Sixty frames after the start press, the check sees the show under way and not its
             // opening frame.
             runFrames(60);
         }},
    });
}

// The one test body runs once per entry of kStringsLanguages, ten times in all, and a failure
// names its language at the end of the test name, as in "/zhHant".
INSTANTIATE_TEST_SUITE_P(EveryLanguage, ClubAndMinigamesTextsTest, ::testing::ValuesIn(qtest::kStringsLanguages),
                         qtest::languageTestName);

}  // namespace
