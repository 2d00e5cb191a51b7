/*
 * Sets up a boyfriend's skeleton and steps it through idle poses and flirts. animationState_ ties
 * the methods together: 0 to 2 name the next idle pose, 3 and 4 the two flirts.
 * loopIdleAnimation() plays a pose, stores the next state and schedules itself again, while the
 * flirt methods only play and set the state, leaving it to the next idle step to return to the
 * poses.
 */
#include "Classes/MaleAvatar.h"

#include "Classes/ColorSprite/SkeletonExt.h"
#include "engine/base/String.h"
#include "engine/scene/Director.h"

namespace {

struct Mix {
    const char* from;
    const char* to;
    float duration;
};
// Blend times in seconds for the idle cycle 1, 2, 3, 1 and for the way back from either flirt to
// "pose_1".
const Mix kMixes[] = {
    {"pose_1", "pose_2", 0.1f},       {"pose_2", "pose_3", 0.4f},         {"pose_3", "pose_1", 0.1f},
    {"flirt_finish", "pose_1", 0.5f}, {"flirt_finish_2", "pose_1", 0.5f},
};

const float kIdleStepSeconds = 3;

}  // namespace

MaleAvatar* MaleAvatar::create(int boyfriend) {
    auto* avatar = new MaleAvatar(boyfriend);
    avatar->autorelease();
    return avatar;
}

MaleAvatar::MaleAvatar(int boyfriend) {
    float scale = qe::Director::getInstance()->getContentScaleFactor() * 0.5f;
    SkeletonExt* skeleton = SkeletonExt::createWithFile(
        "avatar/male/skeleton.json", qe::stringWithFormat("avatar/male/bf_%d.txt", boyfriend), scale);
    if (!skeleton) return;
    setSkeleton(skeleton);
    skeleton->setSkin(qe::stringWithFormat("bf_%d", boyfriend));
    skeleton->setSpriteFilePathPrefix("avatar/male/");
    skeleton->setTimeScale(1);
    for (const Mix& mix : kMixes) skeleton->setMix(mix.from, mix.to, mix.duration);
}

void MaleAvatar::loopIdleAnimation() {
    switch (animationState_) {
        case 0:
            playOnce("pose_1");
            animationState_ = 1;
            break;
        case 1:
            playOnce("pose_2");
            animationState_ = 2;
            break;
        case 2:
            playOnce("pose_3");
            animationState_ = 0;
            break;
        case 3:
        case 4:
            // Back from a flirt: "pose_1" now, and the state-0 step plays it once more next time.
            animationState_ = 0;
            playOnce("pose_1");
            break;
        // A state outside 0 to 4 ends the loop, since nothing is scheduled after this return.
        default: return;
    }
    scheduleIdleStep(kIdleStepSeconds, [this] { loopIdleAnimation(); });
}

void MaleAvatar::flirtAnimation() {
    // A first flirt that is still playing is left to finish, so repeated calls do not restart it.
    if (animationState_ == 3 && skeleton_ && !skeleton_->isAnimationComplete()) return;
    animationState_ = 3;
    playOnce("flirt_finish");
}

void MaleAvatar::flirtFinishAnimation() {
    animationState_ = 4;
    playOnce("flirt_finish_2");
}
