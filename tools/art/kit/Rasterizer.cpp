/*
 * Computes how much of each pixel a set of polygons covers. Polygon sides become edges sorted by
 * their top, and an active list carries those that touch the current pixel row. Each row is
 * sampled along 16 horizontal lines; the crossings on a line are paired into spans by the fill
 * rule, and span lengths are measured exactly in x. Spans gather in two row buffers, which a
 * running sum turns into coverage. The mask spans just the polygons' bounds clipped to the target,
 * and stays empty if nothing falls inside.
 */
#include "tools/art/kit/Rasterizer.h"

#include <algorithm>
#include <cmath>

namespace artkit {

namespace {

// Sets the vertical precision: a shape whose flat top lies at y = 2.3 covers 11 of the 16 lines in
// row 2, so 0.6875 instead of 0.7.
constexpr int kSubRows = 16;

// yTop is always less than yBottom; the original direction survives in `winding`. A side from (4,
// 10) to (0, 2) becomes yTop 2, xAtTop 0, slope 0.5, winding -1.
struct Edge {
    double yTop, yBottom, xAtTop, slope;  // slope = dx/dy
    int winding;
};

struct Crossing {
    double x;
    int winding;
};

}  // namespace

CoverageMask rasterize(const std::vector<std::vector<Point>>& polygons, int targetWidth, int targetHeight,
                       FillRule rule) {
    CoverageMask mask;
    std::vector<Edge> edges;
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    for (const auto& poly : polygons) {
        for (size_t i = 0; i < poly.size(); ++i) {
            Point a = poly[i], b = poly[(i + 1) % poly.size()];
            minX = std::min(minX, a.x);
            maxX = std::max(maxX, a.x);
            minY = std::min(minY, a.y);
            maxY = std::max(maxY, a.y);
            // Horizontal sides cross no sample line, and their slope would divide by zero.
            if (a.y == b.y) continue;
            int winding = a.y < b.y ? 1 : -1;
            if (a.y > b.y) std::swap(a, b);
            edges.push_back({a.y, b.y, a.x, (b.x - a.x) / (b.y - a.y), winding});
        }
    }
    if (edges.empty()) return mask;
    int x0 = std::max(0, static_cast<int>(std::floor(minX)));
    int x1 = std::min(targetWidth, static_cast<int>(std::ceil(maxX)) + 1);
    int y0 = std::max(0, static_cast<int>(std::floor(minY)));
    int y1 = std::min(targetHeight, static_cast<int>(std::ceil(maxY)) + 1);
    if (x0 >= x1 || y0 >= y1) return mask;
    mask.x0 = x0;
    mask.y0 = y0;
    mask.width = x1 - x0;
    mask.height = y1 - y0;
    mask.coverage.assign(static_cast<size_t>(mask.width) * mask.height, 0.f);

    std::sort(edges.begin(), edges.end(), [](const Edge& l, const Edge& r) { return l.yTop < r.yTop; });
    // Points into `edges`, which must not be changed from here on.
    std::vector<const Edge*> active;
    std::vector<Crossing> crossings;
    // A span that ends on the right border writes at index `width`, one past the last pixel.
    std::vector<float> partial(mask.width + 2), steps(mask.width + 2);
    size_t nextEdge = 0;
    const float weight = 1.0f / kSubRows;
    const double left = x0, right = x1;

    auto addSpan = [&](double xa, double xb) {
        xa = std::clamp(xa, left, right) - x0;
        xb = std::clamp(xb, left, right) - x0;
        if (xb <= xa) return;
        int ia = static_cast<int>(xa), ib = static_cast<int>(xb);
        if (ia == ib) {
            partial[ia] += static_cast<float>(xb - xa) * weight;
            return;
        }
        // A span from 1.25 to 3.5 adds 0.75 to pixel 1 and 0.5 to pixel 3, while steps +1 at 2 and
        // -1 at 3 fill pixel 2, each times the line's weight. Long spans thus cost four writes.
        partial[ia] += static_cast<float>(ia + 1 - xa) * weight;
        steps[ia + 1] += weight;
        steps[ib] -= weight;
        partial[ib] += static_cast<float>(xb - ib) * weight;
    };

    for (int y = y0; y < y1; ++y) {
        while (nextEdge < edges.size() && edges[nextEdge].yTop < y + 1) active.push_back(&edges[nextEdge++]);
        // Runs after the additions, so edges lying wholly above the first visible row are dropped
        // at once.
        active.erase(std::remove_if(active.begin(), active.end(), [y](const Edge* e) { return e->yBottom <= y; }),
                     active.end());
        std::fill(partial.begin(), partial.end(), 0.f);
        std::fill(steps.begin(), steps.end(), 0.f);
        for (int s = 0; s < kSubRows; ++s) {
            double sy = y + (s + 0.5) / kSubRows;
            crossings.clear();
            for (const Edge* e : active) {
                // The half-open range counts a vertex shared by two edges once, not twice.
                if (sy >= e->yTop && sy < e->yBottom)
                    crossings.push_back({e->xAtTop + (sy - e->yTop) * e->slope, e->winding});
            }
            if (crossings.size() < 2) continue;
            std::sort(crossings.begin(), crossings.end(),
                      [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
            int winding = 0;
            double spanStart = 0;
            for (const Crossing& c : crossings) {
                // Nested squares of the same direction give sums 1, 2, 1, 0: non-zero makes one
                // span, parity makes two with a hole between.
                bool wasInside = rule == FillRule::NonZero ? winding != 0 : (winding & 1) != 0;
                winding += c.winding;
                bool inside = rule == FillRule::NonZero ? winding != 0 : (winding & 1) != 0;
                if (!wasInside && inside) spanStart = c.x;
                if (wasInside && !inside) addSpan(spanStart, c.x);
            }
        }
        float running = 0;
        float* row = &mask.coverage[static_cast<size_t>(y - y0) * mask.width];
        for (int x = 0; x < mask.width; ++x) {
            running += steps[x];
            // Clamping absorbs float rounding and overlapping contributions.
            row[x] = std::min(1.0f, std::max(0.0f, running + partial[x]));
        }
    }
    return mask;
}

}  // namespace artkit
