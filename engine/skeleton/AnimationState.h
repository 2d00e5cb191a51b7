#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/skeleton/TrackEntry.h"

namespace qe {

class AnimationStateData;
class Skeleton;

// Plays animations on numbered tracks and crossfades between them with the durations of its
// state data. Higher tracks are applied over lower ones. Retains the state data.
class AnimationState {
public:
    using CompleteListener = std::function<void(int trackIndex, const std::string& animationName, int loopCount)>;
    static const int kMaxTracks = 16;

    explicit AnimationState(AnimationStateData* data);
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    AnimationStateData* getData() const { return data_; }

    // Replaces what the track plays, crossfading from it when the pair has a mix duration.
    // Null when the animation or the track index does not exist.
    TrackEntry* setAnimation(int trackIndex, const std::string& animationName, bool loop);
    TrackEntry* setAnimation(int trackIndex, const Animation* animation, bool loop);
    TrackEntry* getCurrent(int trackIndex) const;
    void clearTrack(int trackIndex);
    void clearTracks();

    // Advances every track (and fading animation) by delta × time scale; reports completions
    // after all tracks have moved, so a listener may start new animations.
    void update(float delta);
    // Poses the skeleton's bones from the setup pose, and its slots, from the tracks.
    void apply(Skeleton& skeleton);

    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }
    // Called when a non-looping animation reaches its end and each time a looping one goes round.
    void setCompleteListener(CompleteListener listener) { completeListener_ = std::move(listener); }

private:
    struct BonePose {
        float x, y, rotation, scaleX, scaleY, shearX, shearY;
    };
    void applyEntry(TrackEntry& entry, Skeleton& skeleton, size_t depth, bool bonesOnly);
    std::vector<BonePose>& poseBuffer(size_t index, size_t boneCount);

    AnimationStateData* data_ = nullptr;
    std::vector<std::unique_ptr<TrackEntry>> tracks_;
    std::vector<std::vector<BonePose>> poses_;  // scratch poses for crossfades, reused every frame
    float timeScale_ = 1;
    CompleteListener completeListener_;
};

}  // namespace qe
