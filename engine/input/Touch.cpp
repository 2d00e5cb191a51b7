/*
 * Creates autoreleased touches; whoever keeps one longer must retain it.
 */
#include "engine/input/Touch.h"

namespace qe {

Touch* Touch::create(int id, const Vec2& location) {
    auto* t = new Touch(id, location);
    t->autorelease();
    return t;
}

}  // namespace qe
