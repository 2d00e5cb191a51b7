#pragma once
// The girl's body plan: bones in their setup pose and the slots that hang pictures on them.
//
// Figure units: y up, origin between the soles, the girl's hair reaching 752. Every slot has a
// frame, an axis-aligned box in figure units in the setup pose; every picture of the slot is drawn
// in that box and the skeleton places it there, so item art is painted in figure coordinates
// and needs no per-item placement.
//
// The skeleton file holds the figure scaled by `skeletonScale` around its root bone, which sits
// where the screens' placements want it (see docs/CONTENT.md, "How tall the avatars are"): the
// screens put the root, not the feet, at their positions.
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
    std::vector<Bone> bones;   // parents before children; the first is the root
    std::vector<Slot> slots;   // back to front: the setup draw order
    double skeletonScale = 1;  // skeleton units per figure unit
    const Bone* bone(const std::string& name) const;
    const Slot* slot(const std::string& name) const;
    // A point, length or box of the figure in skeleton units, the root bone at the origin.
    artkit::Point toSkeleton(artkit::Point p) const;
    double toSkeleton(double length) const { return length * skeletonScale; }
    Box toSkeleton(const Box& b) const;
};

// Pixel size of a slot's picture in a set of `pixelsPerUnit` pixels per skeleton unit (0.5 "sd",
// 1 "hd"): the "sd" size rounded, and every other set an exact multiple of it.
struct PictureSize {
    int width, height;
};
PictureSize pictureSize(const Figure& figure, const Box& frame, double pixelsPerUnit);
// Canvas transform that maps a frame onto a whole picture (y flipped).
artkit::Affine frameToPicture(const Box& frame, PictureSize size);

// The girl, with her 59 dressable slots and an uncleared ground shadow; her root a little below
// the hips.
const Figure& femaleFigure();
// The boyfriends share one figure; their slots hold atlas regions of each one's own page. Their
// root sits lower (below the knee), so that placed beside her as the screens place him, he stands
// on her floor.
const Figure& maleFigure();

// Canvas transform that maps a frame to a picture of `scale` pixels per unit (y flipped).
artkit::Affine frameToPixels(const Box& frame, double scale);

// Landmarks of the girl's body that painters of body and clothes share.
namespace girl {
constexpr double kRootY = 300;  // the root bone's height
constexpr double kEyeY = 606, kEyeX = 25, kBrowY = 634, kMouthY = 563, kNoseY = 584;
constexpr double kHeadY = 614;  // centre of the face oval
constexpr double kShoulderY = 496, kWaistY = 400, kHipY = 335, kKneeY = 188, kAnkleY = 46;
}  // namespace girl

}  // namespace avatar
