#pragma once
#include <map>
#include <string>
#include <utility>

#include "engine/base/Ref.h"

namespace qe {

class Animation;
class SkeletonData;

// Crossfade durations between pairs of animations of one skeleton data. Retains the data.
class AnimationStateData : public Ref {
public:
    static AnimationStateData* create(SkeletonData* data);
    ~AnimationStateData() override;

    SkeletonData* getSkeletonData() const { return data_; }
    // False (nothing stored) when either animation does not exist.
    bool setMix(const std::string& fromName, const std::string& toName, float duration);
    void setMix(const Animation* from, const Animation* to, float duration);
    // The duration for that pair, or the default mix.
    float getMix(const Animation* from, const Animation* to) const;
    void setDefaultMix(float duration) { defaultMix_ = duration; }
    float getDefaultMix() const { return defaultMix_; }

private:
    AnimationStateData() = default;
    SkeletonData* data_ = nullptr;
    std::map<std::pair<const Animation*, const Animation*>, float> mixes_;
    float defaultMix_ = 0;
};

}  // namespace qe
