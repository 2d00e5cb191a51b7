/*
 * Builds outlines and paints them in shades of grey, from capsules and mirrored profiles to hands,
 * lines and repeating patterns. Tables of height and half-width go through interpolate into
 * symmetricShape, and trunk adds an even margin to the torso table on the way. The shaded fills
 * lay a gradient first and the outline over it. applyPattern marks only what is already painted,
 * so a shape's fill must come before its pattern. digit and pick turn a number into repeatable
 * choices.
 */
#include "tools/art/avatar/Shapes.h"

#include <algorithm>
#include <cmath>

namespace avatar {

using artkit::Blend;

Path capsule(Point a, double ra, Point b, double rb) {
    Point d = b - a;
    double len = artkit::length(d);
    double ang = std::atan2(d.y, d.x);
    // Tangent angle offset for two circles of different radii.
    double off = std::acos(std::clamp((ra - rb) / std::max(len, 1e-6), -1.0, 1.0));
    std::vector<Point> pts;
    const int n = 14;
    // The arc round a runs from ang + off to ang - off on the side away from b; the arc round b
    // takes over at that angle and returns to the start, so the points form one ring without
    // crossing.
    for (int i = 0; i <= n; ++i) {
        double t = ang + off + (2 * M_PI - 2 * off) * i / n;
        pts.push_back({a.x + ra * std::cos(t), a.y + ra * std::sin(t)});
    }
    for (int i = 0; i <= n; ++i) {
        double t = ang - off + 2 * off * i / n;
        pts.push_back({b.x + rb * std::cos(t), b.y + rb * std::sin(t)});
    }
    return Path().smoothClosed(pts, 0.6);
}

namespace {

// The table must be non-empty and ascending in its first value. Heights outside it take the
// nearest end's value, which also guarantees that the search below stops.
double interpolate(const std::vector<std::pair<double, double>>& table, double y) {
    if (y <= table.front().first) return table.front().second;
    if (y >= table.back().first) return table.back().second;
    size_t i = 1;
    while (table[i].first < y) ++i;
    // Catmull-Rom between samples i-1 and i.
    auto at = [&](long k) { return table[std::clamp<long>(k, 0, long(table.size()) - 1)]; };
    // At the ends of the table the missing neighbour is replaced by the end sample. For kTrunk at
    // y = 322 the four values are 50, 57, 60 and 56, t is 0.5, and the result is about 59.2, where
    // a straight line would give 58.5.
    auto p0 = at(long(i) - 2), p1 = at(long(i) - 1), p2 = at(long(i)), p3 = at(long(i) + 1);
    double t = (y - p1.first) / (p2.first - p1.first);
    double m1 = (p2.second - p0.second) / 2, m2 = (p3.second - p1.second) / 2;
    double t2 = t * t, t3 = t2 * t;
    return (2 * t3 - 3 * t2 + 1) * p1.second + (t3 - 2 * t2 + t) * m1 + (-2 * t3 + 3 * t2) * p2.second + (t3 - t2) * m2;
}

// Pairs of height and half-width in figure units, in ascending height as interpolate requires.
const std::vector<std::pair<double, double>> kTrunk = {{296, 50}, {312, 57}, {332, 60}, {352, 56}, {378, 45}, {400, 38},
                                                       {416, 40}, {434, 46}, {452, 51}, {470, 52}, {488, 54}, {497, 52},
                                                       {504, 40}, {510, 24}, {516, 19}, {552, 18}};

}  // namespace

Path symmetricShape(const std::vector<std::pair<double, double>>& profile, double cx) {
    std::vector<Point> right, left;
    double y0 = profile.front().first, y1 = profile.back().first;
    // About one step per 3 units, but at least 8, so short shapes stay smooth; a profile from 392
    // to 512 gets 40.
    const int n = std::max(8, static_cast<int>((y1 - y0) / 3));
    for (int i = 0; i <= n; ++i) {
        double y = y0 + (y1 - y0) * i / n;
        double w = interpolate(profile, y);
        right.push_back({cx + w, y});
        left.push_back({cx - w, y});
    }
    Path p;
    p.moveTo(right.front());
    for (const Point& q : right) p.lineTo(q);
    // The left side is walked backwards so that the outline goes up one side and down the other
    // instead of crossing itself.
    for (auto it = left.rbegin(); it != left.rend(); ++it) p.lineTo(*it);
    return p.close();
}

double trunkHalfWidth(double y) { return interpolate(kTrunk, y); }

// Bottom must lie below top, because the sampled profile has to ascend. The margin is added to
// each half-width only, so the shape gets wider but not taller.
Path trunk(double bottom, double top, double inflate) {
    std::vector<std::pair<double, double>> profile;
    const int n = std::max(8, static_cast<int>((top - bottom) / 3));
    for (int i = 0; i <= n; ++i) {
        double y = bottom + (top - bottom) * i / n;
        profile.push_back({y, trunkHalfWidth(y) + inflate});
    }
    return symmetricShape(profile);
}

void outline(Canvas& canvas, const Path& path, double grey, double width) {
    canvas.stroke(path, width, Color::grey(std::clamp(grey, 0.0, 255.0)));
}

void outlineBetween(Canvas& canvas, const Path& path, double grey, double width, double below, double above) {
    // The stroke goes on a layer of its own so that the erasing below cuts only the outline, not
    // the picture already on the canvas. The layer shares the canvas's transform and size, so it
    // can be drawn back at 0, 0.
    Canvas layer(canvas.width(), canvas.height());
    layer.setTransform(canvas.transform());
    outline(layer, path, grey, width);
    layer.fill(Path().rect(-1000, -1000, 2000, below + 1000), Color::grey(0), artkit::Blend::Erase);
    layer.fill(Path().rect(-1000, above, 2000, 3000), Color::grey(0), artkit::Blend::Erase);
    canvas.draw(layer, 0, 0);
}

void fillShaded(Canvas& canvas, const Path& path, double x0, double x1, const Shade& s) {
    auto g = [](double v) { return Color::grey(std::clamp(v, 0.0, 255.0)); };
    // The stops are offsets from the base shade, with the lightest of the fixed ones at 45% of the
    // way. Passing x0 greater than x1 mirrors the shading, as paintHand does for side -1.
    canvas.fill(path, Paint::linear({x0, 0}, {x1, 0},
                                    {{0, g(s.base + s.edge)},
                                     {0.3, g(s.base + 4)},
                                     {0.45, g(s.base + 10)},
                                     {0.7, g(s.base)},
                                     {1, g(s.base + s.edge * 1.2)}}));
    if (s.outlineWidth > 0) outlineBetween(canvas, path, s.base + s.outline, s.outlineWidth, s.openBelow, s.openAbove);
}

void fillShadedVertical(Canvas& canvas, const Path& path, double y0, double y1, const Shade& s) {
    auto g = [](double v) { return Color::grey(std::clamp(v, 0.0, 255.0)); };
    // The gradient starts at y1, so that end gets base + 14 and y0 gets the edge shade. Unlike
    // fillShaded, the outline is drawn whole; openBelow and openAbove have no effect here.
    canvas.fill(path,
                Paint::linear({0, y1}, {0, y0}, {{0, g(s.base + 14)}, {0.5, g(s.base)}, {1, g(s.base + s.edge)}}));
    if (s.outlineWidth > 0) outline(canvas, path, s.base + s.outline, s.outlineWidth);
}

void paintHand(Canvas& c, int side, double breadth, const Shade& shade) {
    double s = side;
    // Breadth stretches x about 81, the hand's middle, before side mirrors it: with breadth 1.2
    // and side -1, x = 90 becomes -91.8.
    auto at = [&](double x, double y) { return Point{(81 + (x - 81) * breadth) * s, y}; };
    Path hand;
    hand.moveTo(at(72.5, 306))
        .cubicTo(at(71, 296), at(70, 286), at(72, 276))
        .cubicTo(at(73.5, 268), at(77, 262), at(81, 262))
        .cubicTo(at(86, 262), at(89, 268), at(89.5, 276))
        .cubicTo(at(90, 288), at(88, 298), at(86.5, 306))
        .close();
    fillShaded(c, hand, at(70, 0).x, at(90, 0).x, shade);
    curve(c, at(73, 292), at(71.5, 286), at(72, 280), at(75, 277), shade.base - 28, 1.3, 0.6);  // the thumb
    for (double fx : {80.0, 84.5}) line(c, {at(fx, 277), at(fx + 0.4, 266)}, shade.base - 20, 1.0, 0.45);
}

void line(Canvas& canvas, std::vector<Point> points, double grey, double width, double alpha) {
    Path p;
    // Needs at least one point, since the first is read without a check.
    p.moveTo(points[0]);
    for (size_t i = 1; i < points.size(); ++i) p.lineTo(points[i]);
    canvas.stroke(p, width, Color::grey(std::clamp(grey, 0.0, 255.0), alpha));
}

void curve(Canvas& canvas, Point a, Point c1, Point c2, Point b, double grey, double width, double alpha) {
    canvas.stroke(Path().moveTo(a).cubicTo(c1, c2, b), width, Color::grey(std::clamp(grey, 0.0, 255.0), alpha));
}

// k scales both the motifs and their spacing. It must be positive, because the loops advance by
// multiples of it and would otherwise not end.
void applyPattern(Canvas& canvas, Pattern pattern, double x0, double y0, double x1, double y1, double k) {
    const Blend atop = Blend::Atop;
    Path shapes;
    Color ink = Color::grey(160, 0.9);
    switch (pattern) {
        case Pattern::Plain: return;
        case Pattern::Stripes:
            for (double y = y0; y < y1; y += 14 * k) shapes.rect(x0, y, x1 - x0, 5 * k);
            ink = Color::grey(158, 0.8);
            break;
        case Pattern::Dots:
            // Odd rows start half a step further right, which staggers the dots.
            for (double y = y0, row = 0; y < y1; y += 13 * k, ++row)
                for (double x = x0 + (int(row) % 2) * 6.5 * k; x < x1; x += 13 * k)
                    shapes.ellipse({x, y}, 3 * k, 3 * k);
            ink = Color::grey(215);
            break;
        case Pattern::Checks:
            for (double y = y0; y < y1; y += 18 * k) shapes.rect(x0, y, x1 - x0, 7 * k);
            // The bands are filled before the upright ones are built, so the crossings are inked
            // twice: two coats at 0.45 cover about 70%, which gives the darker squares of a check.
            canvas.fill(shapes, Color::grey(95, 0.45), atop);
            shapes = Path();
            for (double x = x0; x < x1; x += 18 * k) shapes.rect(x, y0, 7 * k, y1 - y0);
            ink = Color::grey(95, 0.45);
            break;
        case Pattern::Flowers:
            for (double y = y0, row = 0; y < y1; y += 22 * k, ++row) {
                for (double x = x0 + (int(row) % 2) * 11 * k; x < x1; x += 22 * k) {
                    for (int i = 0; i < 5; ++i) {
                        // Five petals, 72 degrees apart, around the flower's centre.
                        double a = i * 2 * M_PI / 5;
                        shapes.ellipse({x + 3.6 * k * std::cos(a), y + 3.6 * k * std::sin(a)}, 2.6 * k, 2.6 * k);
                    }
                }
            }
            ink = Color::grey(200);
            break;
        case Pattern::Hearts:
            for (double y = y0, row = 0; y < y1; y += 20 * k, ++row) {
                for (double x = x0 + (int(row) % 2) * 10 * k; x < x1; x += 20 * k) {
                    double s = 3.2 * k;
                    shapes.moveTo({x, y - 1.6 * s})
                        .cubicTo({x - 2.2 * s, y}, {x - 1.2 * s, y + 1.4 * s}, {x, y + 0.5 * s})
                        .cubicTo({x + 1.2 * s, y + 1.4 * s}, {x + 2.2 * s, y}, {x, y - 1.6 * s})
                        .close();
                }
            }
            ink = Color::grey(205);
            break;
        case Pattern::Lace:
            // Lace is a single row of scallops along y0; y1 is not used.
            for (double x = x0; x < x1; x += 10 * k) shapes.ellipse({x, y0}, 5 * k, 4 * k);
            ink = Color::grey(235);
            break;
    }
    canvas.fill(shapes, ink, atop);
    if (pattern == Pattern::Flowers) {
        Path centres;
        // These loops must keep the same step and row shift as the petals above, or the centres
        // would drift off the flowers.
        for (double y = y0, row = 0; y < y1; y += 22 * k, ++row)
            for (double x = x0 + (int(row) % 2) * 11 * k; x < x1; x += 22 * k)
                centres.ellipse({x, y}, 1.8 * k, 1.8 * k);
        canvas.fill(centres, Color::grey(90), atop);
    }
}

// Reads n - 1 as a mixed-radix number, lowest digit first, so consecutive numbers run through
// every combination before repeating. With radices 3 and 4, n = 8 leaves 7: digit 0 is 7 % 3 = 1
// and digit 1 is 2 % 4 = 2. An index past the radices gives 0, and n below 1 counts as 1.
int digit(int n, std::initializer_list<int> radices, size_t index) {
    int rest = std::max(n - 1, 0);
    size_t i = 0;
    for (int radix : radices) {
        if (i++ == index) return rest % radix;
        rest /= radix;
    }
    return 0;
}

// The same n and salt give the same choice each time; different salts let one number drive several
// separate choices. choices must be above zero, as it is the divisor.
int pick(int n, int choices, int salt) {
    // A small integer hash: neighbouring item numbers land on unrelated choices.
    uint32_t h = static_cast<uint32_t>(n) * 2654435761u ^ static_cast<uint32_t>(salt) * 40503u;
    // The shifts fold high bits into the low ones, which the remainder depends on when choices is
    // a power of two.
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    return static_cast<int>(h % static_cast<uint32_t>(choices));
}

}  // namespace avatar
