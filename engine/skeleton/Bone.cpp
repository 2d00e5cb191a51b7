#include "engine/skeleton/Bone.h"

#include <cmath>

namespace qe {

namespace {
const float kDegreesToRadians = float(M_PI) / 180;
}

void Bone::setToSetupPose() {
    x = data_.x;
    y = data_.y;
    rotation = data_.rotation;
    scaleX = data_.scaleX;
    scaleY = data_.scaleY;
    shearX = data_.shearX;
    shearY = data_.shearY;
}

void Bone::updateWorldTransform(float pa, float pb, float pc, float pd, float px, float py) {
    // Shear turns each local axis on its own, so the x and y axes are built separately.
    float xAxis = (rotation + shearX) * kDegreesToRadians;
    float yAxis = (rotation + 90 + shearY) * kDegreesToRadians;
    float la = std::cos(xAxis) * scaleX, lb = std::cos(yAxis) * scaleY;
    float lc = std::sin(xAxis) * scaleX, ld = std::sin(yAxis) * scaleY;
    a = pa * la + pb * lc;
    b = pa * lb + pb * ld;
    c = pc * la + pd * lc;
    d = pc * lb + pd * ld;
    worldX = pa * x + pb * y + px;
    worldY = pc * x + pd * y + py;
}

float Bone::getWorldRotation() const { return std::atan2(c, a) / kDegreesToRadians; }

}  // namespace qe
