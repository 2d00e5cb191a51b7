/*
 * Paints the separate pieces of a town scene, with every position and size taken from the
 * arguments in points. The functions keep no state between calls, and each paints its own parts
 * from back to front. Later paint covers earlier paint, so the order of the calls decides what
 * stands in front. A shop window shows this: displayWindow first, then the goods such as
 * dressOnMannequin, then glassReflection over them.
 */
#include "tools/uiart/Scenery.h"

#include <cmath>
#include <random>

namespace uiart {

void skyGradient(Canvas& c, double width, double height, Color top, Color bottom) {
    c.fill(Path().rect(0, 0, width, height), vertical(0, height, {{0, top}, {1, bottom}}));
}

// Each disc takes three numbers from the generator in the order x, y, radius, so a change to that
// order or to the count of draws rearranges the scene for every seed. Centres stay inside the
// rectangle, but radii run from 4 to 18, so discs can reach up to 18 points beyond it.
void bokeh(Canvas& c, double x, double y, double width, double height, int count, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> u(0, 1);
    for (int i = 0; i < count; ++i) {
        Point p{x + u(random) * width, y + u(random) * height};
        double r = 4 + u(random) * 14;
        c.fill(Path().ellipse(p, r, r),
               Paint::radial(p, r, r, {{0, hex(0xffffff, 0.35)}, {0.8, hex(0xffffff, 0.22)}, {1, hex(0xffffff, 0)}}));
    }
}

// `tileOrigin` is the x through which a joint of every even row passes; pavements painted in
// pieces with the same origin and top therefore join without a break in the pattern.
void pavement(Canvas& c, double x, double width, double top, double bottom, double tileOrigin) {
    c.fill(Path().rect(x, top, width, bottom - top),
           vertical(top, bottom, {{0, hex(0xf7d9e3)}, {0.5, hex(0xf2c6d5)}, {1, hex(0xeab3c6)}}));
    c.fill(Path().rect(x, top, width, 6), vertical(top, top + 6, {{0, hex(0xfff4f8)}, {1, hex(0xe9bccd)}}));
    // Rows of tiles that grow towards the viewer.
    double y = top + 6, rowHeight = 9;
    int row = 0;
    while (y < bottom) {
        c.fill(Path().rect(x, y, width, 0.8), hex(0xd99ab1, 0.6));
        // Tiles are 22, 30, 38 points wide from row to row, and odd rows shift by half a tile so
        // that joints do not line up.
        double tile = 22 + row * 8, shift = (row % 2) * tile / 2;
        // Finds the joint at or left of x, then applies the shift. With x = 0, origin 160 and tile
        // 22, floor(-7.27) = -8 gives -16; the loop skips that one and draws its first joint at 6.
        double first = tileOrigin + std::floor((x - tileOrigin) / tile) * tile - shift;
        for (double tx = first; tx < x + width; tx += tile)
            if (tx >= x) c.fill(Path().rect(tx, y, 0.8, rowHeight), hex(0xd99ab1, 0.5));
        y += rowHeight;
        rowHeight *= 1.28;
        ++row;
    }
}

void scallopedAwning(Canvas& c, double x, double width, const Awning& a) {
    // Aims at stripes of 16 points but fits a whole number into the width, at least two so both
    // colours show: a width of 100 gives 6 stripes of 16.7.
    int stripes = std::max(2, static_cast<int>(std::lround(width / 16)));
    double sw = width / stripes, body = a.depth * 0.72;
    for (int i = 0; i < stripes; ++i) {
        Color colour = i % 2 ? a.stripe2 : a.stripe;
        double sx = x + i * sw;
        Path piece;
        piece.moveTo({sx, a.top}).lineTo({sx + sw, a.top}).lineTo({sx + sw, a.top + body});
        // The control points lie at the full depth but the curve stops short of them: its lowest
        // point is 0.72 × 0.25 + 0.75 = 0.93 of the depth.
        piece.cubicTo({sx + sw, a.top + a.depth}, {sx, a.top + a.depth}, {sx, a.top + body}).close();
        c.fill(piece,
               vertical(a.top, a.top + a.depth, {{0, mix(colour, hex(0x000000), 0.12)}, {0.3, colour}, {1, colour}}));
    }
    c.fill(Path().rect(x - 2, a.top - 3, width + 4, 4), hex(0xffffff, 0.9));
    c.fill(Path().rect(x, a.top + 1, width, 2), hex(0x000000, 0.08));
}

// `t` is the top centre and `h` the height of the whole figure with its stand. All offsets are
// hundredths of h: the dress ends near 78, and the stand's foot near 101.
void dressOnMannequin(Canvas& c, Point t, double h, Color dress, Color trim) {
    double s = h / 100;
    // Stand and head.
    c.fill(Path().rect(t.x - 0.8 * s, t.y + 70 * s, 1.6 * s, 28 * s), hex(0x9a7b8c));
    c.fill(Path().ellipse({t.x, t.y + 99 * s}, 9 * s, 2.2 * s), hex(0x9a7b8c));
    c.fill(Path().ellipse({t.x, t.y + 5 * s}, 5 * s, 6 * s), hex(0xf3e1d8));
    c.fill(Path().rect(t.x - 1.6 * s, t.y + 10 * s, 3.2 * s, 5 * s), hex(0xf3e1d8));
    // The outline starts at the left shoulder and runs clockwise through the waist at 40 and the
    // hem. Painted after the pole, it hides the pole's upper end, which starts at 70.
    Path body;
    body.moveTo({t.x - 9 * s, t.y + 15 * s})
        .cubicTo({t.x - 4 * s, t.y + 13 * s}, {t.x + 4 * s, t.y + 13 * s}, {t.x + 9 * s, t.y + 15 * s})
        .lineTo({t.x + 7 * s, t.y + 34 * s})
        .lineTo({t.x + 5.5 * s, t.y + 40 * s})
        .cubicTo({t.x + 14 * s, t.y + 52 * s}, {t.x + 19 * s, t.y + 64 * s}, {t.x + 21 * s, t.y + 74 * s})
        .cubicTo({t.x + 8 * s, t.y + 79 * s}, {t.x - 8 * s, t.y + 79 * s}, {t.x - 21 * s, t.y + 74 * s})
        .cubicTo({t.x - 19 * s, t.y + 64 * s}, {t.x - 14 * s, t.y + 52 * s}, {t.x - 5.5 * s, t.y + 40 * s})
        .lineTo({t.x - 7 * s, t.y + 34 * s})
        .close();
    c.fill(body, Paint::linear({t.x - 20 * s, 0}, {t.x + 20 * s, 0},
                               {{0, mix(dress, hex(0x000000), 0.15)},
                                {0.4, mix(dress, hex(0xffffff), 0.25)},
                                {1, mix(dress, hex(0x000000), 0.2)}}));
    c.fill(Path().rect(t.x - 6.5 * s, t.y + 37 * s, 13 * s, 3 * s), trim);
    // Five folds fan out from the waist, 2.2 apart at the top and 7.5 at the hem, to follow the
    // flare of the skirt.
    for (int i = -2; i <= 2; ++i)
        c.stroke(Path().moveTo({t.x + i * 2.2 * s, t.y + 42 * s}).lineTo({t.x + i * 7.5 * s, t.y + 76 * s}), 0.6 * s,
                 mix(dress, hex(0x000000), 0.18));
    c.stroke(
        Path()
            .moveTo({t.x - 20.5 * s, t.y + 74.5 * s})
            .cubicTo({t.x - 8 * s, t.y + 79.5 * s}, {t.x + 8 * s, t.y + 79.5 * s}, {t.x + 20.5 * s, t.y + 74.5 * s}),
        1.4 * s, trim);
}

void displayWindow(Canvas& c, double x, double y, double w, double h, Color frame) {
    Path glass = Path().roundRect(x, y, w, h, 3);
    c.fill(glass, vertical(y, y + h, {{0, hex(0xfff8e8)}, {0.7, hex(0xffe6ef)}, {1, hex(0xf6cfe0)}}));
    c.fill(Path().ellipse({x + w / 2, y + 4}, w * 0.45, h * 0.25),
           Paint::radial({x + w / 2, y + 4}, w * 0.45, h * 0.25, {{0, hex(0xfffbe0, 0.9)}, {1, hex(0xfffbe0, 0)}}));
    c.fill(Path().rect(x, y + h - 8, w, 8), hex(0xe8b6ca));
    c.stroke(glass, 3, frame);
}

void glassReflection(Canvas& c, double x, double y, double w, double h) {
    Path streak;
    streak.polygon({{x + w * 0.15, y + h}, {x + w * 0.35, y + h}, {x + w * 0.75, y}, {x + w * 0.55, y}});
    c.fill(streak, hex(0xffffff, 0.22));
}

void archedDoor(Canvas& c, double x, double y, double w, double h, Color frame, Color glass) {
    Path door;
    // The arch peaks almost exactly at y: 0.25 × w/2 - 0.75 × 0.16w leaves 0.005w, or 0.2 points
    // for a door 40 wide. The sides start at y + w/2, so h has to be greater than half of w.
    door.moveTo({x, y + h})
        .lineTo({x, y + w / 2})
        .cubicTo({x, y - w * 0.16}, {x + w, y - w * 0.16}, {x + w, y + w / 2})
        .lineTo({x + w, y + h})
        .close();
    c.fill(door, frame);
    double i = 3;
    Path pane;
    pane.moveTo({x + i, y + h})
        .lineTo({x + i, y + w / 2})
        .cubicTo({x + i, y + i - w * 0.1}, {x + w - i, y + i - w * 0.1}, {x + w - i, y + w / 2})
        .lineTo({x + w - i, y + h})
        .close();
    c.fill(pane, vertical(y, y + h, {{0, mix(glass, hex(0xffffff), 0.55)}, {1, glass}}));
    c.fill(Path().rect(x + w / 2 - 0.8, y + 2, 1.6, h - 2), frame);
    c.fill(Path().ellipse({x + w / 2 - 4, y + h * 0.62}, 1.5, 1.5).ellipse({x + w / 2 + 4, y + h * 0.62}, 1.5, 1.5),
           hex(0xffd66e));
    c.fill(Path().rect(x - 4, y + h - 2, w + 8, 3), mix(frame, hex(0x000000), 0.2));
}

// `b` is the middle of the pot's foot and the plant grows upwards from it, its top at about 36/40
// of h.
void pottedPlant(Canvas& c, Point b, double h) {
    double s = h / 40;
    Path pot = Path().polygon(
        {{b.x - 8 * s, b.y - 14 * s}, {b.x + 8 * s, b.y - 14 * s}, {b.x + 6 * s, b.y}, {b.x - 6 * s, b.y}});
    c.fill(pot, vertical(b.y - 14 * s, b.y, {{0, hex(0xfff0f5)}, {1, hex(0xe8b9cb)}}));
    c.fill(Path().rect(b.x - 9 * s, b.y - 16 * s, 18 * s, 3 * s), hex(0xf4c8d8));
    for (int i = 0; i < 6; ++i) {
        // Angles run from -150 to -30 degrees; with y down, the negative sines point the leaves
        // upwards.
        double a = (-150 + i * 24) * M_PI / 180;
        Point tip{b.x + std::cos(a) * 14 * s, b.y - 16 * s + std::sin(a) * 24 * s};
        c.fill(Path().ellipse(lerp({b.x, b.y - 16 * s}, tip, 0.55), 4 * s, 7 * s),
               i % 2 ? hex(0x7fcf9a) : hex(0x5db37c));
    }
    c.fill(Path()
               .ellipse({b.x - 3 * s, b.y - 33 * s}, 3 * s, 3 * s)
               .ellipse({b.x + 5 * s, b.y - 29 * s}, 2.6 * s, 2.6 * s),
           hex(0xff8fb8));
}

void streetLamp(Canvas& c, Point b, double h) {
    c.fill(Path().rect(b.x - 1.5, b.y - h, 3, h), hex(0x8c6f86));
    c.fill(Path().roundRect(b.x - 4, b.y - 6, 8, 6, 1.5), hex(0x8c6f86));
    // The lantern sits on top of the post, so the lamp's roof ends 18 points above `h`. Only the
    // post scales; the other parts have fixed sizes.
    Point lamp{b.x, b.y - h - 6};
    c.fill(Path().ellipse(lamp, 16, 16), Paint::radial(lamp, 16, 16, {{0, hex(0xfff7c8, 0.8)}, {1, hex(0xfff7c8, 0)}}));
    c.fill(Path().roundRect(lamp.x - 5, lamp.y - 7, 10, 13, 4), hex(0xfff3b8));
    c.stroke(Path().roundRect(lamp.x - 5, lamp.y - 7, 10, 13, 4), 1.4, hex(0x8c6f86));
    c.fill(Path().polygon({{lamp.x - 7, lamp.y - 7}, {lamp.x + 7, lamp.y - 7}, {lamp.x, lamp.y - 12}}), hex(0x8c6f86));
}

void signBoard(Canvas& c, Point p, double w, double h, const std::string& text, const Tone& tone, double size) {
    glossyRect(c, p.x - w / 2, p.y - h / 2, w, h, h * 0.45, tone, 1.4);
    caption(c, titleFont(), text, p, size, hex(0xffffff), tone.rim, size * 0.16);
}

}  // namespace uiart
