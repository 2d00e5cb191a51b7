/*
 * Covers each polyline with overlapping shapes: a quad per segment, two triangles per joint, and
 * discs for sharp turns and open ends. Shapes pass through addPositive, which gives them a
 * positive signed area, so where they overlap the winding numbers add up instead of cancelling.
 */
#include "tools/art/kit/Stroke.h"

#include <algorithm>
#include <cmath>

namespace artkit {

namespace {

double signedArea(const std::vector<Point>& poly) {
    double area = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        const Point& a = poly[i];
        const Point& b = poly[(i + 1) % poly.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area / 2;
}

// Takes its own copy, so reversing leaves the caller's points alone. Slivers are dropped: a joint
// on a straight run has equal normals, so its triangles have zero area.
void addPositive(std::vector<std::vector<Point>>& out, std::vector<Point> poly) {
    double area = signedArea(poly);
    if (std::fabs(area) < 1e-9) return;
    if (area < 0) std::reverse(poly.begin(), poly.end());
    out.push_back(std::move(poly));
}

void addDisc(std::vector<std::vector<Point>>& out, Point c, double r) {
    // About three units of outline per side: radius 10 gives 20 sides, radius 2 is raised to 8 and
    // radius 40 is cut to 64.
    int n = std::max(8, static_cast<int>(std::ceil(r * 2.0)));
    n = std::min(n, 64);
    std::vector<Point> disc;
    for (int i = 0; i < n; ++i) {
        double a = 2 * M_PI * i / n;
        disc.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    addPositive(out, std::move(disc));
}

}  // namespace

std::vector<std::vector<Point>> strokePolygons(const std::vector<Path::Polyline>& lines, double hw) {
    std::vector<std::vector<Point>> out;
    for (const Path::Polyline& line : lines) {
        std::vector<Point> pts;
        for (const Point& p : line.points) {
            // Near-duplicate points must go, because the segment length is a divisor below. A line
            // whose points coincide shrinks to one point and becomes a dot.
            if (pts.empty() || length(p - pts.back()) > 1e-6) pts.push_back(p);
        }
        if (line.closed && pts.size() > 2 && length(pts.front() - pts.back()) > 1e-6) pts.push_back(pts.front());
        if (pts.size() == 1) {
            addDisc(out, pts[0], hw);
            continue;
        }
        std::vector<Point> normals;
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            Point d = pts[i + 1] - pts[i];
            double len = length(d);
            // The direction turned by 90 degrees and scaled to hw: d = (3, 4) with hw = 2.5 gives
            // (-2, 1.5).
            Point n{-d.y / len * hw, d.x / len * hw};
            normals.push_back(n);
            addPositive(out, {pts[i] + n, pts[i] - n, pts[i + 1] - n, pts[i + 1] + n});
        }
        // Joins: both wedges between neighbouring quads, and a disc where the turn is sharp
        // enough for the wedge to look cut off.
        size_t joints = line.closed ? normals.size() : normals.size() - 1;
        for (size_t j = 0; j < joints; ++j) {
            const Point& n1 = normals[j];
            const Point& n2 = normals[(j + 1) % normals.size()];
            const Point& p = pts[j + 1];
            addPositive(out, {p, p + n1, p + n2});
            addPositive(out, {p, p - n1, p - n2});
            double cosTurn = (n1.x * n2.x + n1.y * n2.y) / (hw * hw);
            if (cosTurn < 0.8) addDisc(out, p, hw);
        }
        if (!line.closed) {
            addDisc(out, pts.front(), hw);
            addDisc(out, pts.back(), hw);
        }
    }
    return out;
}

}  // namespace artkit
