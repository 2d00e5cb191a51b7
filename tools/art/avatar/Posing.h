#pragma once
// Bone transforms of a figure: the local values the skeleton file stores, and the world pose of an
// animation at a time (for previews and for checking that poses move).
#include <map>
#include <string>

#include "tools/art/avatar/Animation.h"
#include "tools/art/avatar/Figure.h"

namespace avatar {

struct LocalBone {
    double x, y, rotation;  // relative to the parent, as the skeleton file stores them
};
LocalBone localOf(const Figure& figure, const Bone& bone);

// Where an attachment filling `frame` sits on its bone: position, rotation, size in bone space.
struct Placement {
    double x, y, rotation, width, height;
};
Placement placeOnBone(const Bone& bone, const Box& frame);

// For every bone, the transform from setup-pose figure coordinates to posed figure coordinates
// (null animation: the identity).
std::map<std::string, artkit::Affine> poseDeltas(const Figure& figure, const Animation* animation, double time);

}  // namespace avatar
