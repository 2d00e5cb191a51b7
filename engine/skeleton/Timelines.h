#pragma once
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "engine/skeleton/Curve.h"

namespace qe {

class Skeleton;

// An angle brought into (-180, 180].
float wrapDegrees(float degrees);

// Keyed values over time. Keys are in time order; before the first key a timeline leaves its
// target alone, after the last it holds the last key. Values are relative to the setup pose, so
// an animation applied to bones in their setup pose gives the animation's pose.

// A bone's rotation (degrees, added to the setup rotation; x only), translation (added to the
// setup position, already scaled) or scale (multiplying the setup scale).
struct BoneTimeline {
    enum Kind { Rotate, Translate, Scale };
    struct Frame {
        float time = 0;
        float x = 0, y = 0;
        Curve curve;
    };
    Kind kind = Rotate;
    int boneIndex = 0;
    std::vector<Frame> frames;

    void apply(Skeleton& skeleton, float time) const;
};

struct SlotColorTimeline {
    struct Frame {
        float time = 0;
        Color4F color{1, 1, 1, 1};
        Curve curve;
    };
    int slotIndex = 0;
    std::vector<Frame> frames;

    void apply(Skeleton& skeleton, float time) const;
};

// Which attachment a slot shows; always held until the next key.
struct SlotAttachmentTimeline {
    struct Frame {
        float time = 0;
        std::string name;  // empty: the slot shows nothing
    };
    int slotIndex = 0;
    std::vector<Frame> frames;

    void apply(Skeleton& skeleton, float time) const;
};

// The order slots are drawn in, as slot indices; an empty order is the setup order.
struct DrawOrderTimeline {
    struct Frame {
        float time = 0;
        std::vector<int> order;
    };
    std::vector<Frame> frames;

    void apply(Skeleton& skeleton, float time) const;
};

}  // namespace qe
