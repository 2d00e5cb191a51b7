/*
 * Keeps one shared set of anchor points, worked out by init from the origin and size of the
 * visible area and handed out by the getters. init has to run before the points are used for a
 * layout. A later init replaces the whole set, and because the getters return references into it,
 * a reference kept from earlier then shows the new values.
 */
#include "Classes/ScreenPosition.h"

namespace {
// Half of the 320 x 480 minimum layout size.
constexpr float kHalfMinimumWidth = 160;
constexpr float kHalfMinimumHeight = 240;

struct Points {
    qe::Vec2 visibleCenter, visibleTopLeft, visibleTopRight, visibleBottomLeft, visibleBottomRight, visibleTopMiddle,
        visibleBottomMiddle, visibleLeftMiddle, visibleRightMiddle;
    qe::Vec2 minimumTopLeft, minimumTopRight, minimumBottomLeft, minimumBottomRight, minimumTopMiddle,
        minimumBottomMiddle, minimumLeftMiddle, minimumRightMiddle;
};

Points points;

// Halfway along the line between two corners: (0, 524) and (320, 524) give (160, 524).
qe::Vec2 midpoint(const qe::Vec2& a, const qe::Vec2& b) { return (a + b) / 2; }
}  // namespace

// y grows upwards, so the top edge is the origin plus the height. The set is built in a local and
// copied at the end, so the arguments may even refer to stored points without changing halfway.
void ScreenPosition::init(const qe::Vec2& o, const qe::Size& s) {
    Points p;
    p.visibleCenter = qe::Vec2(o.x + s.width / 2, o.y + s.height / 2);
    p.visibleTopLeft = qe::Vec2(o.x, o.y + s.height);
    p.visibleTopRight = qe::Vec2(o.x + s.width, o.y + s.height);
    p.visibleBottomLeft = o;
    p.visibleBottomRight = qe::Vec2(o.x + s.width, o.y);
    p.visibleTopMiddle = qe::Vec2(o.x + s.width / 2, o.y + s.height);
    p.visibleBottomMiddle = qe::Vec2(o.x + s.width / 2, o.y);
    p.visibleLeftMiddle = qe::Vec2(o.x, o.y + s.height / 2);
    p.visibleRightMiddle = qe::Vec2(o.x + s.width, o.y + s.height / 2);
    // The minimum rectangle hangs on the centre, not on the origin. An area of 320 x 568 at (0, 0)
    // has its centre at (160, 284), so the rectangle runs from (0, 44) to (320, 524). On an area
    // less than 480 high it reaches past the visible edges.
    const qe::Vec2& c = p.visibleCenter;
    p.minimumTopLeft = qe::Vec2(c.x - kHalfMinimumWidth, c.y + kHalfMinimumHeight);
    p.minimumTopRight = qe::Vec2(c.x + kHalfMinimumWidth, c.y + kHalfMinimumHeight);
    p.minimumBottomLeft = qe::Vec2(c.x - kHalfMinimumWidth, c.y - kHalfMinimumHeight);
    p.minimumBottomRight = qe::Vec2(c.x + kHalfMinimumWidth, c.y - kHalfMinimumHeight);
    // The edge middles come from the corners just computed, so the corners have to be set first.
    p.minimumTopMiddle = midpoint(p.minimumTopLeft, p.minimumTopRight);
    p.minimumBottomMiddle = midpoint(p.minimumBottomLeft, p.minimumBottomRight);
    p.minimumLeftMiddle = midpoint(p.minimumTopLeft, p.minimumBottomLeft);
    p.minimumRightMiddle = midpoint(p.minimumTopRight, p.minimumBottomRight);
    points = p;
}

const qe::Vec2& ScreenPosition::visibleCenter() { return points.visibleCenter; }
const qe::Vec2& ScreenPosition::visibleTopLeft() { return points.visibleTopLeft; }
const qe::Vec2& ScreenPosition::visibleTopRight() { return points.visibleTopRight; }
const qe::Vec2& ScreenPosition::visibleBottomLeft() { return points.visibleBottomLeft; }
const qe::Vec2& ScreenPosition::visibleBottomRight() { return points.visibleBottomRight; }
const qe::Vec2& ScreenPosition::visibleTopMiddle() { return points.visibleTopMiddle; }
const qe::Vec2& ScreenPosition::visibleBottomMiddle() { return points.visibleBottomMiddle; }
const qe::Vec2& ScreenPosition::visibleLeftMiddle() { return points.visibleLeftMiddle; }
const qe::Vec2& ScreenPosition::visibleRightMiddle() { return points.visibleRightMiddle; }
const qe::Vec2& ScreenPosition::minimumTopLeft() { return points.minimumTopLeft; }
const qe::Vec2& ScreenPosition::minimumTopRight() { return points.minimumTopRight; }
const qe::Vec2& ScreenPosition::minimumBottomLeft() { return points.minimumBottomLeft; }
const qe::Vec2& ScreenPosition::minimumBottomRight() { return points.minimumBottomRight; }
const qe::Vec2& ScreenPosition::minimumTopMiddle() { return points.minimumTopMiddle; }
const qe::Vec2& ScreenPosition::minimumBottomMiddle() { return points.minimumBottomMiddle; }
const qe::Vec2& ScreenPosition::minimumLeftMiddle() { return points.minimumLeftMiddle; }
const qe::Vec2& ScreenPosition::minimumRightMiddle() { return points.minimumRightMiddle; }
