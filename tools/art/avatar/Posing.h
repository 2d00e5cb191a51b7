#pragma once
// Bone and attachment placement of a figure in the terms the skeleton file stores: relative to the
// parent bone, and relative to the bone an attachment hangs on.
#include "tools/art/avatar/Figure.h"

namespace avatar {

struct LocalBone {
    double x, y, rotation;  // relative to the parent, as the skeleton file stores them (in figure units)
};
LocalBone localOf(const Figure& figure, const Bone& bone);

// Where an attachment filling `frame` sits on its bone: position, rotation, size in bone space.
struct Placement {
    double x, y, rotation, width, height;
};
Placement placeOnBone(const Bone& bone, const Box& frame);

}  // namespace avatar
