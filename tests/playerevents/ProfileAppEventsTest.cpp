/*
 * Changes the profile by unlocking items, posting a reward and choosing a boyfriend, and compares
 * the app events that reach the SDK double. Each takeCalls is expected to return only what came
 * since the previous one, so an empty string means that a step reported nothing.
 */
#include <string>

#include "Classes/Database/DBBoyfriend.h"
#include "Classes/Database/DBLevelup.h"
#include "Classes/Item/AvatarItem.h"
#include "Classes/Object/BoyfriendObject.h"
#include "Classes/Object/RewardObject.h"
#include "Classes/Services/TessaraCaller.h"
#include "engine/base/Array.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/NotificationCenter.h"
#include "tests/services/SdkDouble.h"
#include "tests/services/TestJvm.h"
#include "tests/support/ProfileFixture.h"

namespace {

class ProfileAppEventsTest : public ProfileFixture {
protected:
    void SetUp() override {
        ASSERT_NE(testjvm::env(), nullptr);
        qe::MainThreadQueue::markCurrentThreadAsMain();
        ProfileFixture::SetUp();
        // Done after the profile is set up, so that only calls made by the test itself are
        // compared.
        sdkdouble::reset();
    }
    static std::string event(const std::string& name, const std::string& parameters = "{}") {
        return "tessara_reportTessaraAppEvent(" + name + "|" + parameters + ")";
    }
};

// Unlock calls are counted, not new items: the same hair_1 three times sets off the event. A
// fourth call, with another item, must not repeat it.
TEST_F(ProfileAppEventsTest, TheThirdUnlockIsReportedOnceEvenWhenItAddsNothing) {
    PlayerProfile* profile = PlayerProfile::shareInstance();
    profile->unlockAvatarItem(AvatarItem::createWithItemID("hair_1"));
    profile->unlockAvatarItem(AvatarItem::createWithItemID("hair_1"));
    EXPECT_EQ(sdkdouble::takeCalls(), "");
    profile->unlockAvatarItem(AvatarItem::createWithItemID("hair_1"));
    EXPECT_EQ(sdkdouble::takeCalls(), event("Buy3fashionitems"));
    profile->unlockAvatarItem(AvatarItem::createWithItemID("top_2"));
    EXPECT_EQ(sdkdouble::takeCalls(), "");
}

TEST_F(ProfileAppEventsTest, ALevelUpReportsTheNewLevelAsText) {
    PlayerProfile* profile = PlayerProfile::shareInstance();
    RewardObject* reward = RewardObject::createWithID("myProfile");
    // Enough experience for levels 1 and 2 together, so one reward lifts the player from 1 to 3. A
    // single event with the final level is expected, not one for each level passed.
    reward->setExp(profile->findDBLevel(1)->getRequireExp() + profile->findDBLevel(2)->getRequireExp());
    qe::NotificationCenter::getInstance()->postNotification("REWARD_NOTIFICATION", reward);
    EXPECT_EQ(sdkdouble::takeCalls(), event("level_up_event", R"({"level":"3"})"));
}

TEST_F(ProfileAppEventsTest, InvitingABoyfriendHomeIsReportedSendingNoOneHomeIsNot) {
    PlayerProfile* profile = PlayerProfile::shareInstance();
    auto* boyfriend = static_cast<BoyfriendObject*>(profile->getBfObjectArray()->objectAtIndex(0));
    profile->setCurrentBFID(boyfriend->getDBBoyfriend()->getBfID());
    EXPECT_EQ(sdkdouble::takeCalls(), event("Inviteaboyfriendtoyourhome"));
    // -1 stands for no boyfriend at home.
    profile->setCurrentBFID(-1);
    EXPECT_EQ(sdkdouble::takeCalls(), "");
}

}  // namespace
