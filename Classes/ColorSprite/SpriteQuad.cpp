/*
 * Draws an image on corners supplied from outside: setTextureQuad writes them straight into quad_,
 * so it has to run before renderOnSkeleton draws them.
 */
#include "Classes/ColorSprite/SpriteQuad.h"

SpriteQuad* SpriteQuad::create(const std::string& path) {
    auto* sprite = new SpriteQuad();
    if (sprite->initWithFile(path)) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

void SpriteQuad::setTextureQuad(const qe::Quad& quad) { takeCornersOf(quad, quad_); }

void SpriteQuad::renderOnSkeleton(qe::Renderer& renderer, const qe::AffineTransform& nodeToWorld) {
    draw(renderer, nodeToWorld);
}
