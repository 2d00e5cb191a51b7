/*
 * Drives scene changes through the game director and watches the curtain popup that covers them.
 * The fixture records the four popup notifications together with the frame on which each arrived,
 * so tests can check both order and timing. Curtain tests start a change, step the frames and
 * compare the record, the popup stack or the sound log. The later tests check the music table and
 * the loading scene, which hands over to its destination once that reports 100 percent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/GameDirector.h"
#include "Classes/Popup/BasePopup.h"
#include "Classes/Popup/PopupManager.h"
#include "Classes/Popup/SceneChangeEffectPopup.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/MessageBox.h"
#include "engine/base/NotificationCenter.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "extensions/LoadingScene/CustomLoadingScene.h"
#include "extensions/LoadingScene/LoadingSceneHelper.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ExpectedMessages.h"

using namespace qe;

namespace {

// Carries no behaviour: its address identifies the registrations, so they can be removed together.
class Observer : public Ref {};

// Events and frames grow together, so frames[i] is the frame on which events[i] was posted. Frame
// 0 means the notification came during the call itself, before any frame was run.
class SceneChangeTest : public qtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameDirector::getInstance();  // registers its popup observers
        start = Scene::create();
        // Kept in start so tests can tell whether the running scene was replaced.
        Director::getInstance()->runWithScene(start);
        for (const char* name : {POPUP_WILL_APPEAR, POPUP_DID_APPEAR, POPUP_WILL_DISAPPEAR, POPUP_DID_DISAPPEAR})
            NotificationCenter::getInstance()->addObserver(
                &observer,
                [this, name](Ref* object) {
                    // The cast gives null for an ordinary popup, which is then recorded as
                    // ":other". A curtain is tagged by its direction, for example
                    // "POPUP_DID_APPEAR:exit".
                    auto* curtain = dynamic_cast<SceneChangeEffectPopup*>(object);
                    events.push_back(std::string(name) +
                                     (curtain ? (curtain->getIsEnterScene() ? ":enter" : ":exit") : ":other"));
                    frames.push_back(frame);
                },
                name);
        // Sounds recorded during setup are dropped, so the log holds only what the test itself
        // causes.
        AudioEngine::getInstance().getRecorder().clearLog();
    }
    void TearDown() override {
        // The callbacks capture this fixture, so they must be gone before it is destroyed.
        // Removing them first also keeps the base teardown from adding to the record.
        NotificationCenter::getInstance()->removeAllObservers(&observer);
        EngineTest::TearDown();
    }
    // Runs frames one at a time and counts before each one, so a notification posted during the
    // first frame is recorded as 1, not 0. Calling runFrames directly would leave the count
    // behind.
    void step(int n) {
        for (int i = 0; i < n; ++i) {
            ++frame;
            runFrames(1);
        }
    }
    Observer observer;
    Scene* start = nullptr;
    std::vector<std::string> events;
    std::vector<int> frames;
    int frame = 0;
};

TEST_F(SceneChangeTest, ExitCurtainPostsItsFourNotificationsAndEndsAfterItsFade) {
    // The first three notifications arrive inside this call, before a frame has run: the exit
    // curtain counts as shown at once and starts to hide straight away. Only the last one waits
    // for the fade.
    GameDirector::getInstance()->goScene(static_cast<SCENE_TYPE>(42), false);
    EXPECT_EQ(events, (std::vector<std::string>{"POPUP_WILL_APPEAR:exit", "POPUP_DID_APPEAR:exit",
                                                "POPUP_WILL_DISAPPEAR:exit"}));
    // The fade needs 0.3 x 60 = 18 frames and one to start, 19 in all, so 25 leaves some to spare.
    step(25);
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[3], "POPUP_DID_DISAPPEAR:exit");
    // 0.3 s of fade at 60 frames a second, plus the frame on which the fade starts.
    EXPECT_EQ(frames[3], 19);
    // An unknown type builds nothing: the running scene stays and no popup is left.
    step(2);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), start);
    EXPECT_EQ(PopupManager::getFront(), nullptr);
}

TEST_F(SceneChangeTest, EnterCurtainStartsBlackFadesOutAndNeverChangesTheScene) {
    GameDirector::getInstance()->sceneReportOnEnterTransitEnd();
    // Unlike the exit curtain, the enter curtain posts only its first notification during the
    // call; the fade is its show, so "did appear" has to wait for it.
    ASSERT_EQ(events.size(), 1u);
    SceneChangeEffectPopup* curtain = dynamic_cast<SceneChangeEffectPopup*>(PopupManager::getFront());
    ASSERT_NE(curtain, nullptr);
    auto* black = dynamic_cast<RGBAProtocol*>(curtain->getChildren()->objectAtIndex(0));
    ASSERT_NE(black, nullptr);
    // Read before any frame runs: a curtain that began transparent would let the new scene flash
    // up uncovered.
    EXPECT_EQ(black->getOpacity(), 255);
    step(25);
    EXPECT_EQ(events, (std::vector<std::string>{"POPUP_WILL_APPEAR:enter", "POPUP_DID_APPEAR:enter",
                                                "POPUP_WILL_DISAPPEAR:enter", "POPUP_DID_DISAPPEAR:enter"}));
    EXPECT_EQ(frames[1], frames[3]);  // hidden at once when its show ends
    EXPECT_EQ(Director::getInstance()->getRunningScene(), start);
}

TEST_F(SceneChangeTest, CurtainOverAnIdlePopupStacksAboveIt) {
    BasePopup* open = BasePopup::create();
    open->show();
    // A type without a screen: the scene stays, so the popup under the curtain is still there.
    GameDirector::getInstance()->goScene(static_cast<SCENE_TYPE>(42), true);
    EXPECT_EQ(PopupManager::getGroupStack()->count(), 2u);
    // The curtain must be on top while it runs. Once its fade is over it leaves the stack and the
    // popup below, untouched, is the front one again.
    EXPECT_TRUE(dynamic_cast<SceneChangeEffectPopup*>(PopupManager::getFront()));
    step(25);
    EXPECT_EQ(PopupManager::getFront(), open);
}

TEST_F(SceneChangeTest, PopupSoundsSkipCurtainsAndClickPlaysOnRequest) {
    // Passing true asks for the click sound, which is the first entry expected below. The curtain
    // is shown and gone within the 25 frames without an open or close sound of its own.
    GameDirector::getInstance()->goScene(static_cast<SCENE_TYPE>(-1), true);
    step(25);
    BasePopup* popup = BasePopup::create();
    popup->show();
    popup->hide();
    std::vector<std::string> played;
    // Other recorded operations are skipped, and the order of the log is kept: click, open, close.
    for (const auto& call : AudioEngine::getInstance().getRecorder().getLog())
        if (call.operation == "playEffect") played.push_back(call.file);
    EXPECT_EQ(played, (std::vector<std::string>{"sound/sfx/generic_click.mp3", "sound/sfx/popup_open.mp3",
                                                "sound/sfx/popup_close.mp3"}));
}

TEST_F(SceneChangeTest, EveryDestinationHasItsMusicAndTheClubKeepsThePlayingOne) {
    const std::pair<SCENE_TYPE, const char*> table[] = {
        {SCENE_TYPE_MAIN_STREET, "sound/bgm/Quillora_street.mp3"},
        {SCENE_TYPE_HOME, "sound/bgm/Quillora_home.mp3"},
        {SCENE_TYPE_TASK, "sound/bgm/Quillora_JobCenter.mp3"},
        {SCENE_TYPE_CLUB, ""},
        {SCENE_TYPE_CLUB_FLOOR, "sound/bgm/Quillora_Club.mp3"},
        {SCENE_TYPE_GACHA, "sound/bgm/Quillora_LuckyDraw.mp3"},
        {SCENE_TYPE_SHOP, "sound/bgm/Quillora_shop.mp3"},
    };
    // Compares the characters, not the pointers. The type is printed on failure to tell which row
    // was wrong.
    for (const auto& [type, music] : table) EXPECT_STREQ(GameDirector::musicForScene(type), music) << type;
}

// A destination that loads two textures before it may replace the loading scene.
TEST_F(SceneChangeTest, LoadingSceneReplacesItselfOneFrameAfterItsDestinationReports100) {
    // Reports 100 percent from the start, so the frame counts below measure only the handover and
    // no loading time.
    LoadingSceneHelper* destination = LoadingSceneHelper::create();
    LoadingScene* loading = CustomLoadingScene::createWithDelegate(destination);
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(destination->getLoadingPercent(), 100);
    Director::getInstance()->replaceScene(loading);
    runFrames(1);  // the loading scene enters
    EXPECT_EQ(Director::getInstance()->getRunningScene(), loading);
    runFrames(1);  // first update: 100 percent seen
    EXPECT_EQ(Director::getInstance()->getRunningScene(), loading);
    // Counted from replaceScene, frame 1 enters the loading scene, frame 2 sees 100 percent, frame
    // 3 asks for the replacement and frame 4 has the destination running.
    runFrames(2);  // second update replaces, the next frame shows the destination
    EXPECT_EQ(Director::getInstance()->getRunningScene(), destination);
}

TEST_F(SceneChangeTest, LoadingWithoutADestinationIsReported) {
    {
        // The braces end the expectation before the log is read. The box stays in the log
        // afterwards, so its text can still be examined.
        qtest::ExpectMessageBox reported("Assert error", "function:initWithDelegate ", 1);
        EXPECT_EQ(CustomLoadingScene::createWithDelegate(nullptr), nullptr);
    }
    ASSERT_EQ(MessageBox::log().size(), 1u);
    EXPECT_NE(MessageBox::log()[0].text.find("function:initWithDelegate"), std::string::npos);
}

}  // namespace
