// Make-up and eyes: eye shapes (lids, lashes and brows, shown uncoloured), eye balls (the iris),
// eye shadow, blush and lips.
#include <cmath>

#include "tools/art/avatar/Figure.h"
#include "tools/art/avatar/ItemPainter.h"
#include "tools/art/avatar/Shapes.h"

namespace avatar {

namespace {

using namespace girl;

void paintEyeShape(Canvas& c, int n) {
    int style = digit(n, {4, 2, 2}, 0);           // lid shape
    int lashes = 3 + 2 * digit(n, {4, 2, 2}, 1);  // lash count at the outer corner
    int brow = 2 * digit(n, {4, 2, 2}, 2);        // brow shape: soft or high arch
    for (int side : {-1, 1}) {
        double s = side, x = kEyeX * s;
        double lift = style == 1 ? 4 : style == 2 ? -2 : 0;  // cat eye lifts, droopy lowers the outer corner
        Point inner{x - 15 * s, kEyeY}, outer{x + 15 * s, kEyeY + 1 + lift};
        Path lid;
        lid.moveTo(inner)
            .cubicTo({x - 9 * s, kEyeY + 10.5}, {x + 9 * s, kEyeY + 10.5 + lift * 0.5}, outer)
            .cubicTo({x + 8 * s, kEyeY + 7 + lift * 0.4}, {x - 8 * s, kEyeY + 6.5}, inner)
            .close();
        c.fill(lid, Color::grey(28));
        c.stroke(Path().moveTo(inner).cubicTo({x - 9 * s, kEyeY + 10.5}, {x + 9 * s, kEyeY + 10.5 + lift * 0.5}, outer),
                 2.6, Color::grey(24));
        if (style == 1) line(c, {outer, {x + 21 * s, kEyeY + 7 + lift}}, 24, 2.4);  // wing
        for (int i = 0; i < lashes; ++i) {
            double t = 0.55 + 0.45 * i / std::max(1, lashes - 1);
            Point base{x + (-15 + 30 * t) * s, kEyeY + 8.5 + lift * t - (t - 0.5) * 6};
            Point tip = base + Point{(3 + 4 * t) * s, 4 + 2 * (1 - t)};
            curve(c, base, base + Point{1.5 * s, 2.5}, tip - Point{1 * s, 0.5}, tip, 26, 1.5);
        }
        // Lower lash line, lighter.
        curve(c, {x - 11 * s, kEyeY - 4}, {x - 5 * s, kEyeY - 8.5}, {x + 6 * s, kEyeY - 8.5},
              {x + 13 * s, kEyeY - 3 + lift * 0.5}, 70, 1.2, 0.8);
        if (style == 3)
            curve(c, {x - 10 * s, kEyeY + 13}, {x - 3 * s, kEyeY + 17}, {x + 6 * s, kEyeY + 17},
                  {x + 12 * s, kEyeY + 13}, 80, 1.1, 0.8);  // double lid crease
        // Brow.
        double arch = brow == 0 ? 5 : brow == 1 ? 2 : 7;
        double tilt = brow == 1 ? -3 : 0;
        Path b;
        Point b0{x - 14 * s, kBrowY - 1}, b1{x + 17 * s, kBrowY - 3 + tilt};
        b.moveTo(b0)
            .cubicTo({x - 6 * s, kBrowY + arch + 1}, {x + 8 * s, kBrowY + arch + 1}, b1)
            .cubicTo({x + 8 * s, kBrowY + arch - 2}, {x - 6 * s, kBrowY + arch - 2.5}, {x - 14 * s, kBrowY - 4})
            .close();
        c.fill(b, Color::grey(70));
    }
}

void paintEyeBall(Canvas& c, int n) {
    int shine = digit(n, {3, 2, 2}, 0);  // dots, star, heart
    double r = 7.6 + digit(n, {3, 2, 2}, 1) * 1.2;
    bool ring = digit(n, {3, 2, 2}, 2) == 0;
    for (int side : {-1, 1}) {
        double x = kEyeX * side + side * 0.5, y = kEyeY + 0.5;
        Path iris = Path().ellipse({x, y}, r, r * 1.04);
        c.fill(iris, Paint::linear({x, y + r}, {x, y - r},
                                   {{0, Color::grey(92)}, {0.55, Color::grey(128)}, {1, Color::grey(168)}}));
        outline(c, iris, 60, 1.2);
        if (ring)
            c.stroke(Path().ellipse({x, y}, r * 0.62, r * 0.64), 1.0, Color::grey(104, 0.8));
        else
            c.fill(Path().ellipse({x, y - r * 0.45}, r * 0.6, r * 0.3), Color::grey(185, 0.7));
        c.fill(Path().ellipse({x, y}, r * 0.38, r * 0.4), Color::grey(18));
        Path light;
        if (shine == 0) {
            light.ellipse({x - r * 0.35, y + r * 0.4}, r * 0.26, r * 0.26)
                .ellipse({x + r * 0.38, y - r * 0.35}, r * 0.12, r * 0.12);
        } else if (shine == 1) {
            double cx = x - r * 0.3, cy = y + r * 0.35, a = r * 0.42, b = r * 0.1;
            light.polygon({{cx, cy + a},
                           {cx + b, cy + b},
                           {cx + a, cy},
                           {cx + b, cy - b},
                           {cx, cy - a},
                           {cx - b, cy - b},
                           {cx - a, cy},
                           {cx - b, cy + b}});
        } else {
            double cx = x - r * 0.3, cy = y + r * 0.3, k = r * 0.13;
            light.moveTo({cx, cy - 1.5 * k})
                .cubicTo({cx - 2.4 * k, cy}, {cx - 1.2 * k, cy + 1.8 * k}, {cx, cy + 0.6 * k})
                .cubicTo({cx + 1.2 * k, cy + 1.8 * k}, {cx + 2.4 * k, cy}, {cx, cy - 1.5 * k})
                .close();
        }
        c.fill(light, Color::grey(255));
    }
}

void paintEyeShadow(Canvas& c, int n) {
    int shape = digit(n, {3, 2, 2}, 0);  // close, wide, winged
    bool shimmer = digit(n, {3, 2, 2}, 1) == 1;
    bool liner = digit(n, {3, 2, 2}, 2) == 1;
    for (int side : {-1, 1}) {
        double s = side, x = kEyeX * s;
        double reach = shape == 1 ? 10 : 6;
        if (shape == 2) {
            Path wing = Path().polygon({{x + 10 * s, kEyeY + 4}, {x + 30 * s, kEyeY + 14}, {x + 16 * s, kEyeY + 12}});
            c.fill(wing, Color::grey(110, 0.85));
        }
        if (liner)
            curve(c, {x - 14 * s, kEyeY + 9}, {x - 6 * s, kEyeY + 14}, {x + 8 * s, kEyeY + 14}, {x + 17 * s, kEyeY + 9},
                  90, 2.4, 0.9);
        Path lid;
        lid.moveTo({x - 16 * s, kEyeY + 4})
            .cubicTo({x - 10 * s, kEyeY + 20 + reach}, {x + 12 * s, kEyeY + 20 + reach},
                     {x + (20 + reach) * s, kEyeY + 4 + reach * 0.4})
            .cubicTo({x + 10 * s, kEyeY + 8}, {x - 8 * s, kEyeY + 8}, {x - 16 * s, kEyeY + 4})
            .close();
        c.fill(lid,
               Paint::radial({x + 3 * s, kEyeY + 9}, 26 + reach, 16 + reach,
                             {{0, Color::grey(122, 0.85)}, {0.6, Color::grey(132, 0.6)}, {1, Color::grey(140, 0.0)}}));
        if (shimmer) {
            Path dots;
            for (int i = 0; i < 5; ++i) dots.ellipse({x + (-8 + i * 5) * s, kEyeY + 12 + (i % 2) * 3}, 0.9, 0.9);
            c.fill(dots, Color::grey(250, 0.9));
        }
    }
}

void paintRouge(Canvas& c, int n) {
    int shape = digit(n, {4, 2}, 0);
    double k = 1.0 + 0.3 * digit(n, {4, 2}, 1);  // size
    artkit::Affine saved = c.transform();
    c.setTransform(saved * artkit::Affine::translate(0, 581) * artkit::Affine::scale(k, k) *
                   artkit::Affine::translate(0, -581));
    for (int side : {-1, 1}) {
        double x = 34 * side / k, y = 581;
        if (shape == 0 || shape == 3) {
            c.fill(Path().ellipse({x, y}, 15, 9),
                   Paint::radial({x, y}, 15, 9, {{0, Color::grey(128, 0.75)}, {1, Color::grey(128, 0)}}));
        }
        if (shape == 1) {
            for (int i = 0; i < 3; ++i) line(c, {{x - 7 + i * 5.0, y - 4}, {x - 3 + i * 5.0, y + 4}}, 118, 1.6, 0.9);
            c.fill(Path().ellipse({x, y}, 13, 7),
                   Paint::radial({x, y}, 13, 7, {{0, Color::grey(128, 0.45)}, {1, Color::grey(128, 0)}}));
        }
        if (shape == 2) {
            double h = 3.4;
            Path heart;
            heart.moveTo({x, y - 1.6 * h})
                .cubicTo({x - 2.4 * h, y}, {x - 1.2 * h, y + 1.8 * h}, {x, y + 0.6 * h})
                .cubicTo({x + 1.2 * h, y + 1.8 * h}, {x + 2.4 * h, y}, {x, y - 1.6 * h})
                .close();
            c.fill(heart, Color::grey(128, 0.8));
        }
        if (shape == 3) {
            Path dots;
            for (int i = 0; i < 3; ++i) dots.ellipse({x - 5 + i * 5.0, y + 3 - (i % 2) * 4}, 1.3, 1.3);
            c.fill(dots, Color::grey(220, 0.9));
        }
    }
    c.setTransform(saved);
}

void paintLip(Canvas& c, int n) {
    double w = 10 + digit(n, {3, 3, 2}, 0) * 1.6;       // half width
    double full = 1.0 + digit(n, {3, 3, 2}, 1) * 0.22;  // thickness
    bool smile = digit(n, {3, 3, 2}, 2) == 1;
    double y = kMouthY, corner = smile ? 2.5 : 0;
    Path upper;
    upper.moveTo({-w, y + corner})
        .cubicTo({-w * 0.6, y + 3 * full}, {-w * 0.35, y + 5.5 * full}, {0, y + 3.2 * full})
        .cubicTo({w * 0.35, y + 5.5 * full}, {w * 0.6, y + 3 * full}, {w, y + corner})
        .cubicTo({w * 0.5, y + 0.6}, {-w * 0.5, y + 0.6}, {-w, y + corner})
        .close();
    Path lower;
    lower.moveTo({-w, y + corner})
        .cubicTo({-w * 0.5, y - 0.2}, {w * 0.5, y - 0.2}, {w, y + corner})
        .cubicTo({w * 0.6, y - 6 * full}, {-w * 0.6, y - 6 * full}, {-w, y + corner})
        .close();
    c.fill(upper, Color::grey(112));
    c.fill(lower, Paint::linear({0, y - 6 * full}, {0, y}, {{0, Color::grey(120)}, {1, Color::grey(136)}}));
    c.fill(Path().ellipse({-w * 0.2, y - 3 * full}, w * 0.32, 1.3 * full), Color::grey(205, 0.8));
    curve(c, {-w, y + corner}, {-w * 0.5, y + 0.2}, {w * 0.5, y + 0.2}, {w, y + corner}, 70, 1.1);
}

}  // namespace

bool paintFacePart(Canvas& c, const PartContext& part) {
    const std::string& s = part.slot;
    if (s == "eye_shape")
        paintEyeShape(c, part.number);
    else if (s == "eye_ball")
        paintEyeBall(c, part.number);
    else if (s == "eye_shadow")
        paintEyeShadow(c, part.number);
    else if (s == "rouge")
        paintRouge(c, part.number);
    else if (s == "lip")
        paintLip(c, part.number);
    else
        return false;
    return true;
}

}  // namespace avatar
