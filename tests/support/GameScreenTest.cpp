/*
 * Puts a game screen test into a known state, takes that state down again, and finds nodes for the
 * test to touch or read. SetUp empties the stored metadata, drops the cached profile and pins the
 * clock before the scene starts running. From then until TearDown, an observer records the popups
 * that disappear. Both searches go depth first, a parent before its children, and stop at the
 * first match.
 */
#include "tests/support/GameScreenTest.h"

#include "Classes/PlayerProfile.h"
#include "Classes/Popup/BasePopup.h"
#include "Classes/Popup/PopupManager.h"
#include "Classes/ScreenPosition.h"
#include "engine/base/Array.h"
#include "engine/base/Clock.h"
#include "engine/base/MessageBox.h"
#include "engine/base/NotificationCenter.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/MenuItem.h"
#include "tests/support/GLTest.h"
#include "tests/support/GameData.h"

namespace qtest {

void GameScreenTest::SetUp() {
    EngineTest::SetUp();
    // Pictures become textures, which need the GL context (the director draws nothing).
    ASSERT_NE(GLTest::view(), nullptr) << "no headless GL context on this machine";
    ASSERT_TRUE(GLTest::view()->makeCurrent());
    testsupport::clearMetadata();
    qe::FileUtils::getInstance().setResourceDirectory("sd");
    // The profile is cached for the whole process, so without this the test would go on with the
    // one an earlier test left.
    PlayerProfile::purgeInstance();
    qe::MessageBox::clearLog();
    qe::Clock::setManual(kStart);
    ScreenPosition::init(qe::Vec2(0, 0), qe::Size(320, 480));
    scene = qe::Scene::create();
    qe::Director::getInstance()->runWithScene(scene);
    runFrames(1);
    qe::NotificationCenter::getInstance()->addObserver(
        &observer_, [this](qe::Ref* popup) { disappeared.push_back(static_cast<BasePopup*>(popup)); },
        POPUP_DID_DISAPPEAR);
}

void GameScreenTest::TearDown() {
    // Goes first because the callback writes into this fixture, and popups closed by the base
    // teardown must not reach it.
    qe::NotificationCenter::getInstance()->removeAllObservers(&observer_);
    EngineTest::TearDown();
    qe::FileUtils::getInstance().setResourceDirectory("");
    PlayerProfile::purgeInstance();
    qe::Clock::setReal();
}

BasePopup* GameScreenTest::front() { return PopupManager::getFront(); }

qe::MenuItem* GameScreenTest::findItem(qe::Node* root, int tag) {
    if (!root) return nullptr;
    // A node with the right tag that is no menu item is passed over, but its children are still
    // searched.
    if (auto* item = dynamic_cast<qe::MenuItem*>(root))
        if (item->getTag() == tag) return item;
    for (qe::Ref* child : *root->getChildren())
        if (qe::MenuItem* found = findItem(static_cast<qe::Node*>(child), tag)) return found;
    return nullptr;
}

void GameScreenTest::pressBackKey() { qe::KeypadDispatcher::getInstance().dispatchBackClicked(); }

qe::Node* findNodeShowing(qe::Node* root, const std::string& text) {
    if (!root) return nullptr;
    if (root->getDisplayedText() == text) return root;
    for (qe::Ref* child : *root->getChildren())
        if (qe::Node* found = findNodeShowing(static_cast<qe::Node*>(child), text)) return found;
    return nullptr;
}

}  // namespace qtest
