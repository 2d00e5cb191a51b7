#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "Classes/GameDirector.h"
#include "Classes/PlayerProfile.h"
#include "Classes/Popup/ConnectingPopup.h"
#include "Classes/Popup/IapPopup.h"
#include "Classes/Popup/RewardPopup.h"
#include "Classes/Services/TessaraCaller.h"
#include "Classes/Services/TessaraNotifications.h"
#include "Classes/UI/TopStatusBar.h"
#include "engine/base/Array.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "host/JvmHost.h"
#include "tests/support/GameScreenTest.h"
#include "tests/support/NodeTap.h"

// The store end to end: the status bar opens it, the desk stand-in's packages fill it, a tap buys
// through the real bridge, and the delivered product message reaches the profile and the screen.
class DeskStorePurchase : public qtest::GameScreenTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(qhost::JvmHost::start(QUILLORA_HOST_JAVA_DIR, qhost::JvmHost::gameLibraryDirectory(), ""))
            << qhost::JvmHost::lastError();
        TessaraCaller::purgeInstance();
        GameScreenTest::SetUp();
        // As the splash does on a first run: a new profile, with the welcome bonus opening now.
        GameDirector::getInstance()->handleAppStartLoadProfile();
    }
    void TearDown() override {
        GameScreenTest::TearDown();
        TessaraCaller::purgeInstance();
    }
    // Frames until `done`; the desk answers from its own thread within a second of real time.
    void runFramesUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            runFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_TRUE(done());
    }
};

TEST_F(DeskStorePurchase, ACoinPackBoughtFromTheStatusBarIsCreditedAndShown) {
    // The director listens for deliveries from its creation on; other tests of this binary renew
    // the bridge, so it is registered again here, once.
    GameDirector* director = GameDirector::getInstance();
    TessaraCaller::removeObserver(director, TESSARA_PRODUCT_MESSAGE_DID_RECEIVE_NOTIFICATION);
    TessaraCaller::addObserver(director, &GameDirector::tessaraCallBack_productMessageDidReceive,
                               TESSARA_PRODUCT_MESSAGE_DID_RECEIVE_NOTIFICATION);
    TopStatusBar* bar = TopStatusBar::create();
    bar->setEnable(true);
    scene->addChild(bar);
    settle();
    const int coinsBefore = PlayerProfile::shareInstance()->getCoin();

    bar->coinAddPressed();
    settle();
    EXPECT_NE(frontAs<ConnectingPopup>(), nullptr) << "the store asks the desk for its packages";
    runFramesUntil([] { return frontAs<IapPopup>() != nullptr; });
    auto* store = frontAs<IapPopup>();
    EXPECT_EQ(store->getCoinPackages()->count(), 6u);
    settle();

    std::vector<qe::Node*> smallest = testsupport::nodesWithText(store->getCoinLayer(), "100");
    ASSERT_FALSE(smallest.empty());
    testsupport::tapNode(smallest[0]);
    runFrames(1);
    EXPECT_NE(frontAs<ConnectingPopup>(), nullptr);

    // The first purchase of a new player falls in the welcome bonus and counts twice.
    const int expected = coinsBefore + 2 * 100;
    runFramesUntil([expected] { return PlayerProfile::shareInstance()->getCoin() == expected; });
    settle();
    EXPECT_NE(frontAs<RewardPopup>(), nullptr) << "the reward is shown";
    EXPECT_FALSE(testsupport::nodesWithText(bar, std::to_string(expected)).empty()) << "and the new balance";
    EXPECT_FALSE(store->isWaitingForStore());
}
