/*
 * Runs animations on tracks in two steps: update() moves the clocks, and apply() turns them into a
 * pose without moving them. Each track owns its current entry, which owns the entry it is fading
 * from, and so on down a chain. setAnimation() builds that chain, trims it and starts the fade;
 * advanceMix() cuts off parts that have finished; applyEntry() poses the chain from its oldest end
 * up. Tracks run in index order, so a later one writes over bones that an earlier one set.
 */
#include "engine/skeleton/AnimationState.h"

#include <cmath>

#include "engine/skeleton/AnimationStateData.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"

namespace qe {

namespace {

// Interrupting crossfades again and again nests them; past this depth the oldest fading
// animations are dropped (they are nearly invisible by then).
const size_t kMaxMixDepth = 4;

// Counted from the newest entry at depth 0, links at depths 0, 1 and 2 stay and the one at depth 3
// is cut, leaving the current animation and at most three fading ones.
void trimMixChain(TrackEntry& entry, size_t depth) {
    if (!entry.mixingFrom) return;
    if (depth + 1 >= kMaxMixDepth)
        entry.mixingFrom.reset();
    else
        trimMixChain(*entry.mixingFrom, depth + 1);
}

// The fade itself runs on the delta without the entry's own time scale, while the fading
// animation's clock keeps its own. Dropping a finished link frees everything below it too.
void advanceMix(TrackEntry& entry, float delta) {
    TrackEntry* from = entry.mixingFrom.get();
    if (!from) return;
    entry.mixTime += delta;
    if (entry.mixTime >= entry.mixDuration) {
        entry.mixingFrom.reset();
        return;
    }
    from->time += delta * from->timeScale;
    advanceMix(*from, delta);
}

}  // namespace

AnimationState::AnimationState(AnimationStateData* data) { assignRetained(data_, data); }

AnimationState::~AnimationState() {
    tracks_.clear();
    releaseAndNull(data_);
}

TrackEntry* AnimationState::setAnimation(int trackIndex, const std::string& animationName, bool loop) {
    return setAnimation(trackIndex, data_->getSkeletonData()->findAnimation(animationName), loop);
}

TrackEntry* AnimationState::setAnimation(int trackIndex, const Animation* animation, bool loop) {
    if (!animation || trackIndex < 0 || trackIndex >= kMaxTracks) return nullptr;
    // Tracks skipped over stay null, which is why the loops test each entry.
    if (tracks_.size() <= size_t(trackIndex)) tracks_.resize(trackIndex + 1);
    auto entry = std::make_unique<TrackEntry>();
    entry->animation = animation;
    entry->loop = loop;
    std::unique_ptr<TrackEntry>& current = tracks_[trackIndex];
    if (current) {
        // With no mix duration, the old entry is destroyed by the assignment below and the switch
        // is immediate.
        float mix = data_->getMix(current->animation, animation);
        if (mix > 0) {
            entry->mixDuration = mix;
            entry->mixingFrom = std::move(current);
            trimMixChain(*entry, 0);
        }
    }
    current = std::move(entry);
    return current.get();
}

TrackEntry* AnimationState::getCurrent(int trackIndex) const {
    if (trackIndex < 0 || size_t(trackIndex) >= tracks_.size()) return nullptr;
    return tracks_[trackIndex].get();
}

void AnimationState::clearTrack(int trackIndex) {
    if (trackIndex >= 0 && size_t(trackIndex) < tracks_.size()) tracks_[trackIndex].reset();
}

void AnimationState::clearTracks() { tracks_.clear(); }

void AnimationState::update(float delta) {
    struct Completion {
        int track;
        std::string name;
        int loops;
    };
    // Names are copied because a listener may replace or clear the very entry that completed.
    std::vector<Completion> completions;
    delta *= timeScale_;
    for (size_t i = 0; i < tracks_.size(); ++i) {
        TrackEntry* entry = tracks_[i].get();
        if (!entry) continue;
        float before = entry->time;
        entry->time += delta * entry->timeScale;
        float duration = entry->animation->getDuration();
        if (!entry->loop) {
            if (!entry->completionReported && entry->isComplete()) {
                entry->completionReported = true;
                completions.push_back({int(i), entry->animation->getName(), 1});
            }
        } else if (duration > 0) {
            // With duration 2, going from 3.9 to 4.1 takes the count from 1 to 2 and reports 2
            // loops; a step across several ends reports once, with the latest count.
            int loopsBefore = int(std::floor(before / duration));
            int loopsNow = int(std::floor(entry->time / duration));
            if (loopsNow > loopsBefore) completions.push_back({int(i), entry->animation->getName(), loopsNow});
        }
        advanceMix(*entry, delta);
    }
    if (!completeListener_) return;
    for (const Completion& c : completions) completeListener_(c.track, c.name, c.loops);
}

void AnimationState::apply(Skeleton& skeleton) {
    skeleton.setBonesToSetupPose();
    for (auto& entry : tracks_)
        if (entry) applyEntry(*entry, skeleton, 0, false);
}

std::vector<AnimationState::BonePose>& AnimationState::poseBuffer(size_t index, size_t boneCount) {
    if (poses_.size() <= index) poses_.resize(index + 1);
    poses_[index].resize(boneCount);
    return poses_[index];
}

void AnimationState::applyEntry(TrackEntry& entry, Skeleton& skeleton, size_t depth, bool bonesOnly) {
    if (!entry.mixingFrom) {
        entry.animation->apply(skeleton, entry.time, entry.loop, bonesOnly);
        return;
    }
    // Both animations are applied over the same starting pose and the results blended, so a bone
    // that only one of them moves fades between that pose and the starting one.
    std::vector<Bone>& bones = skeleton.getBones();
    // Each depth has two buffers, its starting pose and its faded-from pose: 0 and 1 for depth 0,
    // 2 and 3 for depth 1.
    std::vector<BonePose>& base = poseBuffer(depth * 2, bones.size());
    for (size_t i = 0; i < bones.size(); ++i) {
        const Bone& b = bones[i];
        base[i] = {b.x, b.y, b.rotation, b.scaleX, b.scaleY, b.shearX, b.shearY};
    }
    applyEntry(*entry.mixingFrom, skeleton, depth + 1, true);
    // Fetched after the nested call, which may have grown the buffer list.
    std::vector<BonePose>& from = poseBuffer(depth * 2 + 1, bones.size());
    // Looked up again because base may dangle; this must follow the poseBuffer call above, which
    // can grow the list as well.
    std::vector<BonePose>& start = poses_[depth * 2];
    for (size_t i = 0; i < bones.size(); ++i) {
        Bone& b = bones[i];
        from[i] = {b.x, b.y, b.rotation, b.scaleX, b.scaleY, b.shearX, b.shearY};
        b.x = start[i].x;
        b.y = start[i].y;
        b.rotation = start[i].rotation;
        b.scaleX = start[i].scaleX;
        b.scaleY = start[i].scaleY;
        b.shearX = start[i].shearX;
        b.shearY = start[i].shearY;
    }
    entry.animation->apply(skeleton, entry.time, entry.loop, bonesOnly);
    float alpha = entry.getMixAlpha();
    for (size_t i = 0; i < bones.size(); ++i) {
        Bone& b = bones[i];
        const BonePose& f = from[i];
        b.x = f.x + (b.x - f.x) * alpha;
        b.y = f.y + (b.y - f.y) * alpha;
        // Wrapping the difference turns the short way round: from 170 to -170 is 20 degrees, not
        // -340, so halfway is 180.
        b.rotation = f.rotation + wrapDegrees(b.rotation - f.rotation) * alpha;
        b.scaleX = f.scaleX + (b.scaleX - f.scaleX) * alpha;
        b.scaleY = f.scaleY + (b.scaleY - f.scaleY) * alpha;
        b.shearX = f.shearX + (b.shearX - f.shearX) * alpha;
        b.shearY = f.shearY + (b.shearY - f.shearY) * alpha;
    }
}

}  // namespace qe
