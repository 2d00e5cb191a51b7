#pragma once
#include "Classes/Avatar.h"

// A boyfriend: the shared male skeleton with boyfriend n's atlas and skin, not dressable.
class MaleAvatar : public Avatar {
public:
    // Autoreleased; its skeleton is null when boyfriend n's files cannot be read.
    static MaleAvatar* create(int boyfriend);

    void loopIdleAnimation();
    void flirtAnimation();
    void flirtFinishAnimation();
    int getAnimationState() const { return animationState_; }

private:
    explicit MaleAvatar(int boyfriend);
    int animationState_ = 0;
};
