/*
 * Checks how a boyfriend's presents are timed, priced and collected. The present index runs from
 * first over second and third to all received, while a status tells whether the current one is
 * idle, counting, paused or ready. startPresent(), pausePresent() and nextGift() move the object
 * by hand; later() and frame() from the fixture let time pass, and a tick turns a finished
 * countdown into ready. Times are in seconds: 7200 for the second present and 43200 for the third.
 */
#include <cmath>

#include "Classes/Database/DBBoyfriend.h"
#include "Classes/Object/BoyfriendObject.h"
#include "engine/base/Array.h"
#include "tests/support/ProfileFixture.h"

namespace {

class BoyfriendObjectTest : public ProfileFixture {
protected:
    // Makes an object apart from the profile, with an empty catalogue row and no countdown
    // started. Tests that look at the saved profile have to take an object out of the profile
    // instead.
    static BoyfriendObject* boyfriend(BoyfriendPresentIndex index) {
        BoyfriendObject* object = BoyfriendObject::create();
        object->setDBBoyfriend(DBBoyfriend::create());
        object->setCurrentPresentIndex(index);
        return object;
    }
};

TEST_F(BoyfriendObjectTest, FirstPresentWaitsForFullLoveAndCostsNothing) {
    BoyfriendObject* object = boyfriend(PRESENT_FIRST);
    object->startPresent();
    EXPECT_EQ(object->presentStatus, PRESENT_STATUS_IDLE);
    EXPECT_EQ(object->getCurrentRequireGem(), 0);
    // Anything above 99 is kept as 100, exactly 99 stays, and negative values and NaN become 0.
    // The first present has no partial progress: its bar jumps from 0 to 100 once the love is
    // full, so 42.25 still shows 0.
    const struct {
        float stored;
        float kept;
        float progress;
    } cases[] = {{99.0f, 99.0f, 0},     {99.5f, 100.0f, 100}, {99.01f, 100.0f, 100}, {100.0f, 100.0f, 100},
                 {150.0f, 100.0f, 100}, {-3.0f, 0.0f, 0},     {42.25f, 42.25f, 0},   {NAN, 0.0f, 0}};
    for (const auto& c : cases) {
        object->lovePercentage = BoyfriendObject::clampLovePercentage(c.stored);
        EXPECT_EQ(object->lovePercentage, c.kept) << c.stored;
        EXPECT_EQ(object->getPresentPercentage(PRESENT_FIRST), c.progress) << c.stored;
    }
}

TEST_F(BoyfriendObjectTest, SecondPresentCountsDownToReadyAndSaves) {
    auto* object = qe::as<BoyfriendObject>(PlayerProfile::shareInstance()->getBfObjectArray()->objectAtIndex(0));
    object->setCurrentPresentIndex(PRESENT_SECOND);
    object->startPresent();
    EXPECT_EQ(object->presentStatus, PRESENT_STATUS_COUNTING);
    EXPECT_EQ(object->getRemainTime(), 7200);
    EXPECT_EQ(object->getDuration(), 7200);
    EXPECT_EQ(object->getCurrentRequireGem(), 40);
    later(3600);
    EXPECT_EQ(object->getPresentPercentage(PRESENT_SECOND), 50.0f);
    // 3600 + 3599 = 7199 seconds, one short of the end. The next step overshoots to 7204, and the
    // remaining time must stop at 0 instead of going negative.
    later(3599);
    EXPECT_EQ(object->presentStatus, PRESENT_STATUS_COUNTING);
    later(5);
    EXPECT_EQ(object->presentStatus, PRESENT_STATUS_READY);
    EXPECT_EQ(object->getRemainTime(), 0);
    EXPECT_EQ(object->getCurrentRequireGem(), 0);
    std::string id = std::to_string(object->getDBBoyfriend()->getBfID());
    auto* stored = qe::as<Number<int>>(storedMember("bfObjRoot", id, "status"));
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->getValue(), PRESENT_STATUS_READY);
}

