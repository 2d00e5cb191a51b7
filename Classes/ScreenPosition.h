#pragma once
#include "engine/base/Types.h"

// Anchor points of the visible area, computed once at launch. Layouts drawn for the 320 x 480
// design are placed on the "minimum" rectangle centred in the visible area, so on taller
// screens they sit in the middle instead of clinging to the bottom.
class ScreenPosition {
public:
    static void init(const qe::Vec2& origin, const qe::Size& size);

    static const qe::Vec2& visibleCenter();
    static const qe::Vec2& visibleTopLeft();
    static const qe::Vec2& visibleTopRight();
    static const qe::Vec2& visibleBottomLeft();
    static const qe::Vec2& visibleBottomRight();
    static const qe::Vec2& visibleTopMiddle();
    static const qe::Vec2& visibleBottomMiddle();
    static const qe::Vec2& visibleLeftMiddle();
    static const qe::Vec2& visibleRightMiddle();
    static const qe::Vec2& minimumTopLeft();
    static const qe::Vec2& minimumTopRight();
    static const qe::Vec2& minimumBottomLeft();
    static const qe::Vec2& minimumBottomRight();
    static const qe::Vec2& minimumTopMiddle();
    static const qe::Vec2& minimumBottomMiddle();
    static const qe::Vec2& minimumLeftMiddle();
    static const qe::Vec2& minimumRightMiddle();
};
