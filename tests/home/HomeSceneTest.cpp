/*
 * Drives a HomeScene on the test stage through its press handlers, posted notifications and the
 * IME dispatcher, then checks the nodes on screen, the shared PlayerProfile and a second profile
 * loaded from what was saved. The fixture gives each test a new profile; energy and boyfriend ID
 * are set before the home is opened where the opening state depends on them. Frames are then run
 * so that curtains and slides can finish. The closet tests try items on, confirm or leave, and
 * compare what the avatar wears with what the profile has equipped. Profile, settings,
 * notification centre and message log are shared state, so what a test changes there must not leak
 * into the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "Classes/ColorSprite/ColorSpace.h"
#include "Classes/ColorSprite/SkeletonExt.h"
#include "Classes/Database/DBColor.h"
#include "Classes/FemaleAvatar.h"
#include "Classes/GameDirector.h"
#include "Classes/GameSettings.h"
#include "Classes/Item/AvatarItem.h"
#include "Classes/MaleAvatar.h"
#include "Classes/PlayerProfile.h"
#include "Classes/Popup/EnergyRefillPopup.h"
#include "Classes/Popup/PopupFactory.h"
#include "Classes/Scene/ClosetLayer.h"
#include "Classes/Scene/CoverScene.h"
#include "Classes/Scene/HomeScene.h"
#include "Classes/SceneDetector.h"
#include "Classes/ScreenPosition.h"
#include "Classes/UI/ClosetNotifications.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/MessageBox.h"
#include "engine/base/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/IMEDispatcher.h"
#include "engine/ui/MenuItem.h"
#include "extensions/JsonHelper/Boolean.h"
#include "extensions/TouchesMenu/TouchesMenu.h"
#include "tests/support/ExpectedMessages.h"
#include "tests/support/GameScreenTest.h"
#include "tests/support/StandInPopup.h"

namespace {

constexpr int kHairCategory = 7;

class HomeSceneTest : public qtest::GameScreenTest {
protected:
    void SetUp() override {
        GameScreenTest::SetUp();
        // The profile is one shared instance, so this drops the name, energy and boyfriend a
        // previous test left. The tests count on its starting values: the name "Quillora", 5
        // energy and no boyfriend.
        PlayerProfile::shareInstance()->newProfile();
        // Cleared here and again in TearDown: one test switches it on, and an early return from a
        // failed ASSERT would otherwise leave it on for whatever runs next.
        GameSettings::setAllScreensEnabled(false);
    }
    void TearDown() override {
        // The observer added with this target captures a vector local to the test body, which is
        // gone by now. Removing it here also covers a test that an ASSERT ended early.
        qe::NotificationCenter::getInstance()->removeAllObservers(&listener_);
        GameSettings::setAllScreensEnabled(false);
        GameScreenTest::TearDown();
    }
    // The home on stage; by default after the director's entry curtain has gone.
    HomeScene* openHome(int frames = 40) {
        HomeScene* home = HomeScene::create();
        // EXPECT and not ASSERT, because GoogleTest's ASSERT macros return without a value and so
        // need a void function.
        EXPECT_NE(home, nullptr);
        scene->addChild(home);
        runFrames(frames);
        return home;
    }
    // The profile as it was last saved.
    static PlayerProfile* storedProfile() {
        // A separate object is filled from storage, so a change made only to the shared instance
        // does not show up here.
        PlayerProfile* stored = PlayerProfile::createWithID("myProfile");
        EXPECT_TRUE(stored->loadProfile());
        return stored;
    }
    // What the profile counts as her outfit. During a try-on this differs from worn(), which reads
    // the avatar on screen; the closet tests rest on that difference.
    static AvatarItem* equipped(PlayerProfile* profile, int category) {
        return profile->getAvatarItemFromEquipByCategory(category);
    }
    // Looks the item up by its category number in the avatar's dictionary. Null means that nothing
    // is worn in that category, which the dress test uses to show that an item came off.
    static AvatarItem* worn(HomeScene* home, int category) {
        return qe::as<AvatarItem>(home->getAvatar()->getAvatarItemDict()->objectForKey(static_cast<long>(category)));
    }
    static qe::Vec2 girlPosition(HomeScene* home) { return home->getAvatar()->getSkeleton()->getPosition(); }
    // Tries the player's hair on in the swatch `swatch` of the closet: answers the packed colour.
    static int tryHairInSwatch(HomeScene* home, unsigned int swatch) {
        ClosetLayer* closet = home->getClosetLayer();
        // Category, item and colour are chosen in this order because each choice works within the
        // one before. The expected colour is then read from the closet's own list at the same
        // index, so no colour value is fixed in the tests. The index counts from zero: swatch 3 is
        // the fourth.
        closet->chooseCategory(kHairCategory);
        closet->chooseItem(0);
        closet->chooseColor(swatch);
        return qe::as<DBColor>(closet->getColorItems()->objectAtIndex(swatch))->getColor();
    }
    // Has no behaviour of its own; it only gives addObserver and removeAllObservers a target to be
    // matched by.
    class Listener : public qe::Ref {};
    Listener listener_;

    // The press has to come first, since it attaches the field to the IME and clears it. The text
    // then arrives as one single insertion, which matters for the rules on runs of characters; an
    // empty text opens the field without typing anything.
    static void typeIntoName(HomeScene* home, const std::string& text) {
        home->nameChangePressed(nullptr);
        qe::IMEDispatcher::getInstance().insertText(text);
    }
};

// The length is that of the name before the insertion, so 9 still leaves room for one character
// and 10 for none. Only the first character of the text is judged: "Ab cd" passes despite its
// space, " Abc" does not. A newline passes at any length tried, even 10, because it ends the
// typing instead of adding to the name.
TEST_F(HomeSceneTest, NameInsertionsFollowTheNameRules) {
    struct Case {
        size_t length;
        const char* text;
        bool accepted;
    } cases[] = {
        {0, "A", true},     {3, "z", true},   {5, "7", true},  {9, "_", true},         {10, "a", false},
        {0, " ", false},    {2, "-", false},  {4, "!", false}, {1, "\xC3\xA9", false}, {0, "Ab cd", true},
        {0, " Abc", false}, {10, "\n", true}, {0, "\n", true}, {0, "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HomeScene::acceptsNameInsertion(c.length, c.text), c.accepted)
            << "\"" << c.text << "\" after " << c.length << " characters";
}

TEST_F(HomeSceneTest, TypingEditsTheNameUpToTenCharactersAndSavesItWhenTheKeyboardCloses) {
    HomeScene* home = openHome();
    qe::TextFieldTTF* field = home->getNameField();
    EXPECT_EQ(field->getString(), "Quillora");

    typeIntoName(home, "M");
    EXPECT_TRUE(field->isAttachedWithIME());
    // One insertion per key, so each character is judged alone. That is why the space is refused
    // here, though it would pass inside a run that starts with a letter.
    for (const char* key : {"i", " ", "a", "!", "_", "2", "0", "2", "6", "x", "y", "z"})
        qe::IMEDispatcher::getInstance().insertText(key);
    // The space and "!" were refused; "z" would have been the eleventh character.
    EXPECT_EQ(field->getString(), "Mia_2026xy");
    // The newline is not added to the name. It detaches the field, and that is the moment the name
    // reaches both the shared profile and the saved one.
    qe::IMEDispatcher::getInstance().insertText("\n");
    EXPECT_FALSE(field->isAttachedWithIME());
    EXPECT_EQ(PlayerProfile::shareInstance()->getPlayerName(), "Mia_2026xy");
    EXPECT_EQ(storedProfile()->getPlayerName(), "Mia_2026xy");
}

TEST_F(HomeSceneTest, ARunOfCharactersIsJudgedByItsFirstAndCutToTheRoomLeft) {
    HomeScene* home = openHome();
    qe::TextFieldTTF* field = home->getNameField();
    // Six characters in one run, starting with a letter: the space and the "!" come in with it,
    // though each would be refused alone.
    typeIntoName(home, "Ann a!");
    EXPECT_EQ(field->getString(), "Ann a!");
    qe::IMEDispatcher::getInstance().insertText(" refused");
    EXPECT_EQ(field->getString(), "Ann a!");
    // Six characters are in the field, so four fit: "L", "e", "e" and the two-byte "\xC3\xA9". The
    // limit counts characters, not bytes, as the result is 10 characters in 11 bytes, and the cut
    // must not split the last one.
    qe::IMEDispatcher::getInstance().insertText("Lee\xC3\xA9zzz");
    EXPECT_EQ(field->getString(), "Ann a!Lee\xC3\xA9");
    EXPECT_EQ(field->getCharCount(), HomeScene::kMaxNameLength);
}

TEST_F(HomeSceneTest, AnEmptiedNameShowsTheStoredOneAgainAndSavesNothing) {
    HomeScene* home = openHome();
    typeIntoName(home, "");
    EXPECT_EQ(home->getNameField()->getString(), "");  // cleared for typing
    // Closes the keyboard without a newline, as when the player dismisses it; the name has to be
    // settled on this path too.
    qe::IMEDispatcher::getInstance().keyboardHidden();
    EXPECT_EQ(home->getNameField()->getString(), "Quillora");
    EXPECT_EQ(PlayerProfile::shareInstance()->getPlayerName(), "Quillora");
    // storedProfile() would not do here, since it expects the load to succeed.
    PlayerProfile* stored = PlayerProfile::createWithID("myProfile");
    EXPECT_FALSE(stored->loadProfile());  // never saved
}

TEST_F(HomeSceneTest, ConfirmingWithTheLastEnergyPointKeepsTheOutfitInItsNewColour) {
    // One point is the least that still allows a confirm, so this checks the lower edge: 1 goes to
    // 0 and the outfit is kept.
    PlayerProfile::shareInstance()->setEnergy(1);
    HomeScene* home = openHome();
    std::vector<qe::Ref*> statusUpdates;
    qe::NotificationCenter::getInstance()->addObserver(
        &listener_, [&statusUpdates](qe::Ref* object) { statusUpdates.push_back(object); },
        "PLAYER_STATUS_UPDATE_NOTIFICATION");
    home->closetPressed(nullptr);
    ASSERT_TRUE(home->isClosetOpen());
    const int colour = tryHairInSwatch(home, 3);
    // Shows that the try-on has not reached the profile yet, and that the chosen colour really is
    // a new one. Without that difference the comparisons after the confirm would prove nothing.
    ASSERT_NE(colour, color3BToint444(equipped(PlayerProfile::shareInstance(), kHairCategory)->getCurrentColor()));
    EXPECT_EQ(color3BToint444(worn(home, kHairCategory)->getCurrentColor()), colour);

    // Posted instead of calling closetConfirmPressed directly, so the home's subscription to the
    // notification is covered as well.
    qe::NotificationCenter::getInstance()->postNotification(CLOSET_LAYER_CONFIRM_PRESSED_NOTIFICATION,
                                                            home->getClosetLayer());
    PlayerProfile* profile = PlayerProfile::shareInstance();
    EXPECT_EQ(profile->getEnergy(), 0);
    ASSERT_EQ(statusUpdates.size(), 1u);
    EXPECT_EQ(statusUpdates[0], profile);
    EXPECT_FALSE(home->isClosetOpen());
    EXPECT_TRUE(home->getMenuBar()->isVisible());
    AvatarItem* kept = equipped(profile, kHairCategory);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(color3BToint444(kept->getCurrentColor()), colour);
    // A copy: trying something else on later does not change what she owns as worn.
    EXPECT_NE(kept, worn(home, kHairCategory));

    PlayerProfile* stored = storedProfile();
    EXPECT_EQ(stored->getEnergy(), 0);
    ASSERT_NE(equipped(stored, kHairCategory), nullptr);
    EXPECT_EQ(color3BToint444(equipped(stored, kHairCategory)->getCurrentColor()), colour);
    // The whole outfit is saved, not just the item that was changed: one stored entry for each
    // item on the avatar.
    EXPECT_EQ(stored->getEquipAvatarItems()->count(), home->getAvatar()->getAvatarItemDict()->count());
}

TEST_F(HomeSceneTest, ConfirmingWithoutEnergyOffersTheRefillAndKeepsNothing) {
    PlayerProfile::shareInstance()->setEnergy(0);
    HomeScene* home = openHome();
    home->closetPressed(nullptr);
    // Read before the try-on, so that it can be compared with the profile after the refused
    // confirm.
    const int before = color3BToint444(equipped(PlayerProfile::shareInstance(), kHairCategory)->getCurrentColor());
    tryHairInSwatch(home, 4);
    home->closetConfirmPressed(home->getClosetLayer());
    runFrames(2);
    EXPECT_NE(frontAs<EnergyRefillPopup>(), nullptr);
    // The refusal leaves the closet open and the energy at 0, not below it.
    EXPECT_TRUE(home->isClosetOpen());
    EXPECT_EQ(PlayerProfile::shareInstance()->getEnergy(), 0);
    EXPECT_EQ(color3BToint444(equipped(PlayerProfile::shareInstance(), kHairCategory)->getCurrentColor()), before);
}

TEST_F(HomeSceneTest, BackWithTheClosetOpenDropsTheTryOnsAndStaysHome) {
    HomeScene* home = openHome();
    // Kept as an ID and not as a pointer, because the bottom leaves the avatar when the dress goes
    // on.
    const std::string wornBottom = worn(home, FemaleAvatar::CATEGORY_BOTTOM)->getItemID();
    const int hairBefore = color3BToint444(worn(home, kHairCategory)->getCurrentColor());
    home->closetPressed(nullptr);
    EXPECT_FALSE(home->getMenuBar()->isVisible());
    EXPECT_FALSE(home->getEditButton()->isEnabled());
    tryHairInSwatch(home, 5);
    AvatarItem* dress = AvatarItem::createWithItemID("one_piece_1");
    ASSERT_NE(dress, nullptr);
    qe::NotificationCenter::getInstance()->postNotification(CLOSET_AVATAR_ITEM_SELECTED_NOTIFICATION, dress);
    // A one-piece takes the place of the bottom. Going back must therefore undo two things: take
    // the dress off and put the old bottom on again.
    EXPECT_EQ(worn(home, FemaleAvatar::CATEGORY_BOTTOM), nullptr);

    home->exitPressed(nullptr);
    // Long enough for a curtain to show if the press had started to leave the home.
    runFrames(30);
    EXPECT_FALSE(home->isClosetOpen());
    EXPECT_TRUE(home->getMenuBar()->isVisible());
    EXPECT_TRUE(home->getEditButton()->isEnabled());
    EXPECT_EQ(worn(home, FemaleAvatar::CATEGORY_ONE_PIECE), nullptr);
    ASSERT_NE(worn(home, FemaleAvatar::CATEGORY_BOTTOM), nullptr);
    EXPECT_EQ(worn(home, FemaleAvatar::CATEGORY_BOTTOM)->getItemID(), wornBottom);
    EXPECT_EQ(color3BToint444(worn(home, kHairCategory)->getCurrentColor()), hairBefore);
    // Still at home: no curtain came up to leave.
    EXPECT_EQ(qe::Director::getInstance()->getRunningScene(), scene);
    EXPECT_EQ(front(), nullptr);
    EXPECT_EQ(PlayerProfile::shareInstance()->getEnergy(), 5);
}

TEST_F(HomeSceneTest, TheGirlStandsTwentyPointsFurtherRightWithoutABoyfriend) {
    const qe::Vec2 centre = ScreenPosition::visibleCenter();
    HomeScene* alone = openHome();
    EXPECT_EQ(alone->getBfAvatar(), nullptr);
    EXPECT_FALSE(alone->getGiftButton()->isVisible());
    const qe::Vec2 farAlone = girlPosition(alone);
    EXPECT_EQ(farAlone, centre - qe::Vec2(50, 14));
    EXPECT_FLOAT_EQ(alone->getAvatar()->getSkeleton()->getScale(), 0.8f);
    // The first home is taken off the stage before the ID changes, so only the second one, opened
    // with a boyfriend, is looked at from here on.
    alone->removeFromParentAndCleanup(true);

    PlayerProfile::shareInstance()->setCurrentBFID(1);
    HomeScene* withBf = openHome();
    ASSERT_NE(withBf->getBfAvatar(), nullptr);
    EXPECT_TRUE(withBf->getGiftButton()->isVisible());
    EXPECT_EQ(withBf->getBfAvatar()->getSkeleton()->getPosition(), centre + qe::Vec2(70, -60));
    // That is the centre minus (70, 14), against (50, 14) when she is alone; only x changes.
    EXPECT_EQ(girlPosition(withBf), farAlone - qe::Vec2(20, 0));
    // Close up she stands in the same place either way.
    withBf->closetPressed(nullptr);
    // The closet is opened first, as the close view belongs to it. Close up, the 20-point shift is
    // not applied and the boyfriend is hidden.
    withBf->setAvatarClose();
    EXPECT_EQ(girlPosition(withBf), centre - qe::Vec2(50, 80));
    EXPECT_FLOAT_EQ(withBf->getAvatar()->getSkeleton()->getScale(), 1.2f);
    EXPECT_FALSE(withBf->getBfAvatar()->getSkeleton()->isVisible());
}

TEST_F(HomeSceneTest, AnInvitedBoyfriendReplacesTheOneAtHomeAtOnce) {
    PlayerProfile::shareInstance()->setCurrentBFID(1);
    HomeScene* home = openHome();
    MaleAvatar* first = home->getBfAvatar();
    ASSERT_NE(first, nullptr);
    first->retain();  // so that the new one cannot take its address
    PlayerProfile::shareInstance()->setCurrentBFID(2);
    // The new ID is in the profile before the notification goes out, because the home takes the
    // boyfriend from there and the notification carries no object. No frames are run before the
    // checks: the swap has to be done when the call returns.
    qe::NotificationCenter::getInstance()->postNotification("BFLISTCELL_INVITE_NOTIFICATION", nullptr);
    ASSERT_NE(home->getBfAvatar(), nullptr);
    EXPECT_NE(home->getBfAvatar(), first);
    EXPECT_EQ(home->getBfAvatar()->getSkeleton()->getParent(), home);
    int skeletonsOfBoys = 0;
    // Counts the skeletons left among the home's children, leaving out the girl's, so that an old
    // boyfriend still on stage would give 2.
    for (qe::Ref* child : *home->getChildren())
        if (child != home->getAvatar()->getSkeleton() && dynamic_cast<SkeletonExt*>(child)) ++skeletonsOfBoys;
    EXPECT_EQ(skeletonsOfBoys, 1);
    EXPECT_EQ(first->getSkeleton()->getParent(), nullptr);
    first->release();

    // With -1 there is no boyfriend: his avatar goes, the gift button hides and the girl returns
    // to the place where she stands alone.
    PlayerProfile::shareInstance()->setCurrentBFID(-1);
    qe::NotificationCenter::getInstance()->postNotification("BFLISTCELL_INVITE_NOTIFICATION", nullptr);
    EXPECT_EQ(home->getBfAvatar(), nullptr);
    EXPECT_FALSE(home->getGiftButton()->isVisible());
    EXPECT_EQ(girlPosition(home), ScreenPosition::visibleCenter() - qe::Vec2(50, 14));
}

TEST_F(HomeSceneTest, ZoomNotificationsMoveTheGirlOnlyWhileTheClosetIsOpen) {
    HomeScene* home = openHome();
    const qe::Vec2 far = girlPosition(home);
    qe::NotificationCenter* centre = qe::NotificationCenter::getInstance();
    // Both ways of asking for the close view are tried while the closet is still shut, and neither
    // may move her.
    centre->postNotification(CLOSET_LAYER_ZOOM_PRESSED_NOTIFICATION, Boolean::createWithBool(true));
    centre->postNotification(CLOSET_CATEGORY_SHOULD_ZOOM_IN_NOTIFICATION, nullptr);
    EXPECT_EQ(girlPosition(home), far);

    home->closetPressed(nullptr);
    struct Step {
        const char* name;
        qe::Ref* object;
        bool close;
    } steps[] = {
        {CLOSET_LAYER_ZOOM_PRESSED_NOTIFICATION, Boolean::createWithBool(true), true},
        {CLOSET_LAYER_ZOOM_PRESSED_NOTIFICATION, Boolean::createWithBool(false), false},
        {CLOSET_CATEGORY_SHOULD_ZOOM_IN_NOTIFICATION, nullptr, true},
        {CLOSET_LAYER_ZOOM_PRESSED_NOTIFICATION, qe::Array::create(), true},  // not a Boolean: ignored
        {CLOSET_CATEGORY_SHOULD_ZOOM_OUT_NOTIFICATION, nullptr, false},
    };
    // The steps run on the same home, so each starts from the position the last one left. The
    // array follows a zoom in: if it were taken for "false", she would move back and the step
    // would fail.
    for (const Step& step : steps) {
        centre->postNotification(step.name, step.object);
        EXPECT_EQ(girlPosition(home), step.close ? ScreenPosition::visibleCenter() - qe::Vec2(50, 80) : far)
            << step.name;
    }
}

TEST_F(HomeSceneTest, MenuBarSlidesInWhenTheHomeOpensWithBothMenusOffDuringEachSlide) {
    // A single frame leaves the opening slide still under way, which is when both menus must be
    // off.
    HomeScene* home = openHome(1);
    EXPECT_FALSE(home->getMenuButton()->isEnabled());
    EXPECT_FALSE(home->getMenuBarMenu()->isEnabled());
    // Enough frames for the slide to end. At rest just one of the two is on stage and enabled: the
    // bar at x 0 with the button at -20, or, after hiding, the button at 20 with the bar at -320.
    runFrames(45);
    EXPECT_EQ(home->getMenuButton()->getPosition(), qe::Vec2(-20, 46));
    EXPECT_EQ(home->getMenuBar()->getPosition(), qe::Vec2(0, 0));
    EXPECT_TRUE(home->getMenuBarMenu()->isEnabled());
    EXPECT_FALSE(home->getMenuButton()->isEnabled());

    home->hideMenuPressed(nullptr);
    EXPECT_FALSE(home->getMenuBarMenu()->isEnabled());
    runFrames(45);
    EXPECT_EQ(home->getMenuBar()->getPosition(), qe::Vec2(-320, 0));
    EXPECT_EQ(home->getMenuButton()->getPosition(), qe::Vec2(20, 46));
    EXPECT_TRUE(home->getMenuButton()->isEnabled());
    EXPECT_FALSE(home->getMenuBarMenu()->isEnabled());
}

TEST_F(HomeSceneTest, TheBoyfriendListButtonShowsOnlyWithEveryScreenOpen) {
    HomeScene* shipped = openHome();
    EXPECT_FALSE(shipped->getBfButton()->isVisible());
    EXPECT_EQ(shipped->getClosetButton()->getPosition(), qe::Vec2(111, 43));
    EXPECT_EQ(shipped->getPhotoButton()->getPosition(), qe::Vec2(204, 43));
    shipped->removeFromParentAndCleanup(true);

    GameSettings::setAllScreensEnabled(true);
    HomeScene* all = openHome();
    EXPECT_TRUE(all->getBfButton()->isVisible());
    // The order is closet, boyfriend list, photo, with neighbours more than 51 points apart. The
    // shipped places, 111 and 204, are only 93 apart, too little for two such gaps, so the buttons
    // need another layout here.
    const float closet = all->getClosetButton()->getPosition().x, bf = all->getBfButton()->getPosition().x,
                photo = all->getPhotoButton()->getPosition().x;
    EXPECT_LT(closet + 52, bf + 1);
    EXPECT_LT(bf + 52, photo + 1);
}

TEST_F(HomeSceneTest, BoyfriendPopupsOpenByNameAndAMissingOneIsReportedOnce) {
    PlayerProfile::shareInstance()->setCurrentBFID(1);
    HomeScene* home = openHome();
    {
        // A build without the gift popup: the press is reported once and opens nothing.
        const PopupFactory::Maker registered = PopupFactory::getMaker("BfGiftPopup");
        // The maker is put back at the end of the block, since the factory's registrations outlive
        // this test.
        PopupFactory::setMaker("BfGiftPopup", nullptr);
        qtest::ExpectMessageBox reported("PopupFactory::create", "BfGiftPopup", 1);
        home->giftPressed(nullptr);
        runFrames(2);
        PopupFactory::setMaker("BfGiftPopup", registered);
    }
    ASSERT_EQ(qe::MessageBox::log().size(), 1u);
    EXPECT_NE(qe::MessageBox::log()[0].text.find("BfGiftPopup"), std::string::npos);
    EXPECT_EQ(front(), nullptr);
    // Emptied so that the last check sees only messages from the two presses that follow.
    qe::MessageBox::clearLog();

    qtest::ScopedStandIn list("BfListPopop"), gift("BfGiftPopup");
    home->bfPressed(nullptr);
    home->giftPressed(nullptr);
    runFrames(2);
    EXPECT_EQ(list.made, 1);
    EXPECT_EQ(gift.made, 1);
    EXPECT_TRUE(qe::MessageBox::log().empty());
}

TEST_F(HomeSceneTest, TheDirectorBuildsTheHomeWithABackKeyDetector) {
    GameDirector::getInstance()->goScene(SCENE_TYPE_HOME, false);
    runFrames(120);
    qe::Scene* running = qe::Director::getInstance()->getRunningScene();
    ASSERT_NE(running, nullptr);
    bool hasHome = false, hasDetector = false;
    // Walks the whole tree with its own stack, so the test does not depend on where the director
    // puts the home and the detector.
    std::vector<qe::Node*> pending{running};
    while (!pending.empty()) {
        qe::Node* node = pending.back();
        pending.pop_back();
        hasHome |= dynamic_cast<HomeScene*>(node) != nullptr;
        hasDetector |= dynamic_cast<SceneDetector*>(node) != nullptr;
        for (qe::Ref* child : *node->getChildren()) pending.push_back(static_cast<qe::Node*>(child));
    }
    EXPECT_TRUE(hasHome);
    EXPECT_TRUE(hasDetector);
    EXPECT_TRUE(qe::MessageBox::log().empty());
}

TEST_F(HomeSceneTest, TheCameraOpensThePhotoShootAtOnce) {
    HomeScene* home = openHome();
    home->cameraPressed(nullptr);
    // Only one frame is run: the photo shoot must already be the running scene, with the cover as
    // its sole child.
    runFrames(1);
    qe::Scene* running = qe::Director::getInstance()->getRunningScene();
    ASSERT_NE(running, scene);
    ASSERT_EQ(running->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<CoverScene*>(running->getChildren()->objectAtIndex(0)), nullptr);
    EXPECT_EQ(front(), nullptr);  // no curtain
}

}  // namespace
