#pragma once
#include <memory>

#include "engine/skeleton/Animation.h"

namespace qe {

// One animation playing on a track of an animation state. While `mixingFrom` is set, the
// animation it replaced is still advancing and being faded out over `mixDuration`.
struct TrackEntry {
    const Animation* animation = nullptr;
    bool loop = false;
    float time = 0;  // seconds since it started, not wrapped
    float timeScale = 1;
    float mixTime = 0;
    float mixDuration = 0;
    std::unique_ptr<TrackEntry> mixingFrom;
    bool completionReported = false;

    // A looping animation has completed once it went round once.
    bool isComplete() const { return time >= animation->getDuration(); }
    // How far the crossfade from `mixingFrom` has come (1: done).
    float getMixAlpha() const { return mixDuration > 0 && mixTime < mixDuration ? mixTime / mixDuration : 1; }
};

}  // namespace qe
