/*
 * Exercises the settings popup: the two sound switches, the change of language with its restart
 * question, customer support and the back key. The tests tap the real buttons and compare three
 * places: what the popup shows, what the shared managers hold and what the database has stored. A
 * language tap is reported first; the change itself waits for the player's answer to a
 * ConfirmPopup. Opening the settings clears the recorded SDK calls, so the reports compared later
 * come from the test's own taps.
 */
#include <string>

#include "Classes/Database/DBManager.h"
#include "Classes/GameDirector.h"
#include "Classes/PlayerProfile.h"
#include "Classes/Popup/ConfirmPopup.h"
#include "Classes/Popup/ConnectingPopup.h"
#include "Classes/Popup/SceneChangeEffectPopup.h"
#include "Classes/Popup/SettingPopup.h"
#include "Classes/SoundManager.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/MenuItemToggle.h"
#include "extensions/JsonHelper/Boolean.h"
#include "tests/servicepopup/ServicePopupFixture.h"

// Bundles the taps that several tests share. chooseLanguage() starts from the main page, and
// answerRestart() needs the question it may have raised to be in front.
class SettingPopupTest : public ServicePopupTest {
protected:
    void SetUp() override {
        ServicePopupTest::SetUp();
        // SoundManager is shared and keeps its switches in memory, so it is loaded again once the
        // base fixture is ready; otherwise a switch turned off earlier could carry over.
        SoundManager::getInstance()->loadFromDB();
    }
    SettingPopup* openSettings() {
        SettingPopup* popup = SettingPopup::create();
        open(popup);
        // Discards the calls made while the popup opened.
        sdkdouble::takeCalls();
        return popup;
    }
    // Taps a language on the language page.
    void chooseLanguage(SettingPopup* popup, int language) {
        // The row on the main page opens the language page, which gets one frame to appear before
        // the tap. The 30 frames afterwards let a restart question slide in; picking the current
        // language raises none.
        testsupport::tapNode(popup->getLanguageRowButton());
        runFrames(1);
        testsupport::tapNode(popup->getLanguagePageButton(language));
        runFrames(30);
    }
    void answerRestart(bool yes) {
        auto* question = front<ConfirmPopup>();
        // ASSERT_NE leaves just this helper, not the calling test, and needs a function that
        // returns void.
        ASSERT_NE(question, nullptr);
        testsupport::tapNode(testsupport::nodesWithText(question, LocalizedString(yes ? "yes_text" : "no_text")).at(0));
        runFrames(30);  // the question slides out
    }
    // Gives false both for a stored false and for a key that is missing. A test that must tell the
    // two apart also has to check the key itself.
    static bool storedSwitch(const char* key) {
        Boolean* stored = DBManager::shareInstance()->getBoolFromKey(key);
        return stored && stored->getBoolean();
    }
};

