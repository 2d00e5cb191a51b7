/*
 * Poses a skeleton by running each group of timelines at one time, and derives the length used for
 * looping from their last keys.
 */
#include "engine/skeleton/Animation.h"

#include <algorithm>
#include <cmath>

namespace qe {

namespace {
// Assumes keys in time order; a timeline without keys counts as 0.
template <class Timeline>
float lastKeyTime(const Timeline& timeline) {
    return timeline.frames.empty() ? 0 : timeline.frames.back().time;
}
}  // namespace

void Animation::updateDuration() {
    float duration = lastKeyTime(drawOrderTimeline);
    for (const auto& t : boneTimelines) duration = std::max(duration, lastKeyTime(t));
    for (const auto& t : colorTimelines) duration = std::max(duration, lastKeyTime(t));
    for (const auto& t : attachmentTimelines) duration = std::max(duration, lastKeyTime(t));
    duration_ = duration;
}

void Animation::apply(Skeleton& skeleton, float time, bool loop, bool bonesOnly) const {
    // With a duration of 2, time 5 becomes 1 and time 2 becomes 0; a zero duration would make fmod
    // return NaN.
    if (loop && duration_ > 0) time = std::fmod(time, duration_);
    for (const auto& timeline : boneTimelines) timeline.apply(skeleton, time);
    if (bonesOnly) return;
    for (const auto& timeline : colorTimelines) timeline.apply(skeleton, time);
    for (const auto& timeline : attachmentTimelines) timeline.apply(skeleton, time);
    drawOrderTimeline.apply(skeleton, time);
}

}  // namespace qe
