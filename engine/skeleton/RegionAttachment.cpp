#include "engine/skeleton/RegionAttachment.h"

#include <cmath>

#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Bone.h"

namespace qe {

void RegionAttachment::setRegion(const AtlasRegion& region) {
    page_ = region.page;
    rotated_ = region.rotate;
    regionOffsetX_ = float(region.offsetX);
    regionOffsetY_ = float(region.offsetY);
    regionWidth_ = float(region.width);
    regionHeight_ = float(region.height);
    regionOriginalWidth_ = float(region.originalWidth);
    regionOriginalHeight_ = float(region.originalHeight);
    if (rotated_) {
        // The packer stored the picture turned a quarter turn counter-clockwise: its bottom-left
        // corner sits at the page area's bottom-right, its top-left at the bottom-left, and so on.
        uvs_[BottomLeftX] = region.u2;
        uvs_[BottomLeftY] = region.v2;
        uvs_[TopLeftX] = region.u;
        uvs_[TopLeftY] = region.v2;
        uvs_[TopRightX] = region.u;
        uvs_[TopRightY] = region.v;
        uvs_[BottomRightX] = region.u2;
        uvs_[BottomRightY] = region.v;
    } else {
        // Page rows run downwards, so the picture's bottom is the area's v2.
        uvs_[BottomLeftX] = region.u;
        uvs_[BottomLeftY] = region.v2;
        uvs_[TopLeftX] = region.u;
        uvs_[TopLeftY] = region.v;
        uvs_[TopRightX] = region.u2;
        uvs_[TopRightY] = region.v;
        uvs_[BottomRightX] = region.u2;
        uvs_[BottomRightY] = region.v2;
    }
}

void RegionAttachment::setUnitRegion() {
    page_ = nullptr;
    rotated_ = false;
    regionOffsetX_ = regionOffsetY_ = 0;
    regionWidth_ = regionHeight_ = 1;
    regionOriginalWidth_ = regionOriginalHeight_ = 1;
    for (float& uv : uvs_) uv = 0;
}

void RegionAttachment::updateOffset() {
    // The trimmed picture covers only part of the original rectangle: scale the region's pixels
    // to the attachment's size, then place the trimmed part at its offset inside the rectangle.
    float pixelScaleX = regionOriginalWidth_ > 0 ? width / regionOriginalWidth_ * scaleX : 0;
    float pixelScaleY = regionOriginalHeight_ > 0 ? height / regionOriginalHeight_ * scaleY : 0;
    float left = -width / 2 * scaleX + regionOffsetX_ * pixelScaleX;
    float bottom = -height / 2 * scaleY + regionOffsetY_ * pixelScaleY;
    float right = left + regionWidth_ * pixelScaleX;
    float top = bottom + regionHeight_ * pixelScaleY;

    float radians = rotation * float(M_PI) / 180;
    float cosine = std::cos(radians), sine = std::sin(radians);
    auto place = [&](int index, float px, float py) {
        offset_[index] = px * cosine - py * sine + x;
        offset_[index + 1] = px * sine + py * cosine + y;
    };
    place(BottomLeftX, left, bottom);
    place(TopLeftX, left, top);
    place(TopRightX, right, top);
    place(BottomRightX, right, bottom);
}

void RegionAttachment::computeWorldVertices(const Bone& bone, float worldVertices[8]) const {
    for (int i = 0; i < 8; i += 2) {
        float px = offset_[i], py = offset_[i + 1];
        worldVertices[i] = bone.worldX + bone.a * px + bone.b * py;
        worldVertices[i + 1] = bone.worldY + bone.c * px + bone.d * py;
    }
}

}  // namespace qe