// Turns each switch off, reopens the popup to see that the state was kept, then turns it on again.
// Both rows therefore begin with their switch on.
TEST_F(SettingPopupTest, SwitchesAreStoredAndShownAgainOnReopening) {
    // Member pointers let one loop body serve both switches. The calls need the extra parentheses
    // because ->* binds less tightly than the call.
    struct Case {
        const char* key;
        qe::MenuItemToggle* (SettingPopup::*toggle)() const;
        bool (SoundManager::*isOn)() const;
    } cases[] = {
        {"isMusicOn", &SettingPopup::getMusicToggle, &SoundManager::getIsMusicOn},
        {"isEffectOn", &SettingPopup::getEffectToggle, &SoundManager::getIsEffectOn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        SettingPopup* popup = openSettings();
        EXPECT_EQ((popup->*c.toggle)()->getSelectedIndex(), 0u) << "on at first";
        testsupport::tapNode((popup->*c.toggle)());
        runFrames(1);
        EXPECT_EQ((popup->*c.toggle)()->getSelectedIndex(), 1u) << "the red off look";
        EXPECT_FALSE((SoundManager::getInstance()->*c.isOn)());
        EXPECT_FALSE(storedSwitch(c.key));
        // storedSwitch() would also report false for a key that was not there, so this proves that
        // the tap wrote a value.
        ASSERT_NE(DBManager::shareInstance()->getBoolFromKey(c.key), nullptr) << "written, not just defaulted";
        popup->hide();
        runFrames(30);

        // A newly created popup has to take its look from the kept state, not from the toggle that
        // was tapped before.
        SettingPopup* reopened = openSettings();
        EXPECT_EQ((reopened->*c.toggle)()->getSelectedIndex(), 1u);
        testsupport::tapNode((reopened->*c.toggle)());
        runFrames(1);
        EXPECT_TRUE(storedSwitch(c.key));
        EXPECT_EQ((reopened->*c.toggle)()->getSelectedIndex(), 0u);
        reopened->hide();
        runFrames(30);
    }
}

// Follows the whole change: tap, report, question, yes, saved profile, German texts, scene change.
TEST_F(SettingPopupTest, ChoosingALanguageAndAnsweringYesRestartsAtTheMainStreetInIt) {
    SettingPopup* popup = openSettings();
    EXPECT_FALSE(popup->getLanguagePage()->isVisible());
    chooseLanguage(popup, LANGUAGE_TYPE_DE);
    auto* question = front<ConfirmPopup>();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->getTag(), SettingPopup::kRestartQuestionTag);
    EXPECT_EQ(question->getPopupType(), CONFIRM_POPUP_TYPE_YES_NO);
    EXPECT_EQ(question->getString(), LocalizedString("restart_text"));
    // Read before the question is answered: the report belongs to the choice, not to the restart.
    EXPECT_EQ(callsOf("tessara_reportTessaraAppEvent"),
              "tessara_reportTessaraAppEvent(lang_setting|{\"lang\":\"de\"})");

    answerRestart(true);
    EXPECT_EQ(PlayerProfile::shareInstance()->getLanguage(), LANGUAGE_TYPE_DE);
    // Drops the profile held in memory, so the language found after loadProfile() must come from
    // storage.
    PlayerProfile::purgeInstance();
    ASSERT_TRUE(PlayerProfile::shareInstance()->loadProfile());
    EXPECT_EQ(PlayerProfile::shareInstance()->getLanguage(), LANGUAGE_TYPE_DE) << "saved";
    EXPECT_EQ(LocalizedString("yes_text"), "Ja") << "the texts are German now";
    auto* curtain = front<SceneChangeEffectPopup>();
    ASSERT_NE(curtain, nullptr) << "the scene change to the main street has begun";
    // The curtain is still in its leaving half, not entering the new scene, although the director
    // already names the main street as the current one.
    EXPECT_FALSE(curtain->getIsEnterScene());
    EXPECT_EQ(GameDirector::getInstance()->getCurrentSceneType(), SCENE_TYPE_MAIN_STREET);
}

TEST_F(SettingPopupTest, AnsweringNoKeepsTheLanguageAndTheLanguagePage) {
    SettingPopup* popup = openSettings();
    // Remembered rather than assumed, so the check below holds whatever language the profile
    // starts with.
    const int before = PlayerProfile::shareInstance()->getLanguage();
    chooseLanguage(popup, LANGUAGE_TYPE_DE);
    EXPECT_EQ(popup->getChosenLanguage(), LANGUAGE_TYPE_DE);
    answerRestart(false);
    EXPECT_EQ(PlayerProfile::shareInstance()->getLanguage(), before);
    // A missing profile entry shows that refusing did not even write the old language back.
    EXPECT_EQ(DBManager::shareInstance()->getStringFromKey("myProfile"), nullptr) << "nothing saved";
    EXPECT_EQ(LocalizedString("yes_text"), "Yes");
    EXPECT_EQ(PopupManager::getFrontIDLE(), popup);
    EXPECT_TRUE(popup->getLanguagePage()->isVisible());
    EXPECT_FALSE(popup->getMainPage()->isVisible());
}

