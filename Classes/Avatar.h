#pragma once
#include <functional>

#include "engine/base/Ref.h"

class SkeletonExt;

// A skeleton-animated figure shown on the screens: the girl or a boyfriend. Owns its skeleton
// node (retained); the screen adds the node to itself and places it.
class Avatar : public qe::Ref {
public:
    ~Avatar() override;
    // Null when the skeleton files could not be read.
    virtual SkeletonExt* getSkeleton() const { return skeleton_; }

protected:
    Avatar() = default;
    void setSkeleton(SkeletonExt* skeleton);
    // Plays an animation once on track 0, after cancelling whatever ran on the node (a pending
    // idle step among them).
    void playOnce(const char* animation);
    // Runs `next` after `delay` seconds as an action of the skeleton node, so that stopping the
    // node's actions cancels it.
    void scheduleIdleStep(float delay, std::function<void()> next);

    SkeletonExt* skeleton_ = nullptr;
};
