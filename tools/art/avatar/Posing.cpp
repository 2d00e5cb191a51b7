/*
 * Turns figure positions into bone-relative ones: subtract the reference bone's origin, then turn
 * the difference back by its rotation in degrees.
 */
#include "tools/art/avatar/Posing.h"

#include <cmath>

namespace avatar {

namespace {

artkit::Point rotated(artkit::Point p, double degrees) {
    double r = degrees * M_PI / 180, c = std::cos(r), s = std::sin(r);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

}  // namespace

LocalBone localOf(const Figure& figure, const Bone& bone) {
    const Bone* parent = figure.bone(bone.parent);
    if (!parent) return {0, 0, bone.rotation};  // the root bone is the skeleton's origin
    // With the parent turned 90 degrees, an offset of (0, 10) becomes (10, 0).
    artkit::Point p = rotated(bone.origin - parent->origin, -parent->rotation);
    return {p.x, p.y, bone.rotation - parent->rotation};
}

Placement placeOnBone(const Bone& bone, const Box& frame) {
    artkit::Point p = rotated(frame.centre() - bone.origin, -bone.rotation);
    // The negative rotation cancels the bone's, keeping the picture upright.
    return {p.x, p.y, -bone.rotation, frame.width(), frame.height()};
}

}  // namespace avatar
