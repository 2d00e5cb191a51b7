/*
 * Keeps one process-wide scale factor, 1 until set() accepts another.
 */
#include "engine/render/ContentScale.h"

#include <cstdio>

namespace qe {

namespace {
float contentScaleFactor = 1.0f;
}

float ContentScale::get() { return contentScaleFactor; }

void ContentScale::set(float factor) {
    // The negated comparison also refuses NaN, which fails every ordering test.
    if (!(factor > 0)) {
        std::fprintf(stderr, "ContentScale: %g is not a usable content scale factor\n", factor);
        return;
    }
    contentScaleFactor = factor;
}

}  // namespace qe
