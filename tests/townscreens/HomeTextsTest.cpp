// The home in every language: the room with the name as long and as wide as it can be typed, the
// closet, the refill it asks for, and the boyfriends' list and presents in each of their states,
// opened with the home's own buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Classes/CustomNodes/TableViewExtend.h"
#include "Classes/Object/BoyfriendObject.h"
#include "Classes/PlayerProfile.h"
#include "Classes/Popup/BfGiftPopup.h"
#include "Classes/Popup/BfListPopop.h"
#include "Classes/Popup/ConfirmPopup.h"
#include "Classes/Scene/HomeScene.h"
#include "engine/base/Array.h"
#include "engine/base/Clock.h"
#include "engine/ui/IMEDispatcher.h"
#include "engine/ui/MenuItemSprite.h"
#include "tests/support/ScreenTextsTest.h"

using namespace qe;

namespace {

class HomeTextsTest : public qtest::ScreenTextsTest {
protected:
    HomeTextsTest() : ScreenTextsTest("home_texts") {}

    static PlayerProfile* profile() { return PlayerProfile::shareInstance(); }
    static BoyfriendObject* boyfriend(int bfID) { return profile()->getBoyfriendObjectByID(bfID); }
    HomeScene* home() { return addScreen(HomeScene::create()); }
    // The home with boyfriend `bfID` won at the club and invited.
    HomeScene* homeWith(int bfID) {
        boyfriend(bfID)->lovePercentage = 100;
        profile()->setCurrentBFID(bfID);
        return home();
    }
    BfGiftPopup* gifts(HomeScene* room) {
        room->giftPressed(nullptr);
        settle();
        return frontAs<BfGiftPopup>();
    }
    // The list scrolled so that row `first` is at its top.
    static void listFrom(BfListPopop* list, int first) {
        TableViewExtend* table = list->getTable();
        table->setContentOffset(Vec2(0, std::min(table->maxContainerOffset().y,
                                                 table->minContainerOffset().y + BfListPopop::kRowHeight * first)));
    }
    BfListPopop* boyfriendList() {
        boyfriend(1)->lovePercentage = 50;
        boyfriend(2)->lovePercentage = 100;
        boyfriend(3)->lovePercentage = 100;
        HomeScene* room = homeWith(3);
        room->bfPressed(nullptr);
        settle();
        return frontAs<BfListPopop>();
    }
    void later(int seconds) {
        Clock::advance(seconds);
        runFrames(1);
    }
    // Collects the ready present and closes the reward it shows.
    void collect(BfGiftPopup* presents) {
        presents->buttonPressed(presents->getReceiveButton());
        settle();
        while (front() && front() != presents) {
            front()->hide();
            settle();
        }
    }
    // The presents with the first one collected and the second counting down.
    BfGiftPopup* secondCounting() {
        BfGiftPopup* presents = gifts(homeWith(1));
        EXPECT_NE(presents, nullptr);
        if (!presents) return nullptr;
        collect(presents);
        later(1);
        return presents;
    }
};

TEST_P(HomeTextsTest, EveryHomeTextFitsItsPanelAndReads) {
    const std::vector<Screen> screens = {
        {"home", [&] { home(); }},
        // Ten of the widest letter the name takes, typed as the player types them.
        {"home_longest_name",
         [&] {
             HomeScene* room = home();
             room->nameChangePressed(nullptr);
             IMEDispatcher::getInstance().insertText("WWWWWWWWWWWW");
             IMEDispatcher::getInstance().insertText("\n");
             EXPECT_EQ(room->getNameField()->getString(), "WWWWWWWWWW");
         }},
        {"home_closet", [&] { home()->closetPressed(nullptr); }},
        {"home_closet_refill",
         [&] {
             HomeScene* room = home();
             room->closetPressed(nullptr);
             profile()->setEnergy(0);
             room->closetConfirmPressed(nullptr);
         }},
        {"gifts_without_boyfriend", [&] { gifts(home()); }},
        {"gifts_first_ready", [&] { gifts(homeWith(1)); }},
        {"gifts_first_collected",
         [&] {
             BfGiftPopup* presents = gifts(homeWith(1));
             ASSERT_NE(presents, nullptr);
             presents->buttonPressed(presents->getReceiveButton());
         }},
        {"gifts_second_counting", [&] { secondCounting(); }},
        {"gifts_skip_question",
         [&] {
             if (BfGiftPopup* presents = secondCounting()) presents->buttonPressed(presents->getReceiveButton());
         }},
        {"gifts_skip_shortfall",
         [&] {
             BfGiftPopup* presents = secondCounting();
             profile()->setGem(0);
             if (presents) presents->buttonPressed(presents->getReceiveButton());
         }},
        {"gifts_all_received",
         [&] {
             BoyfriendObject* bf = boyfriend(1);
             HomeScene* room = homeWith(1);
             BfGiftPopup* presents = gifts(room);
             ASSERT_NE(presents, nullptr);
             for (int present = 0; present < BfGiftPopup::kSlotCount; ++present) {
                 later(bf->getRemainTime());
                 runFrames(1);
                 collect(presents);
             }
             EXPECT_EQ(bf->getCurrentPresentIndex(), PRESENT_ALL_RECEIVED);
         }},
    };
    checkScreens(screens);
    // Every boyfriend's row (one not yet won, two won, one of them at home), three rows at a time,
    // in one list scrolled.
    newPlayer();
    BfListPopop* list = boyfriendList();
    ASSERT_NE(list, nullptr);
    const int rows = static_cast<int>(profile()->getBfObjectArray()->count());
    for (int first = 0; first < rows; first += 3) {
        SCOPED_TRACE(first);
        listFrom(list, first);
        checkScreen("boyfriends_from_" + std::to_string(first));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, HomeTextsTest, ::testing::ValuesIn(qtest::kStringsLanguages),
                         qtest::languageTestName);

}  // namespace
