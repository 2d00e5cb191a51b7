/*
 * Defines the shared colour and blend constants and the longer rectangle and transform arithmetic,
 * which works on minimum and maximum edges and turns them back into origin and size at the end.
 */
#include "engine/base/Types.h"

#include <algorithm>

namespace qe {

// Constant-initialized through the constexpr constructor, so static initializers in other files
// can read these colours whatever the order they run in.
const Color3B Color3B::WHITE(255, 255, 255);
const Color3B Color3B::BLACK(0, 0, 0);
const Color3B Color3B::RED(255, 0, 0);
const Color3B Color3B::GREEN(0, 255, 0);
const Color3B Color3B::BLUE(0, 0, 255);
const Color3B Color3B::YELLOW(255, 255, 0);
const Color3B Color3B::GRAY(166, 166, 166);

// GL enum values written out so this header stays free of GL includes.
const BlendFunc BlendFunc::ALPHA_PREMULTIPLIED = {1 /*GL_ONE*/, 0x0303 /*GL_ONE_MINUS_SRC_ALPHA*/};
const BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED = {0x0302 /*GL_SRC_ALPHA*/, 0x0303};
const BlendFunc BlendFunc::ADDITIVE = {0x0302, 1};
// Source times one plus destination times zero: the drawn pixel replaces what was there.
const BlendFunc BlendFunc::DISABLE = {1, 0};

// (0,0,10,10) with (20,5,10,10) gives (0,0,30,15). A rectangle of zero size still counts as a
// point and stretches the result to reach it.
Rect Rect::unionWithRect(const Rect& r) const {
    float minX = std::min(getMinX(), r.getMinX());
    float minY = std::min(getMinY(), r.getMinY());
    float maxX = std::max(getMaxX(), r.getMaxX());
    float maxY = std::max(getMaxY(), r.getMaxY());
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

// Order matters: a scale by 2 concatenated with a first move of 3 along x gives tx = 2*3 = 6, as
// the move gets scaled too.
AffineTransform AffineTransform::concat(const AffineTransform& f) const {
    return make(a * f.a + c * f.b, b * f.a + d * f.b, a * f.c + c * f.d, b * f.c + d * f.d, a * f.tx + c * f.ty + tx,
                b * f.tx + d * f.ty + ty);
}

AffineTransform AffineTransform::inverse() const {
    float det = a * d - b * c;
    // A transform that flattens the plane has no inverse; identity stands in and avoids the
    // division by zero. Otherwise, scale 2 with tx 10 inverts to scale 0.5 with tx -5, taking 50
    // back to 20.
    if (det == 0) return identity();
    float inv = 1.0f / det;
    return make(d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv);
}

// All four corners are needed because rotation can make any of them the extreme one. A quarter
// turn (a=0, b=1, c=-1, d=0) takes (0,0,4,2) to (-2,0,2,4).
Rect AffineTransform::applyToRect(const Rect& r) const {
    Vec2 p[4] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
                 apply({r.getMinX(), r.getMaxY()}), apply({r.getMaxX(), r.getMaxY()})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace qe
