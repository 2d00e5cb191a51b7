#include "tools/art/avatar/Posing.h"

#include <cmath>

namespace avatar {

namespace {

artkit::Point rotated(artkit::Point p, double degrees) {
    double r = degrees * M_PI / 180, c = std::cos(r), s = std::sin(r);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

artkit::Affine worldOf(artkit::Point origin, double rotation) {
    return artkit::Affine::translate(origin.x, origin.y) * artkit::Affine::rotate(rotation);
}

}  // namespace

LocalBone localOf(const Figure& figure, const Bone& bone) {
    const Bone* parent = figure.bone(bone.parent);
    if (!parent) return {bone.origin.x, bone.origin.y, bone.rotation};
    artkit::Point p = rotated(bone.origin - parent->origin, -parent->rotation);
    return {p.x, p.y, bone.rotation - parent->rotation};
}

Placement placeOnBone(const Bone& bone, const Box& frame) {
    artkit::Point p = rotated(frame.centre() - bone.origin, -bone.rotation);
    return {p.x, p.y, -bone.rotation, frame.width(), frame.height()};
}

std::map<std::string, artkit::Affine> poseDeltas(const Figure& figure, const Animation* animation, double time) {
    struct World {
        artkit::Point origin;
        double rotation;
    };
    std::map<std::string, World> world;
    std::map<std::string, artkit::Affine> deltas;
    for (const Bone& bone : figure.bones) {
        LocalBone local = localOf(figure, bone);
        double angle = animation ? sampleRotation(*animation, bone.name, time) : 0;
        double tx = 0, ty = 0;
        if (animation) sampleTranslation(*animation, bone.name, time, tx, ty);
        World w;
        auto parent = world.find(bone.parent);
        if (parent == world.end()) {
            w = {{local.x + tx, local.y + ty}, local.rotation + angle};
        } else {
            w.origin = parent->second.origin + rotated({local.x + tx, local.y + ty}, parent->second.rotation);
            w.rotation = parent->second.rotation + local.rotation + angle;
        }
        world[bone.name] = w;
        deltas[bone.name] = worldOf(w.origin, w.rotation) * worldOf(bone.origin, bone.rotation).inverse();
    }
    return deltas;
}

}  // namespace avatar
