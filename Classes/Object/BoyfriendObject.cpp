/*
 * Runs the timers of a boyfriend's presents. currentPresentIndex_ says which present is due and
 * presentStatus how far it is: startPresent() begins or resumes a countdown, update() works out
 * the time left on every frame and marks the present ready, and nextGift() moves on and starts
 * again. The time left comes from the wall clock and a start time, not from adding up frames, so
 * seconds spent away count too.
 */
#include "Classes/Object/BoyfriendObject.h"

#include <algorithm>

#include "Classes/Database/DBBoyfriend.h"
#include "Classes/Object/Countdown.h"
#include "Classes/Object/FrameTicker.h"
#include "Classes/Object/SkipPrice.h"
#include "Classes/PlayerProfile.h"
#include "engine/base/SoftAssert.h"

BoyfriendObject* BoyfriendObject::create() {
    auto* object = new BoyfriendObject();
    object->autorelease();
    return object;
}

float BoyfriendObject::clampLovePercentage(float percentage) {
    // NaN fails every comparison; it is no love at all.
    if (!(percentage > 0)) return 0;
    // 99 stays 99, while 99.2 becomes 100.
    return percentage > 99 ? 100 : percentage;
}

BoyfriendObject::BoyfriendObject() {
    ticker_ = FrameTicker::createRetained([this](float dt) { update(dt); });
}

BoyfriendObject::~BoyfriendObject() {
    // The ticker's callback holds a bare pointer to this object, so it has to stop before the
    // object goes.
    ticker_->stopAndRelease();
    qe::releaseAndNull(dbBoyfriend_);
}

void BoyfriendObject::setDBBoyfriend(DBBoyfriend* boyfriend) { qe::assignRetained(dbBoyfriend_, boyfriend); }

int BoyfriendObject::presentSeconds() const {
    return currentPresentIndex_ == PRESENT_SECOND ? kSecondPresentSeconds : kLaterPresentSeconds;
}

// The length is a whole present or what a pause left over: resuming with 1800 seconds left counts
// 1800 from now.
void BoyfriendObject::startCountdown(int length) {
    presentStatus = PRESENT_STATUS_COUNTING;
    QE_SOFT_ASSERT(dbBoyfriend_);
    startTime_ = countdownNow();
    duration_ = length;
}

void BoyfriendObject::startPresent() {
    // The first present has no timer: it waits for full love.
    if (currentPresentIndex_ == PRESENT_FIRST) return;
    switch (presentStatus) {
        case PRESENT_STATUS_IDLE:
            startCountdown(presentSeconds());
            // startCountdown() leaves remainTime_ alone, so a fresh countdown fills it here for
            // readers that come before the next tick.
            remainTime_ = duration_;
            break;
        case PRESENT_STATUS_COUNTING:
            // The duration is not saved: rebuild it after a load, keeping the saved start.
            duration_ = presentSeconds();
            break;
        case PRESENT_STATUS_PAUSED: startCountdown(remainTime_); break;
        default: break;
    }
}

// remainTime_ is kept on purpose: it is the length startPresent() resumes with.
void BoyfriendObject::pausePresent() {
    presentStatus = PRESENT_STATUS_PAUSED;
    startTime_ = 0;
}

void BoyfriendObject::update(float) {
    if (pause_ || presentStatus != PRESENT_STATUS_COUNTING) return;
    remainTime_ = countdownSecondsLeft(duration_, startTime_, countdownNow());
    if (remainTime_ > 0) return;
    // An overrun gives a negative number; zero keeps the progress at exactly 100 percent.
    remainTime_ = 0;
    presentStatus = PRESENT_STATUS_READY;
    PlayerProfile::shareInstance()->saveChanges();
}

void BoyfriendObject::nextGift() {
    advanceToNextGift();
    PlayerProfile::shareInstance()->saveChanges();
}

void BoyfriendObject::advanceToNextGift() {
    // Past the last present there is nothing further to count towards.
    if (currentPresentIndex_ < PRESENT_ALL_RECEIVED)
        currentPresentIndex_ = static_cast<BoyfriendPresentIndex>(currentPresentIndex_ + 1);
    // The status must be idle before startPresent(), whose idle branch is the one that starts a
    // full-length countdown.
    presentStatus = PRESENT_STATUS_IDLE;
    startTime_ = 0;
    startPresent();
}

float BoyfriendObject::getPresentPercentage(BoyfriendPresentIndex index) const {
    // All or nothing: the cast cuts 99.9 down to 99, which shows as 0.
    if (index == PRESENT_FIRST) return static_cast<int>(lovePercentage) == 100 ? 100.0f : 0.0f;
    if (index == currentPresentIndex_) {
        float totalMinutes = index == PRESENT_SECOND ? 120.0f : 720.0f;
        float minutesLeft = static_cast<float>(remainTime_) / 60.0f;
        // With 1800 seconds left of the second present, 30 of 120 minutes remain and the bar shows
        // 75.
        return (totalMinutes - minutesLeft) / totalMinutes * 100.0f;
    }
    return index > currentPresentIndex_ ? 0.0f : 100.0f;
}

int BoyfriendObject::getCurrentRequireGem() const {
    if (currentPresentIndex_ == PRESENT_FIRST || presentStatus != PRESENT_STATUS_COUNTING) return 0;
    bool second = currentPresentIndex_ == PRESENT_SECOND;
    // The second present with 3600 seconds left costs 60 * 41 / 120 = 20.5, cut to 20 gems.
    return getSkipGemPrice(remainTime_ / 60, second ? 40 : 240,
                           (second ? kSecondPresentSeconds : kLaterPresentSeconds) / 60);
}
