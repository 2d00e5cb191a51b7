#include <gtest/gtest.h>

#include "Classes/Popup/ConfirmPopup.h"
#include "Classes/Popup/ConnectingPopup.h"
#include "Classes/Popup/IapPopup.h"
#include "Classes/Popup/PopupManager.h"
#include "Classes/Popup/ServiceWait.h"
#include "Classes/Popup/SettingPopup.h"
#include "Localization/LocalizedString.h"
#include "engine/ui/MenuItem.h"
#include "tests/support/GameScreenTest.h"
#include "tests/support/NodeTap.h"

// This binary runs without a JVM, as the host does with --no-sdk: no answer of the SDK can ever
// come, so the popups that wait for one must tell the player at once instead of blocking.
class ServicePopupWithoutSdkTest : public qtest::GameScreenTest {
protected:
    void SetUp() override {
        GameScreenTest::SetUp();
        Preload_LocalizedString("en");
    }
    static void expectMessage(int tag, const char* key) {
        EXPECT_EQ(dynamic_cast<ConnectingPopup*>(PopupManager::getFront()), nullptr) << "nothing blocks the screen";
        auto* message = dynamic_cast<ConfirmPopup*>(PopupManager::getFront());
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->getTag(), tag);
        EXPECT_EQ(message->getString(), LocalizedString(key));
    }
};

TEST_F(ServicePopupWithoutSdkTest, TheStoreIsUnavailableAtOnce) {
    IapPopup* store = IapPopup::create();
    store->show();
    settle();
    expectMessage(IapPopup::kStoreUnavailableTag, "cant_access_store_text");
    EXPECT_FALSE(store->isWaitingForStore());
}

TEST_F(ServicePopupWithoutSdkTest, CustomerSupportFailsAtOnce) {
    SettingPopup* settings = SettingPopup::create();
    settings->show();
    settle();
    testsupport::tapNode(settings->getSupportButton());
    runFrames(1);
    expectMessage(ServiceWait::kConnectFailTag, "connect_fail_text");
    EXPECT_FALSE(settings->isWaitingForSupport());
}
