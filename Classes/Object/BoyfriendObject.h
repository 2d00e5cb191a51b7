#pragma once
#include "engine/base/Ref.h"

class DBBoyfriend;
class FrameTicker;

// The present a boyfriend is bringing: the first at full love, then two timed ones.
enum BoyfriendPresentIndex : int {
    PRESENT_FIRST = 0,
    PRESENT_SECOND = 1,
    PRESENT_THIRD = 2,
    PRESENT_ALL_RECEIVED = 3,
};

enum {
    PRESENT_STATUS_IDLE = 0,
    PRESENT_STATUS_PAUSED = 1,
    PRESENT_STATUS_COUNTING = 2,
    PRESENT_STATUS_READY = 3,
};

// One catalogue boyfriend's love percentage and the timers of his presents. Only the boyfriend
// at home counts down; the others are paused with what was left. Ticks itself every frame and
// saves the profile when a present becomes ready.
class BoyfriendObject : public qe::Ref {
public:
    static constexpr int kSecondPresentSeconds = 7200;
    static constexpr int kLaterPresentSeconds = 43200;

    // All fields zero, the per-frame tick scheduled; the profile sets the catalogue row.
    static BoyfriendObject* create();
    // The love percentage every writer stores: within 0..100, and exactly 100 above 99 (so the
    // first present is never kept out of reach by a fraction).
    static float clampLovePercentage(float percentage);

    ~BoyfriendObject() override;

    virtual void update(float dt);
    // Seconds since 1970 (64 bits, like every stored wall-clock time).
    virtual long long getStartTime() const { return startTime_; }
    virtual void setStartTime(long long time) { startTime_ = time; }
    virtual int getRemainTime() const { return remainTime_; }
    virtual void setRemainTime(int time) { remainTime_ = time; }
    virtual int getDuration() const { return duration_; }
    virtual void setDuration(int duration) { duration_ = duration; }
    virtual DBBoyfriend* getDBBoyfriend() const { return dbBoyfriend_; }
    virtual void setDBBoyfriend(DBBoyfriend* boyfriend);
    virtual BoyfriendPresentIndex getCurrentPresentIndex() const { return currentPresentIndex_; }
    virtual void setCurrentPresentIndex(BoyfriendPresentIndex index) { currentPresentIndex_ = index; }

    void startPresent();
    void pausePresent();
    // After a present was collected: on to the next one, whose timer starts at once.
    void nextGift();
    // nextGift without its save, for a caller that saves the present and the step in one write.
    void advanceToNextGift();
    // While paused the per-frame tick does nothing, so a present cannot turn ready (and free)
    // while the player is asked whether to pay for it; the wall clock still runs meanwhile.
    bool getPause() const { return pause_; }
    void setPause(bool pause) { pause_ = pause; }
    // 0..100, for the three progress bars of the boyfriend list.
    float getPresentPercentage(BoyfriendPresentIndex index) const;
    // Gems to get the running present now; 0 unless counting.
    int getCurrentRequireGem() const;

    // Read and written directly by the club, the gifts and the profile loader.
    int presentStatus = PRESENT_STATUS_IDLE;
    float lovePercentage = 0;

private:
    BoyfriendObject();
    int presentSeconds() const;
    void startCountdown(int length);

    long long startTime_ = 0;
    int remainTime_ = 0;
    int duration_ = 0;
    DBBoyfriend* dbBoyfriend_ = nullptr;
    BoyfriendPresentIndex currentPresentIndex_ = PRESENT_FIRST;
    FrameTicker* ticker_ = nullptr;
    bool pause_ = false;
};
