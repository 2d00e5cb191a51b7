/*
 * Builds the two fixed body plans, the girl's from literal coordinates and the boy's by stretching
 * hers, and converts between their units, skeleton units and pixels. Bones and slots are made on
 * the first request for a figure and then shared by all callers. A picture's size comes from its
 * slot's frame through the figure's skeleton scale, and a transform made from the same frame and
 * size puts the painter's coordinates on the canvas. Changing a frame therefore changes both the
 * picture's size and where its art lands.
 */
#include "tools/art/avatar/Figure.h"

#include <algorithm>
#include <cmath>

namespace avatar {

namespace {

// Setup bones: trunk bones point up, limbs point down along the limb.
std::vector<Bone> girlBones() {
    // Derives rotation and length from the two joints, so they can't disagree. left_foot runs from
    // (-20, 46) to (-22, 4): the difference (-2, -42) gives about -92.7 degrees and a length of
    // about 42.
    auto limb = [](const char* name, const char* parent, artkit::Point from, artkit::Point to) {
        artkit::Point d = to - from;
        return Bone{name, parent, from, std::atan2(d.y, d.x) * 180 / M_PI, artkit::length(d)};
    };
    std::vector<Bone> bones = {
        {"root", "", {0, girl::kRootY}, 0, 0}, {"hip", "root", {0, 345}, 90, 40},   {"waist", "hip", {0, 385}, 90, 35},
        {"chest", "waist", {0, 420}, 90, 95},  {"neck", "chest", {0, 515}, 90, 30}, {"head", "neck", {0, 545}, 90, 140},
    };
    // Side 0 is "left" with negative x. Each limb starts where its parent ends, so a moved joint
    // has to be changed in both calls.
    for (int side = 0; side < 2; ++side) {
        double s = side == 0 ? -1 : 1;
        std::string p = side == 0 ? "left_" : "right_";
        bones.push_back(limb((p + "shoulder").c_str(), "chest", {58 * s, 492}, {71 * s, 398}));
        bones.push_back(limb((p + "arm").c_str(), (p + "shoulder").c_str(), {71 * s, 398}, {79 * s, 304}));
        bones.push_back(limb((p + "hand").c_str(), (p + "arm").c_str(), {79 * s, 304}, {81 * s, 258}));
        bones.push_back(limb((p + "upper_leg").c_str(), "hip", {30 * s, 330}, {24 * s, 188}));
        bones.push_back(limb((p + "lower_leg").c_str(), (p + "upper_leg").c_str(), {24 * s, 188}, {20 * s, 46}));
        bones.push_back(limb((p + "foot").c_str(), (p + "lower_leg").c_str(), {20 * s, 46}, {22 * s, 4}));
    }
    return bones;
}

// Frames per body region; mirrored for the right side.
Box mirror(const Box& b, bool right) { return right ? Box{-b.x1, b.y0, -b.x0, b.y1} : b; }

const Box kHead{-76, 520, 76, 702};
const Box kHair{-124, 330, 124, 752};
const Box kHeadAccessory{-130, 570, 130, 800};
const Box kChest{-92, 392, 92, 552};
const Box kWaist{-96, 300, 96, 430};
const Box kHip{-100, 262, 100, 416};
const Box kLongSkirt{-140, 20, 140, 430};
// Limb frames are given for the left side and overlap at the joints, leaving room for rounded
// ends: the leg frames share y 160 to 206 around the knee at 188.
const Box kShoulder{-104, 366, -32, 520};
const Box kArm{-114, 276, -44, 412};
const Box kHand{-112, 226, -50, 316};
const Box kUpperLeg{-72, 160, 10, 352};
const Box kLowerLeg{-62, 24, 12, 206};
const Box kFoot{-64, -8, 14, 62};
const Box kBagHand{-166, 110, -24, 310};
const Box kBagShoulder{-150, 230, 150, 524};
const Box kNecklace{-60, 430, 60, 530};
const Box kShadow{-110, -24, 110, 24};
const Box kWings{-200, 300, 200, 660};

// The order of the calls is the draw order, so moving a line changes what covers what.
std::vector<Slot> girlSlots() {
    std::vector<Slot> slots;
    auto add = [&](const std::string& name, const std::string& bone, const Box& frame) {
        slots.push_back({name, bone, frame});
    };
    // "l"/"left" is the side on the viewer's left.
    auto pair = [&](const std::string& leftName, const std::string& rightName, const std::string& bonePart,
                    const Box& frame) {
        add(leftName, "left_" + bonePart, mirror(frame, false));
        add(rightName, "right_" + bonePart, mirror(frame, true));
    };
    add("shadow", "root", kShadow);
    add("wings", "chest", kWings);
    add("hair_back", "head", kHair);
    add("bag_shoulder", "chest", kBagShoulder);
    // The back of a skirt goes behind the legs; bottom_hip, with the same frame, comes after them.
    add("bottom_back", "hip", kLongSkirt);
    // Lower limbs before upper ones: the rounded end of the thigh (the upper arm) is the knee
    // (the elbow) and hides the joint.
    pair("left_lower_leg", "right_lower_leg", "lower_leg", kLowerLeg);
    pair("left_foot", "right_foot", "foot", kFoot);
    pair("left_upper_leg", "right_upper_leg", "upper_leg", kUpperLeg);
    add("hip", "hip", kHip);
    add("chest", "chest", kChest);
    add("leggings_hip", "hip", kHip);
    pair("leggings_l_lower_leg", "leggings_r_lower_leg", "lower_leg", kLowerLeg);
    pair("leggings_l_foot", "leggings_r_foot", "foot", kFoot);
    pair("leggings_l_upper_leg", "leggings_r_upper_leg", "upper_leg", kUpperLeg);
    // Shoes come after leggings and before bottoms, so trouser legs cover the shoe tops.
    pair("shoes_l_lower_leg", "shoes_r_lower_leg", "lower_leg", kLowerLeg);
    pair("shoes_left", "shoes_right", "foot", kFoot);
    pair("bottom_l_lower_leg", "bottom_r_lower_leg", "lower_leg", kLowerLeg);
    pair("bottom_l_upper_leg", "bottom_r_upper_leg", "upper_leg", kUpperLeg);
    add("bottom_hip", "hip", kLongSkirt);
    pair("one_piece_l_lower_leg", "one_piece_r_lower_leg", "lower_leg", kLowerLeg);
    pair("one_piece_l_upper_leg", "one_piece_r_upper_leg", "upper_leg", kUpperLeg);
    add("one_piece_waist", "waist", kLongSkirt);
    add("top_waist", "waist", kWaist);
    add("one_piece_chest", "chest", kChest);
    add("top_chest", "chest", kChest);
    add("necklace", "chest", kNecklace);
    // Arms follow all torso slots and so lie over them. Within a side the order runs hand, arm,
    // shoulder, so each upper piece covers the joint below it, and the sleeves come after the bare
    // arm.
    for (const char* side : {"left", "right"}) {
        std::string s = side, l = s == "left" ? "l" : "r";
        bool right = s == "right";
        add(s + "_hand", s + "_hand", mirror(kHand, right));
        add(s + "_arm", s + "_arm", mirror(kArm, right));
        add(s + "_shoulder", s + "_shoulder", mirror(kShoulder, right));
        add("one_piece_" + l + "_arm", s + "_arm", mirror(kArm, right));
        add("one_piece_" + l + "_shoulder", s + "_shoulder", mirror(kShoulder, right));
        add("top_" + l + "_arm", s + "_arm", mirror(kArm, right));
        add("top_" + l + "_shoulder", s + "_shoulder", mirror(kShoulder, right));
    }
    // Hangs on the left hand only, and comes after both arms so that the bag covers them.
    add("bag_hand", "left_hand", kBagHand);
    // The face and its make-up share one frame, so their pictures line up without offsets.
    add("face", "head", kHead);
    add("eye_shadow", "head", kHead);
    add("eye_ball", "head", kHead);
    add("eye_shape", "head", kHead);
    add("rouge", "head", kHead);
    add("lip", "head", kHead);
    add("hair_front", "head", kHair);
    add("head_accessories", "head", kHeadAccessory);
    return slots;
}

// Screens put him 46 points lower than her and at 0.8 of his size; this root height puts his soles
// level with hers there.
constexpr double kBoyRootY = 164;

std::vector<Bone> boyBones() {
    // Taller and broader than the girl; the same bone names keep the animations readable.
    std::vector<Bone> bones = girlBones();
    for (Bone& b : bones) {
        b.origin.x *= 1.12;
        b.origin.y *= 1.08;
        b.length *= 1.08;
    }
    // Must follow the loop, which has just scaled the girl's root height of 300 to 324.
    bones.front().origin = {0, kBoyRootY};
    return bones;
}

std::vector<Slot> boySlots() {
    const double k = 1.08, kx = 1.12;
    auto scaled = [&](Box b) {
        // Rounds every edge outwards to an even number, so nothing is cut off and widths and
        // heights stay even. kFoot {-64, -8, 14, 62} becomes {-72, -10, 16, 68}; its mirrored box
        // becomes {-16, -10, 72, 68}, still an exact mirror image.
        return Box{std::floor(b.x0 * kx / 2) * 2, std::floor(b.y0 * k / 2) * 2, std::ceil(b.x1 * kx / 2) * 2,
                   std::ceil(b.y1 * k / 2) * 2};
    };
    std::vector<Slot> slots = {{"shadow", "root", scaled(kShadow)}, {"hair_back", "head", scaled(kHair)}};
    // As with the girl, lower legs come before upper legs so the thigh covers the knee, but both
    // sides' pieces are added one side at a time.
    for (const char* side : {"left", "right"}) {
        std::string s = side;
        bool right = s == "right";
        slots.push_back({s + "_lower_leg", s + "_lower_leg", scaled(mirror(kLowerLeg, right))});
        slots.push_back({s + "_foot", s + "_foot", scaled(mirror(kFoot, right))});
        slots.push_back({s + "_upper_leg", s + "_upper_leg", scaled(mirror(kUpperLeg, right))});
    }
    slots.push_back({"hip", "hip", scaled(kHip)});
    // Starts at 300 where kChest starts at 392, and is drawn over the hip slot.
    slots.push_back({"chest", "chest", scaled(Box{-96, 300, 96, 552})});  // his shirt reaches the belt
    for (const char* side : {"left", "right"}) {
        std::string s = side;
        bool right = s == "right";
        slots.push_back({s + "_hand", s + "_hand", scaled(mirror(kHand, right))});
        slots.push_back({s + "_arm", s + "_arm", scaled(mirror(kArm, right))});
        slots.push_back({s + "_shoulder", s + "_shoulder", scaled(mirror(kShoulder, right))});
    }
    slots.push_back({"face", "head", scaled(kHead)});
    slots.push_back({"hair_front", "head", scaled(kHair)});
    return slots;
}

}  // namespace

// Returns null for an unknown name. The pointer refers into the vector, so it lasts only as long
// as the figure and its bones stay unchanged.
const Bone* Figure::bone(const std::string& name) const {
    for (const Bone& b : bones)
        if (b.name == name) return &b;
    return nullptr;
}

// Null means the figure lacks the slot, which writePart relies on to reject a part.
const Slot* Figure::slot(const std::string& name) const {
    for (const Slot& s : slots)
        if (s.name == name) return &s;
    return nullptr;
}

// Sized so that at every placement the screens use, her head is below the status bar of a
// 480-point-high screen (docs/CONTENT.md has the table).
constexpr double kSkeletonScale = 0.84;

const Figure& femaleFigure() {
    // A function-local static is built once, even with several threads calling, so slot pointers
    // taken from it stay valid while the program runs.
    static const Figure figure{girlBones(), girlSlots(), kSkeletonScale};
    return figure;
}

const Figure& maleFigure() {
    static const Figure figure{boyBones(), boySlots(), kSkeletonScale};
    return figure;
}

artkit::Point Figure::toSkeleton(artkit::Point p) const {
    // Needs at least one bone, the root first. For the girl, the root at (0, 300) maps to the
    // origin and the soles at y 0 map to -252.
    artkit::Point root = bones.front().origin;
    return {(p.x - root.x) * skeletonScale, (p.y - root.y) * skeletonScale};
}

Box Figure::toSkeleton(const Box& b) const {
    // The scale is positive and no axis flips, so the low corner stays the low corner.
    artkit::Point lo = toSkeleton(artkit::Point{b.x0, b.y0}), hi = toSkeleton(artkit::Point{b.x1, b.y1});
    return {lo.x, lo.y, hi.x, hi.y};
}

PictureSize pictureSize(const Figure& figure, const Box& frame, double pixelsPerUnit) {
    const double sd = 0.5;
    auto pixels = [&](double length) {
        // Rounding happens at "sd" size, with a minimum of one pixel. A foot frame of 78 by 70
        // gives 32.76 by 29.4, so 33 by 29.
        long sdPixels = std::max(1L, std::lround(figure.toSkeleton(length) * sd));
        // Scales the rounded size, not the exact length: "hd" makes that foot 66 by 58, while
        // rounding 58.8 directly would give 59 and no longer be twice the "sd" height.
        return static_cast<int>(std::lround(sdPixels * pixelsPerUnit / sd));
    };
    return {pixels(frame.width()), pixels(frame.height())};
}

artkit::Affine frameToPicture(const Box& frame, PictureSize size) {
    // Each axis has its own scale because the sizes were rounded separately; the frame then fills
    // the picture exactly, at the cost of a very slight stretch.
    double sx = size.width / frame.width(), sy = size.height / frame.height();
    // The frame's top left corner (x0, y1) lands on pixel (0, 0) and its bottom edge y0 on the
    // picture's height.
    return {sx, 0, 0, -sy, -frame.x0 * sx, frame.y1 * sy};
}

artkit::Affine frameToPixels(const Box& frame, double scale) {
    // One scale serves both axes, with no rounding to whole pixels. At scale 2, kFoot's corner
    // (-64, 62) goes to (0, 0) and (14, -8) to (156, 140).
    return {scale, 0, 0, -scale, -frame.x0 * scale, frame.y1 * scale};
}

}  // namespace avatar
