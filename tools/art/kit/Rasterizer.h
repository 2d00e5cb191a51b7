#pragma once
// Anti-aliased coverage of closed polygons: 16 sub-scanlines per pixel row with exact horizontal
// coverage, so edges get smooth 0..1 values without per-pixel supersampling.
#include <vector>

#include "tools/art/kit/Geometry.h"

namespace artkit {

enum class FillRule { NonZero, EvenOdd };

struct CoverageMask {
    int x0 = 0, y0 = 0, width = 0, height = 0;  // the covered box, clipped to the target
    std::vector<float> coverage;                // width * height values in 0..1
    float at(int x, int y) const { return coverage[(y - y0) * width + (x - x0)]; }
};

// Polygons are in pixel space (pixel (x, y) spans [x, x+1) × [y, y+1)); the mask is clipped to
// the target's [0, targetWidth) × [0, targetHeight).
CoverageMask rasterize(const std::vector<std::vector<Point>>& polygons, int targetWidth, int targetHeight,
                       FillRule rule = FillRule::NonZero);

}  // namespace artkit
