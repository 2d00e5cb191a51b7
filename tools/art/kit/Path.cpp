/*
 * Records an outline as a list of move, line, cubic and close commands, and turns that list into
 * point lists on demand. The shape builders are written in terms of the basic commands, and
 * quadratic curves are stored as cubics, so flattening handles just one kind of curve. current_
 * follows the end of the last command because quadTo() needs it, and start_ remembers where
 * close() returns to. polylines() replays the commands through a transform; flatten() keeps those
 * of its results that can enclose an area.
 */
#include "tools/art/kit/Path.h"

#include <algorithm>
#include <cmath>

namespace artkit {

Path& Path::moveTo(Point p) {
    commands_.push_back({Verb::Move, {p, {}, {}}});
    current_ = start_ = p;
    return *this;
}

Path& Path::lineTo(Point p) {
    commands_.push_back({Verb::Line, {p, {}, {}}});
    current_ = p;
    return *this;
}

Path& Path::quadTo(Point control, Point end) {
    // Degree elevation: the cubic with these controls traces the same parabola.
    Point c1 = current_ + (control - current_) * (2.0 / 3.0);
    // From (0, 0) with control (3, 3) and end (6, 0), the cubic's controls are (2, 2) and (4, 2).
    Point c2 = end + (control - end) * (2.0 / 3.0);
    return cubicTo(c1, c2, end);
}

Path& Path::cubicTo(Point c1, Point c2, Point end) {
    commands_.push_back({Verb::Cubic, {c1, c2, end}});
    current_ = end;
    return *this;
}

Path& Path::close() {
    commands_.push_back({Verb::Close, {}});
    current_ = start_;
    return *this;
}

Path& Path::polygon(const std::vector<Point>& points) {
    if (points.empty()) return *this;
    moveTo(points[0]);
    for (size_t i = 1; i < points.size(); ++i) lineTo(points[i]);
    return close();
}

Path& Path::ellipse(Point c, double rx, double ry) {
    // Four cubic quarter arcs; 0.5523 is the usual circle-fitting handle length.
    const double k = 0.5522847498;
    moveTo({c.x + rx, c.y});
    cubicTo({c.x + rx, c.y + ry * k}, {c.x + rx * k, c.y + ry}, {c.x, c.y + ry});
    cubicTo({c.x - rx * k, c.y + ry}, {c.x - rx, c.y + ry * k}, {c.x - rx, c.y});
    cubicTo({c.x - rx, c.y - ry * k}, {c.x - rx * k, c.y - ry}, {c.x, c.y - ry});
    cubicTo({c.x + rx * k, c.y - ry}, {c.x + rx, c.y - ry * k}, {c.x + rx, c.y});
    return close();
}

Path& Path::rect(double x, double y, double w, double h) {
    return polygon({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
}

Path& Path::roundRect(double x, double y, double w, double h, double r) {
    // The radius stops at half the shorter side, so opposite corners never overlap: a 100 by 40
    // box asked for 30 gets 20.
    r = std::min({r, w / 2, h / 2});
    if (r <= 0) return rect(x, y, w, h);
    const double k = 0.5522847498 * r;
    moveTo({x + r, y});
    lineTo({x + w - r, y});
    cubicTo({x + w - r + k, y}, {x + w, y + r - k}, {x + w, y + r});
    lineTo({x + w, y + h - r});
    cubicTo({x + w, y + h - r + k}, {x + w - r + k, y + h}, {x + w - r, y + h});
    lineTo({x + r, y + h});
    cubicTo({x + r - k, y + h}, {x, y + h - r + k}, {x, y + h - r});
    lineTo({x, y + r});
    cubicTo({x, y + r - k}, {x + r - k, y}, {x + r, y});
    return close();
}

// Each side is a cubic whose handles follow the chord between a point's two neighbours; adjoining
// sides use the same chord at their shared point, so the join is smooth. For the square (0, 0),
// (6, 0), (6, 6), (0, 6) at tension 1, the first side has handles (1, -1) and (5, -1). Tension 0
// puts the handles on the points and gives straight sides.
Path& Path::smoothClosed(const std::vector<Point>& pts, double tension) {
    const size_t n = pts.size();
    if (n < 3) return polygon(pts);
    moveTo(pts[0]);
    for (size_t i = 0; i < n; ++i) {
        // Adding n before subtracting 1 keeps the unsigned index from wrapping below zero at i =
        // 0.
        Point p0 = pts[(i + n - 1) % n], p1 = pts[i], p2 = pts[(i + 1) % n], p3 = pts[(i + 2) % n];
        Point c1 = p1 + (p2 - p0) * (tension / 6.0);
        Point c2 = p2 - (p3 - p1) * (tension / 6.0);
        cubicTo(c1, c2, p2);
    }
    return close();
}

Path& Path::append(const Path& other) {
    commands_.insert(commands_.end(), other.commands_.begin(), other.commands_.end());
    // Later commands carry on from where `other` ended.
    current_ = other.current_;
    start_ = other.start_;
    return *this;
}

namespace {

// Appends the points after p0, which the caller has already stored. `tolerance` must be above
// zero, as it is a divisor.
void flattenCubic(Point p0, Point p1, Point p2, Point p3, double tolerance, std::vector<Point>& out) {
    // Segment count from the control polygon's deviation: error ≈ dd / (8 n²).
    Point dd1 = p0 - p1 * 2 + p2, dd2 = p1 - p2 * 2 + p3;
    double dd = std::max(length(dd1), length(dd2)) * 6.0;
    // Controls (0, 0), (0, 10), (10, 10), (10, 0) give dd = 84.9; at tolerance 0.05 that is
    // sqrt(212) = 14.6, so 15 pieces.
    int n = std::max(1, static_cast<int>(std::ceil(std::sqrt(dd / (8.0 * tolerance)))));
    // Bounds the point count for huge curves, whatever the tolerance asks for.
    n = std::min(n, 200);
    for (int i = 1; i <= n; ++i) {
        double t = static_cast<double>(i) / n, u = 1 - t;
        out.push_back(p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t));
    }
}

}  // namespace

std::vector<Path::Polyline> Path::polylines(const Affine& m, double tolerance) const {
    std::vector<Polyline> out;
    Point cur{};
    for (const Command& c : commands_) {
        switch (c.verb) {
            case Verb::Move:
                out.push_back({});
                cur = m.apply(c.p[0]);
                out.back().points.push_back(cur);
                break;
            case Verb::Line:
                if (out.empty()) out.push_back({{cur}, false});
                cur = m.apply(c.p[0]);
                out.back().points.push_back(cur);
                break;
            case Verb::Cubic: {
                if (out.empty()) out.push_back({{cur}, false});
                // Control points are transformed before flattening, so the tolerance is measured
                // in the target space, such as pixels, and not in user units.
                Point p1 = m.apply(c.p[0]), p2 = m.apply(c.p[1]), p3 = m.apply(c.p[2]);
                flattenCubic(cur, p1, p2, p3, tolerance, out.back().points);
                cur = p3;
                break;
            }
            case Verb::Close:
                if (!out.empty()) {
                    // The first point is not repeated at the end; users of the points must join
                    // last to first themselves.
                    out.back().closed = true;
                    cur = out.back().points.front();
                }
                break;
        }
    }
    return out;
}

std::vector<std::vector<Point>> Path::flatten(const Affine& m, double tolerance) const {
    std::vector<std::vector<Point>> out;
    for (Polyline& line : polylines(m, tolerance)) {
        // Fewer than three points enclose no area. The closed flag is dropped here, so open
        // sub-paths are filled as if closed.
        if (line.points.size() >= 3) out.push_back(std::move(line.points));
    }
    return out;
}

}  // namespace artkit
