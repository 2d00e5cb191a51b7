#include "Classes/Avatar.h"

#include "Classes/ColorSprite/SkeletonExt.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"

Avatar::~Avatar() {
    // A pending idle step calls back into this avatar: the node may outlive it in its screen.
    if (skeleton_) skeleton_->stopAllActions();
    qe::releaseAndNull(skeleton_);
}

void Avatar::setSkeleton(SkeletonExt* skeleton) { qe::assignRetained(skeleton_, skeleton); }

void Avatar::playOnce(const char* animation) {
    if (!skeleton_) return;
    skeleton_->stopAllActions();
    skeleton_->setAnimation(0, animation, false);
}

void Avatar::scheduleIdleStep(float delay, std::function<void()> next) {
    if (!skeleton_) return;
    skeleton_->runAction(qe::Sequence::create(qe::DelayTime::create(delay), qe::CallFunc::create(std::move(next))));
}
