/*
 * Stores fade lengths by ordered pair of animations, so A to B and B to A are set separately, and
 * falls back to a default for the rest.
 */
#include "engine/skeleton/AnimationStateData.h"

#include "engine/skeleton/SkeletonData.h"

namespace qe {

AnimationStateData* AnimationStateData::create(SkeletonData* data) {
    if (!data) return nullptr;
    auto* stateData = new AnimationStateData();
    assignRetained(stateData->data_, data);
    stateData->autorelease();
    return stateData;
}

AnimationStateData::~AnimationStateData() { releaseAndNull(data_); }

bool AnimationStateData::setMix(const std::string& fromName, const std::string& toName, float duration) {
    const Animation* from = data_->findAnimation(fromName);
    const Animation* to = data_->findAnimation(toName);
    if (!from || !to) return false;
    setMix(from, to, duration);
    return true;
}

void AnimationStateData::setMix(const Animation* from, const Animation* to, float duration) {
    // Setting a pair again overwrites its duration.
    mixes_[{from, to}] = duration;
}

float AnimationStateData::getMix(const Animation* from, const Animation* to) const {
    auto it = mixes_.find({from, to});
    // A stored 0 still beats the default, which lets one pair switch without a fade.
    return it == mixes_.end() ? defaultMix_ : it->second;
}

}  // namespace qe
