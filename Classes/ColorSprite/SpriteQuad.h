#pragma once
#include <string>

#include "Classes/ColorSprite/SkeletonSpriteDelegate.h"
#include "engine/scene/Sprite.h"

// A plain image drawn in place of a skeleton attachment (uncoloured attachments).
class SpriteQuad : public qe::Sprite, public SkeletonSpriteDelegate {
public:
    static SpriteQuad* create(const std::string& path);

    void setTextureQuad(const qe::Quad& quad) override;
    void renderOnSkeleton(qe::Renderer& renderer, const qe::AffineTransform& nodeToWorld) override;

private:
    SpriteQuad() = default;
};
