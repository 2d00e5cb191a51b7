// Hair: the front (crown, fringe and face-framing locks, over the face) and the back (the mass
// behind the head and body, tails and buns). The item number picks length, fringe and extras.
#include <cmath>
#include <vector>

#include "tools/art/avatar/Figure.h"
#include "tools/art/avatar/ItemPainter.h"
#include "tools/art/avatar/Shapes.h"

namespace avatar {

namespace {

using artkit::Blend;

struct HairStyle {
    double length;          // lowest point of the back hair
    int fringe;             // 0 blunt, 1 side-swept, 2 centre parted, 3 wispy
    int extra;              // 0 none, 1 ponytail, 2 twin tails, 3 bun, 4 waves
    bool sideLock = false;  // a long lock over one shoulder
    double volume = 0;      // extra width, in percent
    double lockEnd = 556;   // lowest point of the locks framing the face
};

// Sub ids: 1 long, 2 shoulder length, 3 tied up (ponytail, twin tails, bun), 4 short (no back
// part). Digits of the item number: fringe, then length (tied: fullness; short: lock length),
// waves (tied and short: a side lock) and volume (tied: which tie).
HairStyle styleOf(int n, int sub) {
    const std::initializer_list<int> radix = {4, 2, 2, 3};
    int a = digit(n, radix, 1), b = digit(n, radix, 2), c = digit(n, radix, 3);
    HairStyle s;
    s.fringe = digit(n, radix, 0);
    s.volume = c * 7;
    switch (sub) {
        case 1:
            s.length = a ? 400 : 350;
            s.extra = b ? 4 : 0;
            break;
        case 2:
            s.length = a ? 470 : 500;
            s.extra = b ? 4 : 0;
            break;
        case 3:
            s.length = 540;
            s.extra = 1 + c;
            s.volume = a * 9;
            s.sideLock = b;
            break;
        default:
            s.length = 560;
            s.extra = 0;
            s.lockEnd = a ? 590 : 556;
            s.sideLock = b;
            break;
    }
    return s;
}

const Shade kHair{128, -30, -66, 1.8};

// Strand lines and a shine band inside what has been drawn.
void hairTexture(Canvas& c, double x0, double x1, double yTop, double yBottom) {
    for (double x = x0 + 6; x < x1; x += 11) {
        double bend = std::sin(x * 0.13) * 6;
        c.stroke(Path().moveTo({x, yTop}).cubicTo({x + bend, yTop - (yTop - yBottom) * 0.35},
                                                  {x - bend, yTop - (yTop - yBottom) * 0.7}, {x + bend * 0.5, yBottom}),
                 1.3, Color::grey(98, 0.55), Blend::Atop);
    }
    // The shine: a broken band of short arcs following the crown, the way light sits on hair.
    Path shine;
    const double rx = (x1 - x0) * 0.47, ry = 58, cy = yTop - 88;
    const double spans[][2] = {{0.16, 0.3}, {0.33, 0.5}, {0.53, 0.66}, {0.69, 0.8}};
    for (const auto& span : spans) {
        std::vector<Point> band;
        const int n = 10;
        for (int i = 0; i <= n; ++i) {  // outer edge, then the inner edge back: thin at both ends
            double a = M_PI * (span[0] + (span[1] - span[0]) * i / n);
            band.push_back({rx * std::cos(a), cy + ry * std::sin(a)});
        }
        for (int i = n; i >= 0; --i) {
            double a = M_PI * (span[0] + (span[1] - span[0]) * i / n), t = std::sin(M_PI * i / n);
            band.push_back({(rx - 2 * t) * std::cos(a), cy + (ry - 7 * t) * std::sin(a)});
        }
        shine.polygon(band);
    }
    c.fill(shine, Color::grey(186, 0.8), Blend::Atop);
}

void paintBack(Canvas& c, const HairStyle& st) {
    Path back;
    back.ellipse({0, 628}, 72, 76);
    if (st.length < 560) {
        double w = st.length < 420 ? 84 : 80;
        back.append(symmetricShape({{st.length, w - 18}, {st.length + 20, w - 4}, {560, w}, {610, 74}, {640, 70}}));
    }
    if (st.extra == 4 && st.length < 560) {  // waves: scalloped edge
        for (double x = -76; x <= 76; x += 19) back.ellipse({x, st.length + 8}, 12, 12);
    }
    if (st.extra == 1) {  // ponytail falling to one side of the neck
        back.append(
            Path().smoothClosed({{40, 690}, {78, 650}, {98, 560}, {92, 470}, {76, 440}, {70, 520}, {56, 640}}, 0.8));
    }
    if (st.extra == 2)
        for (int s : {-1, 1})
            back.append(Path().smoothClosed({{s * 60.0, 668},
                                             {s * 96.0, 630},
                                             {s * 110.0, 520},
                                             {s * 100.0, 430},
                                             {s * 86.0, 470},
                                             {s * 78.0, 600}},
                                            0.8));
    if (st.extra == 3) back.append(Path().ellipse({0, 716}, 32, 26));
    fillShaded(c, back, -95, 95, kHair);
    hairTexture(c, -110, 110, 700, std::min(st.length, 560.0));
    if (st.extra == 3) curve(c, {-18, 712}, {-6, 728}, {8, 728}, {18, 714}, 96, 1.4, 0.7);  // bun wrap
}

void paintFront(Canvas& c, const HairStyle& st) {
    // Crown over the top of the head, its lower edge the fringe.
    Path crown;
    crown.moveTo({-64, 596});
    crown.cubicTo({-76, 660}, {-50, 708}, {0, 708});
    crown.cubicTo({50, 708}, {76, 660}, {64, 596});
    switch (st.fringe) {
        case 0:  // blunt
            crown.cubicTo({58, 628}, {54, 640}, {44, 642});
            crown.lineTo({-44, 642});
            crown.cubicTo({-54, 640}, {-58, 628}, {-64, 596});
            break;
        case 1:  // swept to the viewer's right
            crown.cubicTo({58, 640}, {50, 662}, {38, 668});
            crown.cubicTo({10, 650}, {-20, 636}, {-52, 628});
            crown.cubicTo({-58, 620}, {-62, 610}, {-64, 596});
            break;
        case 2:  // centre parting
            crown.cubicTo({60, 640}, {40, 668}, {4, 684});
            crown.lineTo({-4, 684});
            crown.cubicTo({-40, 668}, {-60, 640}, {-64, 596});
            break;
        default:  // wispy points
            crown.cubicTo({60, 630}, {52, 636}, {46, 634});
            for (int i = 0; i < 6; ++i) {
                double xa = 46 - i * 15.3, xb = xa - 7.6, xc = xa - 15.3;
                crown.lineTo({xb, 628 - (i % 2) * 6.0});
                crown.lineTo({xc, 644});
            }
            crown.cubicTo({-54, 636}, {-60, 626}, {-64, 596});
            break;
    }
    crown.close();
    // Locks framing the face, down to the jaw or beyond for long styles.
    double lockEnd = std::min(std::max(st.length + 30, 540.0), st.lockEnd);
    Path locks;
    for (int s : {-1, 1})
        locks.append(Path().smoothClosed({{s * 70.0, 640},
                                          {s * 56.0, 640},
                                          {s * 57.0, 590},
                                          {s * 62.0, lockEnd},
                                          {s * 74.0, lockEnd + 6},
                                          {s * 76.0, 600}},
                                         0.8));
    if (st.sideLock)
        locks.append(Path().smoothClosed({{60, 620}, {76, 600}, {84, 500}, {78, 440}, {66, 452}, {62, 560}}, 0.8));
    // The locks get their own light, or the crown's side shading leaves them dark bands.
    fillShaded(c, locks, -80, 80, {kHair.base + 8, -18, kHair.outline - 8, kHair.outlineWidth});
    fillShaded(c, crown, -70, 70, kHair);
    hairTexture(c, -64, 64, 704, 640);
    if (st.extra == 2) {  // hair ties of the twin tails
        Path ties;
        for (int s : {-1, 1}) ties.ellipse({s * 74.0, 652}, 8, 8);
        c.fill(ties, Color::grey(60));
    }
    if (st.extra == 1) c.fill(Path().ellipse({60, 662}, 7, 7), Color::grey(60));
}

}  // namespace

bool paintHairPart(Canvas& c, const PartContext& part) {
    HairStyle st = styleOf(part.number, part.subId);
    if (part.slot != "hair_back" && part.slot != "hair_front") return false;
    artkit::Affine saved = c.transform();
    c.setTransform(saved * artkit::Affine::scale(1 + st.volume / 100, 1));
    if (part.slot == "hair_back")
        paintBack(c, st);
    else
        paintFront(c, st);
    c.setTransform(saved);
    return true;
}

}  // namespace avatar
