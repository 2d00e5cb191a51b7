/*
 * Copies position and colour field by field, not whole vertices, so the sprite's quad keeps the
 * texture coordinates it already had.
 */
#include "Classes/ColorSprite/SkeletonSpriteDelegate.h"

#include "engine/render/Quad.h"

void SkeletonSpriteDelegate::takeCornersOf(const qe::Quad& given, qe::Quad& own) {
    auto take = [](const qe::V2F_C4B_T2F& from, qe::V2F_C4B_T2F& to) {
        to.x = from.x;
        to.y = from.y;
        to.color = from.color;
    };
    take(given.tl, own.tl);
    take(given.bl, own.bl);
    take(given.tr, own.tr);
    take(given.br, own.br);
}
