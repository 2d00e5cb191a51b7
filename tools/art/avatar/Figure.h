#pragma once
// The girl's body plan: bones in their setup pose and the slots that hang pictures on them.
//
// Figure units are skeleton units: y up, origin between the feet, about 740 tall. Every slot has a
// frame, an axis-aligned box in figure units in the setup pose; every picture of the slot is drawn
// in that box and the skeleton places it there, so item art is painted in figure coordinates
// and needs no per-item placement.
#include <string>
#include <vector>

#include "tools/art/kit/Geometry.h"

namespace avatar {

struct Box {
    double x0, y0, x1, y1;  // figure units; x1 - x0 and y1 - y0 are even so the "sd" half is exact
    double width() const { return x1 - x0; }
    double height() const { return y1 - y0; }
    artkit::Point centre() const { return {(x0 + x1) / 2, (y0 + y1) / 2}; }
};

struct Bone {
    std::string name, parent;
    artkit::Point origin;  // world position in the setup pose
    double rotation;       // world rotation in degrees in the setup pose
    double length;
};

struct Slot {
    std::string name, bone;
    Box frame;
};

struct Figure {
    std::vector<Bone> bones;  // parents before children
    std::vector<Slot> slots;  // back to front: the setup draw order
    const Bone* bone(const std::string& name) const;
    const Slot* slot(const std::string& name) const;
};

// The girl, with her 59 dressable slots and an uncleared ground shadow.
const Figure& femaleFigure();
// The boyfriends share one figure; their slots hold atlas regions of each one's own page.
const Figure& maleFigure();

// Canvas transform that maps a frame to a picture of `scale` pixels per unit (y flipped).
artkit::Affine frameToPixels(const Box& frame, double scale);

// Landmarks of the girl's body that painters of body and clothes share.
namespace girl {
constexpr double kEyeY = 606, kEyeX = 25, kBrowY = 634, kMouthY = 563, kNoseY = 584;
constexpr double kHeadY = 614;  // centre of the face oval
constexpr double kShoulderY = 496, kWaistY = 400, kHipY = 335, kKneeY = 188, kAnkleY = 46;
}  // namespace girl

}  // namespace avatar