TEST_F(BoyfriendObjectTest, PriceOfTheRunningPresentFollowsTheMinutesLeft) {
    // The prices fit a rate of 41/120 gems a minute for the second present and 241/720 for the
    // third, cut to a whole number and held between 1 and the full price. 600 s are 10 minutes, 10
    // * 41 / 120 = 3.4, so 3; 7200 s give 41, capped at 40; 119 s are one whole minute, 0.3,
    // raised to 1.
    const struct {
        BoyfriendPresentIndex index;
        int remain;
        int price;
    } cases[] = {{PRESENT_SECOND, 7200, 40},  {PRESENT_SECOND, 3600, 20}, {PRESENT_SECOND, 600, 3},
                 {PRESENT_SECOND, 119, 1},    {PRESENT_SECOND, 0, 1},     {PRESENT_THIRD, 43200, 240},
                 {PRESENT_THIRD, 21600, 120}, {PRESENT_THIRD, 60, 1}};
    for (const auto& c : cases) {
        BoyfriendObject* object = boyfriend(c.index);
        object->presentStatus = PRESENT_STATUS_COUNTING;
        // Set by hand with no frame before the price is read, so no tick can recompute it from the
        // start time.
        object->setRemainTime(c.remain);
        EXPECT_EQ(object->getCurrentRequireGem(), c.price) << c.index << " " << c.remain;
    }
}

TEST_F(BoyfriendObjectTest, PauseKeepsWhatWasLeftAcrossADay) {
    BoyfriendObject* object = boyfriend(PRESENT_SECOND);
    object->startPresent();
    later(4200);
    ASSERT_EQ(object->getRemainTime(), 3000);
    object->pausePresent();
    EXPECT_EQ(object->presentStatus, PRESENT_STATUS_PAUSED);
    EXPECT_EQ(object->getStartTime(), 0);
    later(86400);
    EXPECT_EQ(object->getRemainTime(), 3000);
    // Resuming starts a new countdown from the present moment whose duration is the 3000 seconds
    // left, not the full 7200. The frame after it recomputes the remaining time from these two
    // values and must come to the same 3000.
    object->startPresent();
    EXPECT_EQ(object->getStartTime(), now());
    EXPECT_EQ(object->getDuration(), 3000);
    frame();
    EXPECT_EQ(object->getRemainTime(), 3000);
    later(3000);
    EXPECT_EQ(object->presentStatus, PRESENT_STATUS_READY);
}

TEST_F(BoyfriendObjectTest, ResumingACountingPresentOnlyRebuildsItsDuration) {
    // As after a load: counting, the saved start kept, the duration not saved.
    BoyfriendObject* object = boyfriend(PRESENT_THIRD);
    object->presentStatus = PRESENT_STATUS_COUNTING;
    // 43000 of the 43200 seconds have passed, so 200 are left. Had startPresent() written a new
    // start time, the player would wait the whole time again after each load.
    object->setStartTime(kStart - 43000);
    object->startPresent();
    EXPECT_EQ(object->getStartTime(), kStart - 43000);
    EXPECT_EQ(object->getDuration(), 43200);
    frame();
    EXPECT_EQ(object->getRemainTime(), 200);
}

TEST_F(BoyfriendObjectTest, APausedReadyPresentIsReadyAgainOnTheNextFrame) {
    BoyfriendObject* object = boyfriend(PRESENT_SECOND);
    object->presentStatus = PRESENT_STATUS_READY;
    object->pausePresent();
    // Starting goes through counting even with nothing left to wait for; the ready status comes
    // back only with a tick.
    object->startPresent();
    EXPECT_EQ(object->presentStatus, PRESENT_STATUS_COUNTING);
    frame();
    EXPECT_EQ(object->presentStatus, PRESENT_STATUS_READY);
}

TEST_F(BoyfriendObjectTest, CollectingEveryPresentCompletesAllThreeBars) {
    BoyfriendObject* object = boyfriend(PRESENT_FIRST);
    object->lovePercentage = 100;
    // nextGift() also starts the present it moves on to, so no startPresent() call is needed
    // before the countdown is checked.
    object->nextGift();
    EXPECT_EQ(object->getCurrentPresentIndex(), PRESENT_SECOND);
    EXPECT_EQ(object->presentStatus, PRESENT_STATUS_COUNTING);
    EXPECT_EQ(object->getRemainTime(), 7200);
    EXPECT_EQ(object->getPresentPercentage(PRESENT_THIRD), 0.0f);
    object->nextGift();
    EXPECT_EQ(object->getCurrentPresentIndex(), PRESENT_THIRD);
    EXPECT_EQ(object->getDuration(), 43200);
    EXPECT_EQ(object->getPresentPercentage(PRESENT_SECOND), 100.0f);
    object->nextGift();
    EXPECT_EQ(object->getCurrentPresentIndex(), PRESENT_ALL_RECEIVED);
    for (BoyfriendPresentIndex index : {PRESENT_FIRST, PRESENT_SECOND, PRESENT_THIRD})
        EXPECT_EQ(object->getPresentPercentage(index), 100.0f) << index;
    object->nextGift();  // nothing beyond the last present
    EXPECT_EQ(object->getCurrentPresentIndex(), PRESENT_ALL_RECEIVED);
}

}  // namespace
