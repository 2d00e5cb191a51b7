/*
 * Drives the club's floor chooser, and the street door that leads to it, by calling their button
 * callbacks directly and reading back labels, tints and the director's state. Each test puts a
 * chooser or a street under the fixture's running scene, and the looping ones clear that scene
 * before the next case. The director's floor and scene type, the language and the all-screens
 * setting outlive a single case, so the tests set them first or put them back at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Classes/CustomNodes/CustomScrollView.h"
#include "Classes/GameDirector.h"
#include "Classes/GameSettings.h"
#include "Classes/Popup/ConfirmPopup.h"
#include "Classes/Scene/ClubFloorScene.h"
#include "Classes/Scene/MainStreetScene.h"
#include "Localization/LocalizedString.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/MenuItem.h"
#include "tests/club/ClubFixture.h"

namespace {

class ClubFloorSceneTest : public ClubFixture {
protected:
    // The running scene owns the chooser, so the pointer is good until the scene's children are
    // removed. EXPECT is used because gtest's ASSERT cannot stand in a function that returns a
    // value.
    ClubFloorScene* openChooser() {
        ClubFloorScene* chooser = ClubFloorScene::create();
        EXPECT_NE(chooser, nullptr);
        scene->addChild(chooser);
        runFrames(1);
        return chooser;
    }
};

// Level 9 on floor 2 shows the lock, the dark preview and the level text; level 10 shows none of
// them. Floors 3 and 4 count as not locked, yet entering them changes nothing.
TEST_F(ClubFloorSceneTest, FloorsLockBelowTheirLevelAndOnlyOpenOnesCanBeEntered) {
    struct Case {
        int level;
        int floor;
        const char* preview;
        bool locked;
        const char* levelText;
        bool enters;
    };
    // Floor 2 needs level 10 in the catalogue; floors 3 and 4 are still to come.
    const Case cases[] = {
        {1, 1, "club/bf_f1.png", false, "", true},         {9, 2, "club/bf_f2.png", true, "LV: 10", false},
        {10, 2, "club/bf_f2.png", false, "", true},        {50, 3, "club/coming_tier.png", false, "", false},
        {50, 4, "club/coming_tier.png", false, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", floor " << c.floor);
        profile()->setLevel(c.level);
        // No case uses floor 0, so an id still at 0 after the enter press means the entry was
        // refused.
        GameDirector::getInstance()->setClubFloorID(0);
        leaveForNowhere();
        ClubFloorScene* chooser = openChooser();
        chooser->buttonCallBack(chooser->getFloorButton(c.floor));
        EXPECT_EQ(chooser->getSelectedFloor(), c.floor);
        EXPECT_NE(chooser->getPreview()->getImageFile().find(c.preview), std::string::npos)
            << chooser->getPreview()->getImageFile();
        const qe::Color3B tint = chooser->getPreview()->getColor();
        // Comparing the two truth values checks both directions: a locked floor must have the dark
        // tint and an open one must not.
        EXPECT_EQ(tint == qe::Color3B(40, 40, 40), c.locked);
        EXPECT_EQ(chooser->getLockIcon()->isVisible(), c.locked);
        EXPECT_EQ(chooser->getLevelLabel()->isVisible(), c.locked);
        if (c.locked) {
            EXPECT_EQ(chooser->getLevelLabel()->getString(), c.levelText);
        }

        chooser->buttonCallBack(chooser->getEnterButton());
        EXPECT_EQ(GameDirector::getInstance()->getClubFloorID(), c.enters ? c.floor : 0);
        EXPECT_EQ(GameDirector::getInstance()->getCurrentSceneType(), c.enters ? SCENE_TYPE_CLUB : kNowhere);
        // An entered floor has started a scene change, which is turned to kNowhere before the
        // children go, so the running scene survives for the next case.
        leaveForNowhere();
        scene->removeAllChildren();
        settle();
    }
}

TEST_F(ClubFloorSceneTest, ChooserOpensOnTheFirstFloorAndReachingItsLevelUnlocksTheSecond) {
    profile()->setLevel(9);
    ClubFloorScene* chooser = openChooser();
    EXPECT_EQ(chooser->getSelectedFloor(), 1);
    EXPECT_FALSE(chooser->getLockIcon()->isVisible());
    chooser->buttonCallBack(chooser->getFloorButton(2));
    EXPECT_TRUE(chooser->getLockIcon()->isVisible());
    profile()->setLevel(10);
    // The chooser stays open while the level changes; this call reads the level again for the
    // floor already selected, without another press.
    chooser->checkLevelLock();
    EXPECT_FALSE(chooser->getLockIcon()->isVisible());
    EXPECT_EQ(chooser->getPreview()->getColor(), qe::Color3B(255, 255, 255));
}

TEST_F(ClubFloorSceneTest, ComingSoonFitsTheFloorButtonInEveryLanguageWithoutCuttingAWord) {
    const char* const languages[] = {"en", "de", "es", "fr", "it", "pt", "ja", "ko", "zh-Hans", "zh-Hant"};
    for (const char* code : languages) {
        SCOPED_TRACE(code);
        // The language is loaded before the chooser is created, because its labels take their text
        // while it is built.
        Preload_LocalizedString(code);
        ClubFloorScene* chooser = openChooser();
        const std::string text = LocalizedString("club_coming_soon_text");
        qe::Node* label = qtest::findNodeShowing(chooser->getFloorButton(3), text);
        ASSERT_NE(label, nullptr) << text;
        // The floor button is 56 points wide; its rounded left end and the lock at its right end
        // leave 42 for the text.
        EXPECT_LE(label->getContentSize().width * label->getScaleX(), 42.01f) << text;
        // Shrinking alone could meet the width limit, so the scale has a lower bound too: a label
        // 60 points wide fits at 0.7, while one of 90 would need about 0.47 and fail.
        EXPECT_GT(label->getScaleX(), 0.5f) << text;
        // No word is wider than the lines it is laid out on, so none is cut in two.
        size_t start = 0;
        // When no space is left, find gives npos and min turns it into the text's length, so the
        // last word is measured and the loop ends. A text without spaces is measured whole, as one
        // word.
        while (start < text.size()) {
            size_t end = std::min(text.find(' ', start), text.size());
            const std::string word = text.substr(start, end - start);
            if (!word.empty()) {
                EXPECT_LE(qe::LabelTTF::create(word, "fonts/Hagane.ttf", 8)->getContentSize().width,
                          label->getContentSize().width + 0.01f)
                    << word;
            }
            start = end + 1;
        }
        scene->removeAllChildren();
        runFrames(1);
    }
    // The loaded language is shared by the whole process, so English is put back for later tests.
    Preload_LocalizedString("en");
}

TEST_F(ClubFloorSceneTest, ClubDoorSaysComingSoonUnlessAllScreensAreOpen) {
    struct Case {
        bool allScreens;
        bool comingSoon;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.allScreens ? "all screens" : "as shipped");
        GameSettings::setAllScreensEnabled(c.allScreens);
        MainStreetScene::setSavedStreetPosition(qe::Vec2(0, 0));
        MainStreetScene* street = MainStreetScene::create();
        ASSERT_NE(street, nullptr);
        scene->addChild(street);
        settle();  // the street's entry curtain
        // Scrolls away from the saved position, so that a save made by the scene change can be
        // told from none.
        street->getStreetView()->setContentOffset(qe::Vec2(-1900, 0));
        street->clubScene(nullptr);
        runFrames(1);
        auto* message = frontAs<ConfirmPopup>();
        EXPECT_EQ(message != nullptr && message->getString() == "Coming soon!", c.comingSoon);
        if (!c.comingSoon) {
            EXPECT_EQ(GameDirector::getInstance()->getCurrentSceneType(), SCENE_TYPE_CLUB_FLOOR);
        }
        // Leaving for the club is a scene change like any door's: the street reopens where it was.
        EXPECT_EQ(MainStreetScene::getSavedStreetPosition(), c.comingSoon ? qe::Vec2(0, 0) : qe::Vec2(-1900, 0));
        leaveForNowhere();
        scene->removeAllChildren();
        settle();
    }
    GameSettings::setAllScreensEnabled(false);
}

}  // namespace
