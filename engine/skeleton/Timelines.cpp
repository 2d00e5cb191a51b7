/*
 * Poses a skeleton at a given time. Each apply finds the last key at or before that time, eases
 * bone values and slot colours toward the following key, and writes the result into the skeleton;
 * attachments and draw orders switch at their keys instead. Bone values are rebuilt from the setup
 * pose, not from the current one, so applying a timeline twice does not accumulate.
 */
#include "engine/skeleton/Timelines.h"

#include <algorithm>
#include <cmath>

#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/Slot.h"

namespace qe {

namespace {

// Index of the last key at or before `time`, or -1 before the first key.
template <class Frames>
int lastKeyAtOrBefore(const Frames& frames, float time) {
    // The wanted key is the one before the first later key: with keys at 0, 1 and 2, time 1 gives
    // index 1 and time -0.5 gives -1.
    auto after =
        std::upper_bound(frames.begin(), frames.end(), time, [](float t, const auto& frame) { return t < frame.time; });
    return int(after - frames.begin()) - 1;
}

// Eased progress from key i to key i + 1.
template <class Frames>
float progressToNextKey(const Frames& frames, int i, float time) {
    float span = frames[i + 1].time - frames[i].time;
    // A zero span cannot be divided by, so it counts as fully progressed.
    float t = span > 0 ? (time - frames[i].time) / span : 1;
    return frames[i].curve.apply(std::clamp(t, 0.f, 1.f));
}

float lerp(float from, float to, float t) { return from + (to - from) * t; }

}  // namespace

float wrapDegrees(float degrees) {
    // fmod keeps the sign and leaves less than a full turn, so one correction is enough: 350
    // becomes -10, and -550 becomes -190, then 170.
    degrees = std::fmod(degrees, 360.f);
    if (degrees > 180)
        degrees -= 360;
    else if (degrees < -180)
        degrees += 360;
    return degrees;
}

void BoneTimeline::apply(Skeleton& skeleton, float time) const {
    int i = lastKeyAtOrBefore(frames, time);
    if (i < 0) return;
    float vx = frames[i].x, vy = frames[i].y;
    if (size_t(i) + 1 < frames.size()) {
        // Rotating from 350 to 10, the difference of -340 wraps to 20, so linear progress of one
        // half gives 360, not 180.
        const Frame& next = frames[i + 1];
        float t = progressToNextKey(frames, i, time);
        // Rotations turn the short way round, as an animator expects from two keyed angles.
        vx = kind == Rotate ? vx + wrapDegrees(next.x - vx) * t : lerp(vx, next.x, t);
        vy = lerp(vy, next.y, t);
    }
    Bone& bone = skeleton.getBones()[boneIndex];
    const BoneData& setup = bone.getData();
    switch (kind) {
        case Rotate: bone.rotation = setup.rotation + vx; break;
        case Translate:
            bone.x = setup.x + vx;
            bone.y = setup.y + vy;
            break;
        case Scale:
            bone.scaleX = setup.scaleX * vx;
            bone.scaleY = setup.scaleY * vy;
            break;
    }
}

void SlotColorTimeline::apply(Skeleton& skeleton, float time) const {
    int i = lastKeyAtOrBefore(frames, time);
    if (i < 0) return;
    Color4F color = frames[i].color;
    if (size_t(i) + 1 < frames.size()) {
        const Color4F& next = frames[i + 1].color;
        float t = progressToNextKey(frames, i, time);
        color = Color4F(lerp(color.r, next.r, t), lerp(color.g, next.g, t), lerp(color.b, next.b, t),
                        lerp(color.a, next.a, t));
    }
    skeleton.getSlots()[slotIndex].color = color;
}

void SlotAttachmentTimeline::apply(Skeleton& skeleton, float time) const {
    int i = lastKeyAtOrBefore(frames, time);
    if (i < 0) return;
    Slot& slot = skeleton.getSlots()[slotIndex];
    const std::string& name = frames[i].name;
    // A slot already showing an attachment of this name keeps it without another lookup.
    const Attachment* current = slot.getAttachment();
    if (name.empty()) {
        slot.setAttachment(nullptr);
    } else if (!current || current->getName() != name) {
        slot.setAttachment(skeleton.getAttachment(slotIndex, name));
    }
}

void DrawOrderTimeline::apply(Skeleton& skeleton, float time) const {
    int i = lastKeyAtOrBefore(frames, time);
    if (i < 0) return;
    skeleton.setDrawOrder(frames[i].order);
}

}  // namespace qe
