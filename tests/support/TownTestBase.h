/*
 * Gives each test a freshly reset game: SetUp replaces the shared profile, fixes the clock and
 * starts an empty scene, and TearDown takes these down again so that nothing reaches the next test
 * through the singletons. In between, a test steps the game with frames() and reads notifications
 * back through record().
 */
#pragma once
#include <map>
#include <string>
#include <vector>

#include "Classes/Database/DBAvatarItem.h"
#include "Classes/PlayerProfile.h"
#include "Classes/Popup/PopupManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/MessageBox.h"
#include "engine/base/NotificationCenter.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/GLTest.h"
#include "tests/support/GameData.h"

// For the town screens and the closet: the real catalogue, a new player's profile (15000 coins,
// 100 gems, level 1) and a running scene for screens and popups, on the shared headless context.
class TownTestBase : public qtest::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        testsupport::clearMetadata();
        qe::FileUtils::getInstance().setResourceDirectory("sd");
        PlayerProfile::purgeInstance();
        PlayerProfile::shareInstance()->newProfile();
        qe::MessageBox::clearLog();
        qe::Clock::setManual(1767225600);
        qe::Director::getInstance()->resume();
        scene_ = qe::Scene::create();
        qe::Director::getInstance()->runWithScene(scene_);
        frames(1);
    }
    void TearDown() override {
        // The recording callbacks point into posted_, which dies with the fixture, so they must be
        // gone first.
        qe::NotificationCenter::getInstance()->removeAllObservers(&listener_);
        qe::Director::getInstance()->end();
        frames(1);
        qe::TouchDispatcher::getInstance().removeAllDelegates();
        PlayerProfile::purgeInstance();
        // Draining comes before the texture purge, because objects still waiting in the pool can
        // hold textures that would then count as used.
        qe::AutoreleasePool::getInstance().drain();
        qe::TextureCache::getInstance().removeUnusedTextures();
        qe::Clock::setReal();
        GLTest::TearDown();
    }
    static void frames(int n) {
        // Each pass advances 1/60 s, so frames(30) plays half a second.
        for (int i = 0; i < n; ++i) qe::Director::getInstance()->mainLoop(1.0f / 60);
    }
    // Records every posting of a notification: the objects, in order.
    std::vector<qe::Ref*>& record(const std::string& name) {
        // A std::map never moves its values, so this reference stays good in the callback and for
        // the caller while other names are added. The log holds bare pointers without retaining
        // the objects.
        auto& log = posted_[name];
        qe::NotificationCenter::getInstance()->addObserver(
            &listener_, [&log](qe::Ref* object) { log.push_back(object); }, name);
        return log;
    }
    static PlayerProfile* profile() { return PlayerProfile::shareInstance(); }

    class Listener : public qe::Ref {};
    Listener listener_;
    std::map<std::string, std::vector<qe::Ref*>> posted_;
    qe::Scene* scene_ = nullptr;
};