TEST_F(SettingPopupTest, TheCurrentLanguageReturnsToTheMainPageAndIsStillReported) {
    SettingPopup* popup = openSettings();
    // With the language already in use there is nothing to restart for: the popup goes straight
    // back to its main page, yet the choice is still reported.
    chooseLanguage(popup, popup->getCurrentLanguage());
    EXPECT_EQ(front<ConfirmPopup>(), nullptr);
    EXPECT_TRUE(popup->getMainPage()->isVisible());
    EXPECT_FALSE(popup->getLanguagePage()->isVisible());
    EXPECT_EQ(callsOf("tessara_reportTessaraAppEvent"),
              "tessara_reportTessaraAppEvent(lang_setting|{\"lang\":\"en\"})");
}

TEST_F(SettingPopupTest, TheLanguagePageHighlightsTheCurrentLanguageAndGoesBack) {
    SettingPopup* popup = openSettings();
    ASSERT_EQ(SettingPopup::languageTable().size(), 9u);
    for (const SettingPopup::LanguageEntry& entry : SettingPopup::languageTable()) {
        // Names the language in a failure message, as the same checks run for all nine table
        // entries.
        SCOPED_TRACE(entry.language);
        qe::MenuItem* button = popup->getLanguagePageButton(entry.language);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getPosition(), entry.position);
        // The search is limited to the normal face; over the whole button the pressed face could
        // add a second label and break the count of one.
        auto* normal = static_cast<qe::MenuItemSprite*>(button)->getNormalImage();
        const std::string name = LocalizedString(getLanguageTypeString(entry.language) + "_lang_name");
        std::vector<qe::Node*> labels = testsupport::nodesWithText(normal, name);
        ASSERT_EQ(labels.size(), 1u);
        const qe::Color3B expected =
            entry.language == popup->getCurrentLanguage() ? qe::Color3B(230, 230, 142) : qe::Color3B(255, 255, 255);
        EXPECT_EQ(static_cast<qe::NodeRGBA*>(labels[0])->getColor(), expected);
    }
    testsupport::tapNode(popup->getLanguageRowButton());
    runFrames(1);
    testsupport::tapNode(popup->getBackButton());
    runFrames(1);
    EXPECT_TRUE(popup->getMainPage()->isVisible());
    EXPECT_FALSE(popup->getLanguagePage()->isVisible());
}

// Support opens behind a ConnectingPopup, and four takeover callbacks may follow. Start, load and
// dismiss must leave the screen blocked; the end of the request unblocks it.
TEST_F(SettingPopupTest, CustomerSupportBlocksUntilTheTakeoverRequestEnds) {
    SettingPopup* popup = openSettings();
    testsupport::tapNode(popup->getSupportButton());
    runFrames(1);
    EXPECT_EQ(callsOf("tessara_reportTessaraAppEvent"), "tessara_reportTessaraAppEvent(customersupport|{})");
    EXPECT_NE(front<ConnectingPopup>(), nullptr);
    for (const char* entryPoint : {"nativeOnTakeoverRequestStart", "nativeOnTakeoverLoad", "nativeOnTakeoverDismiss"})
        sdkdouble::callBack(entryPoint, "{}");
    EXPECT_NE(front<ConnectingPopup>(), nullptr) << "only the end of the request frees the screen";
    sdkdouble::callBack("nativeOnTakeoverRequestEnd", "{}");
    EXPECT_EQ(front<ConnectingPopup>(), nullptr);
    EXPECT_EQ(PopupManager::getFrontIDLE(), popup);
}

TEST_F(SettingPopupTest, TheBackKeyClosesTheSettings) {
    SettingPopup* popup = openSettings();
    // Keeps the popup alive past its removal, so that its missing parent can be checked.
    popup->retain();
    qe::KeypadDispatcher::getInstance().dispatchBackClicked();
    runFrames(30);
    EXPECT_EQ(popup->getParent(), nullptr);
    popup->release();
}
