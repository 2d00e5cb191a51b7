#pragma once
#include <string>
#include <vector>

#include "engine/skeleton/Timelines.h"

namespace qe {

class Skeleton;

// A named set of timelines; its duration is the time of its last key.
class Animation {
public:
    explicit Animation(std::string name) : name_(std::move(name)) {}

    const std::string& getName() const { return name_; }
    float getDuration() const { return duration_; }

    // Poses the skeleton at `time` (wrapped into the duration when looping). Bone timelines write
    // over whatever the bones hold; with `bonesOnly` the slot and draw-order timelines are left
    // out (an animation being faded out does not switch pictures).
    void apply(Skeleton& skeleton, float time, bool loop, bool bonesOnly = false) const;

    std::vector<BoneTimeline> boneTimelines;
    std::vector<SlotColorTimeline> colorTimelines;
    std::vector<SlotAttachmentTimeline> attachmentTimelines;
    DrawOrderTimeline drawOrderTimeline;  // no keys: the draw order is not animated

    // Recomputes the duration from the keys; the reader calls it once all timelines are in.
    void updateDuration();

private:
    std::string name_;
    float duration_ = 0;
};

}  // namespace qe
