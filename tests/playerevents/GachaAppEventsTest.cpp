/*
 * Records two gacha spins and compares the calls that reach the SDK double, in order: a start
 * event with the running total, then a result event with the prize.
 */
#include <string>

#include "Classes/Database/DBManager.h"
#include "Classes/Item/AvatarItem.h"
#include "Classes/Item/CurrencyItem.h"
#include "Classes/Scene/GachaMachine.h"
#include "engine/base/MainThreadQueue.h"
#include "extensions/JsonHelper/Number.h"
#include "tests/services/SdkDouble.h"
#include "tests/services/TestJvm.h"
#include "tests/support/ProfileFixture.h"

namespace {

class GachaAppEventsTest : public ProfileFixture {
protected:
    void SetUp() override {
        ASSERT_NE(testjvm::env(), nullptr);
        qe::MainThreadQueue::markCurrentThreadAsMain();
        ProfileFixture::SetUp();
        // Reset comes last, so calls made while the fixture sets up are not counted.
        sdkdouble::reset();
    }
    static std::string event(const std::string& name, const std::string& parameters) {
        return "tessara_reportTessaraAppEvent(" + name + "|" + parameters + ")";
    }
};

TEST_F(GachaAppEventsTest, EverySpinIsCountedAndReportedWithItsPrize) {
    testsupport::useBuiltGameData();
    GachaMachine::recordSpin(AvatarItem::createWithItemID("hair_38"));
    EXPECT_EQ(sdkdouble::takeCalls(),
              event("gacha_start", R"({"total":"1"})") + "\n" + event("gacha_result", R"({"item":"hair_38"})"));
    // A currency prize follows the same path as clothing, and the total goes on to 2 whatever was
    // won.
    GachaMachine::recordSpin(CurrencyItem::createWithItemID("gem_2"));
    EXPECT_EQ(sdkdouble::takeCalls(),
              event("gacha_start", R"({"total":"2"})") + "\n" + event("gacha_result", R"({"item":"gem_2"})"));
    // The total is also kept in the database, as a number, while the event carries it as text.
    Number<int>* total = DBManager::shareInstance()->getIntFromKey("gacha_start_total");
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->getValue(), 2);
}

}  // namespace
