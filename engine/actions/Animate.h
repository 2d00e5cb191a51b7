#pragma once
#include <vector>

#include "engine/actions/Action.h"

namespace qe {

class SpriteFrame;

// A flip-book: sprite frames shown one after another, each for the same time (not to be confused
// with a skeleton animation).
class FrameAnimation : public Ref {
public:
    static FrameAnimation* create(const std::vector<SpriteFrame*>& frames, float delayPerFrame);
    ~FrameAnimation() override;
    const std::vector<SpriteFrame*>& getFrames() const { return frames_; }
    float getDelayPerFrame() const { return delayPerFrame_; }
    float getDuration() const { return delayPerFrame_ * static_cast<float>(frames_.size()); }

private:
    FrameAnimation() = default;
    std::vector<SpriteFrame*> frames_;
    float delayPerFrame_ = 0;
};

// Plays an animation on a sprite; with `restoreOriginalFrame` the sprite shows the frame it had
// before when the action ends or is stopped.
class Animate : public ActionInterval {
public:
    static Animate* create(FrameAnimation* animation, bool restoreOriginalFrame = false);
    ~Animate() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Animate* clone() const override { return create(animation_, restoreOriginalFrame_); }

private:
    Animate() = default;
    FrameAnimation* animation_ = nullptr;
    SpriteFrame* originalFrame_ = nullptr;
    bool restoreOriginalFrame_ = false;
    int shownIndex_ = -1;
};

}  // namespace qe
