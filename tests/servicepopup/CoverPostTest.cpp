// Posting a cover photo through the real bridge: the upload goes out as the SDK's graph call and
// every answer the SDK can give ends the wait with the right message.
#include <string>

#include "Classes/PlayerProfile.h"
#include "Classes/Popup/ConfirmPopup.h"
#include "Classes/Popup/ConnectingPopup.h"
#include "Classes/Scene/CoverScene.h"
#include "Classes/Services/FacebookHelper.h"
#include "engine/scene/Scene.h"
#include "engine/ui/MenuItem.h"
#include "tests/servicepopup/ServicePopupFixture.h"

namespace {

class CoverPostTest : public ServicePopupTest {
protected:
    void SetUp() override {
        ServicePopupTest::SetUp();
        FacebookHelper::purgeInstance();
        PlayerProfile::shareInstance()->newProfile();
    }
    void TearDown() override {
        FacebookHelper::purgeInstance();
        ServicePopupTest::TearDown();
    }
    // The shoot in its result state with a post sent and waited for.
    CoverScene* postPhoto() {
        CoverScene* cover = CoverScene::create();
        scene->addChild(cover);
        // Goes through the same button handler as a tap; settle then lets the scene reach its
        // result state, where the post button is used.
        cover->buttonCallBack(cover->getTakePhotoButton());
        settle();
        // Throws away the calls recorded so far, so that a test finds those of the post alone.
        sdkdouble::takeCalls();
        cover->buttonCallBack(cover->getPostButton());
        settle();
        return cover;
    }
};

TEST_F(CoverPostTest, ThePhotoGoesOutAsAPublishCallWhileTheConnectingPopupWaits) {
    CoverScene* cover = postPhoto();
    const std::string calls = callsOf("tessara_facebookExecuteApi");
    EXPECT_NE(calls.find("me/photos"), std::string::npos);
    EXPECT_NE(calls.find("publish_actions"), std::string::npos);
    // The tag travels with the request and comes back in the answers; the canned replies of the
    // next test carry the same 3.
    EXPECT_NE(calls.find("\"apiTag\":3"), std::string::npos);
    EXPECT_TRUE(cover->isPostPending());
    EXPECT_NE(front<ConnectingPopup>(), nullptr);
    // A second tap while it waits sends nothing more.
    cover->buttonCallBack(cover->getPostButton());
    // Reading the calls above also used them up, so an empty result means the second tap added
    // none.
    EXPECT_EQ(callsOf("tessara_facebookExecuteApi"), "");
}

TEST_F(CoverPostTest, EveryAnswerEndsTheWaitWithItsMessage) {
    // One row per way the SDK can answer: the callback it enters by, its payload, and the tag and
    // text of the message expected. In the success payload the tag sits two levels deep in JSON
    // held as strings: super is parsed to reach cargo, and cargo to reach apiTag. The failure
    // payload holds plain nested objects. The three ways to fail share one tag and one text.
    struct Case {
        const char* entryPoint;
        const char* json;
        int tag;
        const char* text;
    } cases[] = {
        {"nativeOnFacebookApiResponse",
         R"({"response":"{\"id\":\"p1\"}","super":"{\"cargo\":\"{\\\"apiTag\\\":3}\"}"})", CoverScene::kUploadDoneTag,
         "Your photo has been shared on Facebook!"},
        {"nativeOnFacebookApiFail", R"({"cargo":{"apiTag":3},"exception":{"name":"offline"}})", CoverScene::kApiFailTag,
         "Connection failed. Please try again later."},
        {"nativeOnFacebookSessionFail", R"({"name":"refused","description":"no"})", CoverScene::kApiFailTag,
         "Connection failed. Please try again later."},
        {"nativeOnFacebookCancelLogin", "", CoverScene::kApiFailTag, "Connection failed. Please try again later."},
    };
    for (const Case& c : cases) {
        CoverScene* cover = postPhoto();
        // Without a pending post, the check after the answer would pass for the wrong reason.
        ASSERT_TRUE(cover->isPostPending()) << c.entryPoint;
        sdkdouble::callBack(c.entryPoint, c.json);
        // The answer is worked off by settling, so the popup can't be looked for before this.
        settle();
        EXPECT_FALSE(cover->isPostPending()) << c.entryPoint;
        auto* message = front<ConfirmPopup>();
        ASSERT_NE(message, nullptr) << c.entryPoint;
        EXPECT_EQ(message->getTag(), c.tag) << c.entryPoint;
        EXPECT_EQ(message->getString(), c.text) << c.entryPoint;
        // The photo stays on show behind the message, after a failure as well as after a success.
        EXPECT_TRUE(cover->getResultLayer()->isVisible()) << c.entryPoint;
        // Closes the message and then removes the scene, so that the next round's front popup is
        // its own and not a leftover.
        message->buttonPressed(nullptr);
        settle();
        cover->removeFromParentAndCleanup(true);
    }
}

}  // namespace
