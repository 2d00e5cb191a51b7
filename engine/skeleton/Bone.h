#pragma once
#include "engine/skeleton/BoneData.h"

namespace qe {

// A bone of a skeleton instance: its current local pose (what animations write) and the world
// transform derived from it and its parent's (what drawing reads).
class Bone {
public:
    Bone(const BoneData& data, Bone* parent) : data_(data), parent_(parent) { setToSetupPose(); }

    const BoneData& getData() const { return data_; }
    Bone* getParent() const { return parent_; }
    void setToSetupPose();

    // Derives the world transform from the local pose and the parent's world transform given
    // as the 2×2 matrix (pa pb; pc pd) and origin (px, py).
    void updateWorldTransform(float pa, float pb, float pc, float pd, float px, float py);
    // Angle of the bone's x axis in the world, in degrees.
    float getWorldRotation() const;

    // Local pose.
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
    // World transform: a point (lx, ly) in bone space is at (a·lx + b·ly + worldX, c·lx + d·ly + worldY).
    float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;

private:
    const BoneData& data_;
    Bone* parent_;
};

}  // namespace qe
