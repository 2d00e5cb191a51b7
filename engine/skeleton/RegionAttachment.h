#pragma once
#include "engine/skeleton/Attachment.h"

namespace qe {

class Bone;
struct AtlasPage;
struct AtlasRegion;

// A rectangular picture placed on a bone. Corners are kept in the order bottom-left, top-left,
// top-right, bottom-right, as (x, y) pairs.
class RegionAttachment : public Attachment {
public:
    enum { BottomLeftX = 0, BottomLeftY, TopLeftX, TopLeftY, TopRightX, TopRightY, BottomRightX, BottomRightY };

    RegionAttachment(std::string name, std::string path)
        : Attachment(AttachmentType::Region, std::move(name), std::move(path)) {}

    // Placement on the bone, as the skeleton file gives it (already scaled).
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;

    // Takes picture, texture coordinates and trim from an atlas region.
    void setRegion(const AtlasRegion& region);
    // No atlas picture: a unit region with zero texture coordinates, so that the quad is the
    // attachment's own width × height (a sprite attachment drawn from its own image file).
    void setUnitRegion();

    // The atlas page the picture is on; null for a sprite attachment.
    const AtlasPage* getPage() const { return page_; }
    bool isRotated() const { return rotated_; }
    float getRegionOffsetX() const { return regionOffsetX_; }
    float getRegionOffsetY() const { return regionOffsetY_; }
    float getRegionWidth() const { return regionWidth_; }
    float getRegionHeight() const { return regionHeight_; }
    float getRegionOriginalWidth() const { return regionOriginalWidth_; }
    float getRegionOriginalHeight() const { return regionOriginalHeight_; }

    // Recomputes the corners in bone space; call after changing the placement or the region.
    void updateOffset();
    // Corners in the skeleton's world space (the bone's world transform applied).
    void computeWorldVertices(const Bone& bone, float worldVertices[8]) const;
    // Texture coordinates of the corners, in the same order.
    const float* getUVs() const { return uvs_; }
    const float* getOffset() const { return offset_; }

private:
    const AtlasPage* page_ = nullptr;
    bool rotated_ = false;
    float regionOffsetX_ = 0, regionOffsetY_ = 0;
    float regionWidth_ = 1, regionHeight_ = 1;
    float regionOriginalWidth_ = 1, regionOriginalHeight_ = 1;
    float offset_[8] = {};
    float uvs_[8] = {};
};

}  // namespace qe
