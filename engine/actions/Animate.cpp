/*
 * Shows a list of sprite frames over time by mapping progress to a frame index. FrameAnimation
 * retains its frames and can serve several Animate actions, each with its own run state. Starting
 * saves the sprite's current frame if it is to be restored, and stop() puts it back.
 */
#include "engine/actions/Animate.h"

#include <algorithm>

#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

namespace qe {

FrameAnimation* FrameAnimation::create(const std::vector<SpriteFrame*>& frames, float delayPerFrame) {
    auto* animation = new FrameAnimation();
    animation->autorelease();
    for (SpriteFrame* frame : frames) {
        // Null frames are left out, so they add nothing to getDuration() either.
        if (!frame) continue;
        frame->retain();
        animation->frames_.push_back(frame);
    }
    animation->delayPerFrame_ = delayPerFrame;
    return animation;
}

FrameAnimation::~FrameAnimation() {
    for (SpriteFrame* frame : frames_) frame->release();
}

Animate* Animate::create(FrameAnimation* animation, bool restoreOriginalFrame) {
    if (!animation || animation->getFrames().empty()) return nullptr;
    auto* animate = new Animate();
    animate->autorelease();
    animate->initWithDuration(animation->getDuration());
    assignRetained(animate->animation_, animation);
    animate->restoreOriginalFrame_ = restoreOriginalFrame;
    return animate;
}

Animate::~Animate() {
    releaseAndNull(animation_);
    releaseAndNull(originalFrame_);
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No frame has index -1, so the first update sets one.
    shownIndex_ = -1;
    releaseAndNull(originalFrame_);
    if (auto* sprite = dynamic_cast<Sprite*>(target); sprite && restoreOriginalFrame_)
        assignRetained(originalFrame_, sprite->displayFrame());
}

void Animate::stop() {
    // Must come before the base stop(), which clears target_.
    if (auto* sprite = dynamic_cast<Sprite*>(target_); sprite && originalFrame_)
        sprite->setDisplayFrame(originalFrame_);
    ActionInterval::stop();
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (!sprite) return;
    const auto& frames = animation_->getFrames();
    // With 4 frames, t = 0.6 gives 2.4 and so frame 2; t = 1 gives 4, which is held at 3.
    int index = std::min(static_cast<int>(frames.size()) - 1, static_cast<int>(t * static_cast<float>(frames.size())));
    if (index == shownIndex_) return;
    shownIndex_ = index;
    sprite->setDisplayFrame(frames[static_cast<size_t>(index)]);
}

}  // namespace qe
