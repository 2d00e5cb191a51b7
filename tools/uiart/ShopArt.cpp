// The inside of the two boutiques and the dressing room (the background of shop 0 and of the
// wardrobe): 320 × 568 so that tall screens are filled, the avatar standing left of centre and
// the closet panel over the right side.
#include <cmath>
#include <string>

#include "tools/uiart/Footings.h"
#include "tools/uiart/Picture.h"
#include "tools/uiart/Scenery.h"

namespace uiart {

namespace {

// kFloor is the y where the wall meets the floor; the walls, racks and curtains are measured from
// it, and 138 points remain below for the floor.
constexpr double kWidth = 320, kHeight = 568, kFloor = 430;

// The colours and sign of one room. It is filled by position, so the order of the fields must
// match the lists in drawLounge and addShopPictures; two swapped colours would still compile.
struct Interior {
    Color wall, stripe, wainscot, floorLight, floorDark;
    std::string name;
    Tone sign;
    // Five entries, because clothesRack and shelf pick colours with an index modulo 5.
    Color dresses[5];
};

void stripedWall(Canvas& c, const Interior& s) {
    c.fill(Path().rect(0, 0, kWidth, kFloor),
           vertical(0, kFloor, {{0, mix(s.wall, hex(0xffffff), 0.35)}, {1, s.wall}}));
    // The stripes end at 340, 2 points below the top of the wainscot, and the white rail from 334
    // to 340 covers the join.
    for (double x = 0; x < kWidth; x += 24) c.fill(Path().rect(x, 0, 11, kFloor - 90), s.stripe.withAlpha(0.5));
    c.fill(Path().rect(0, kFloor - 92, kWidth, 92),
           vertical(kFloor - 92, kFloor, {{0, s.wainscot}, {1, mix(s.wainscot, hex(0x000000), 0.08)}}));
    c.fill(Path().rect(0, kFloor - 96, kWidth, 6), hex(0xffffff));
    // Six panels of 40 points, at x = 10, 62 and so on to 270; the last ends at 310, which leaves
    // the same margin of 10 on both sides.
    for (double x = 10; x < kWidth; x += 52)
        c.stroke(Path().roundRect(x, kFloor - 80, 40, 66, 4), 1.4, hex(0xffffff, 0.8));
}

void checkerFloor(Canvas& c, const Interior& s) {
    c.fill(Path().rect(0, kFloor, kWidth, kHeight - kFloor), s.floorLight);
    // Diamonds in perspective: rows grow towards the viewer.
    double y = kFloor, rowHeight = 12;
    // Row heights are 12, 15, 18.75 and so on; the seventh row starts at about 565 and runs over
    // the picture's foot, so no gap is left there.
    for (int row = 0; y < kHeight; ++row) {
        double tile = 30 + row * 10;
        // Starts up to one tile left of the picture so the edge is covered, and moves odd rows by
        // half a tile: row 0 (tile 30) begins at -30, row 1 (tile 40) at 20 - 40 = -20.
        for (double x = (row % 2) * tile / 2 - tile; x < kWidth + tile; x += tile)
            c.fill(Path().polygon({{x, y + rowHeight / 2},
                                   {x + tile / 2, y},
                                   {x + tile, y + rowHeight / 2},
                                   {x + tile / 2, y + rowHeight}}),
                   s.floorDark);
        y += rowHeight;
        rowHeight *= 1.25;
    }
    c.fill(Path().rect(0, kFloor, kWidth, 4), hex(0x000000, 0.08));
}

// A raised platform standing on the floor, its top where the avatars stand (their placements put
// their soles above the wall's foot): `halfWidth` across, round or a long stage. The middle of its
// top lies between the shop's entry and far views, which both stand on it.
void platform(Canvas& c, const Interior& s, double centreX, double halfWidth) {
    // `depth` is the vertical radius of the top's ellipse, not its full height. The values are
    // shared through the footing constants, so a change there moves the platform in every room.
    const double top = footing::kPodiumTopMiddle, depth = footing::kPodiumTopDepth, rise = footing::kPodiumRise;
    // A rectangle joined to an ellipse at its foot gives a side with a rounded front. Its lowest
    // point is top + rise + depth, which is where the gradient ends.
    Path side =
        Path().rect(centreX - halfWidth, top, 2 * halfWidth, rise).ellipse({centreX, top + rise}, halfWidth, depth);
    c.fill(Path().ellipse({centreX, top + rise + 6}, halfWidth + 6, depth + 4), hex(0x000000, 0.08));  // its shadow
    c.fill(side, vertical(top, top + rise + depth,
                          {{0, mix(s.wainscot, hex(0xffffff), 0.2)}, {1, mix(s.wainscot, hex(0x000000), 0.12)}}));
    c.fill(Path().rect(centreX - halfWidth, top + 8, 2 * halfWidth, 3), hex(0xf1c56a));  // a gold band
    // The top goes on after the side and the gold band and covers whatever part of them lies
    // within its ellipse.
    c.fill(Path().ellipse({centreX, top}, halfWidth, depth), s.floorLight);
    // The inner ring is drawn 8 points in across and 5 in depth, so both radii have to stay larger
    // than that.
    c.stroke(Path().ellipse({centreX, top}, halfWidth - 8, depth - 5), 2, s.wall.withAlpha(0.9));
    c.stroke(Path().ellipse({centreX, top}, halfWidth, depth), 1.4, hex(0xffffff));
}

void chandelier(Canvas& c, Point p) {
    // The rod starts at the ceiling, y = 0, so `p` sets both the place and the length of the drop.
    c.fill(Path().rect(p.x - 1, 0, 2, p.y), hex(0xd9a441));
    c.fill(Path().ellipse(p, 46, 30), Paint::radial(p, 46, 30, {{0, hex(0xfff7c8, 0.7)}, {1, hex(0xfff7c8, 0)}}));
    Path arms;
    arms.moveTo({p.x - 26, p.y - 2}).quadTo({p.x, p.y + 16}, {p.x + 26, p.y - 2});
    c.stroke(arms, 2, hex(0xd9a441));
    for (int i = -2; i <= 2; ++i) {
        // Five candles 13 points apart; the height falls from p.y + 6 in the middle to p.y at the
        // ends, which keeps them within 2 points of the curved arms.
        Point b{p.x + i * 13.0, p.y + 6 - std::abs(i) * 3.0};
        c.fill(Path().ellipse({b.x, b.y - 5}, 3, 5), hex(0xfffbe0));
        c.fill(Path().polygon({{b.x, b.y + 4}, {b.x - 2.5, b.y + 9}, {b.x, b.y + 14}, {b.x + 2.5, b.y + 9}}),
               hex(0xe6f4ff, 0.9));
    }
}

// A rail with dresses hanging from it on hangers.
void clothesRack(Canvas& c, double x, double y, double w, const Color* dresses, int count) {
    c.fill(Path().rect(x, y, w, 3), hex(0xd9a441));
    // The posts reach down to kFloor whatever y is, so the rail has to hang above that line.
    c.fill(Path().rect(x + 2, y, 3, kFloor - y).rect(x + w - 5, y, 3, kFloor - y), hex(0xd9a441));
    for (int i = 0; i < count; ++i) {
        // The first and last dresses hang 16 points in from the ends and the rest are spread
        // evenly. With x = 170, w = 140 and five dresses the step is 27: 186, 213, up to 294. The
        // max keeps a single dress from dividing by zero.
        double cx = x + 16 + i * (w - 32) / std::max(1, count - 1);
        c.stroke(Path().moveTo({cx, y + 1}).quadTo({cx + 4, y - 4}, {cx, y - 5}), 1, hex(0x8c6f86));
        Color d = dresses[i % 5];
        Path dress;
        // The hem is 32 points wide, more than the step of 27 in the shops, so each dress slightly
        // overlaps the one before it.
        dress.moveTo({cx - 9, y + 6})
            .lineTo({cx + 9, y + 6})
            .lineTo({cx + 7, y + 22})
            .cubicTo({cx + 14, y + 40}, {cx + 16, y + 54}, {cx + 16, y + 62})
            .lineTo({cx - 16, y + 62})
            .cubicTo({cx - 16, y + 54}, {cx - 14, y + 40}, {cx - 7, y + 22})
            .close();
        c.fill(dress, Paint::linear({cx - 16, 0}, {cx + 16, 0},
                                    {{0, mix(d, hex(0x000000), 0.15)},
                                     {0.45, mix(d, hex(0xffffff), 0.25)},
                                     {1, mix(d, hex(0x000000), 0.2)}}));
        c.fill(Path().rect(cx - 7, y + 20, 14, 2.5), hex(0xffffff, 0.85));
    }
}

void shelf(Canvas& c, double x, double y, double w, const Color* colours) {
    c.fill(Path().rect(x, y, w, 4), hex(0xffffff));
    c.fill(Path().rect(x, y + 4, w, 2), hex(0x000000, 0.08));
    // An item is placed only if it fits: a shelf of 136 takes six (5 × 22 + 20 = 130), while one
    // of 40 takes a single pile, since 42 is too wide. Every third item is a hat.
    for (int i = 0; i * 22 + 20 < w; ++i) {
        Color col = colours[i % 5];
        double bx = x + 4 + i * 22;
        if (i % 3 == 2) {  // a hat
            c.fill(Path().ellipse({bx + 9, y - 2}, 11, 3), col);
            c.fill(Path().roundRect(bx + 3, y - 14, 12, 12, 5), col);
            c.fill(Path().rect(bx + 3, y - 6, 12, 2), hex(0xffffff));
        } else {  // folded clothes
            // Three pieces are piled upwards, each 15% paler than the one below, so they can be
            // told apart.
            for (int k = 0; k < 3; ++k)
                c.fill(Path().roundRect(bx, y - 6 - k * 6, 18, 6, 2), mix(col, hex(0xffffff), 0.15 * k));
        }
    }
}

// Paints from back to front: wall, fittings, floor, platform, plant. The floor follows the racks
// so that it closes the line where their posts end.
void drawShop(Canvas& c, const Interior& s) {
    stripedWall(c, s);
    chandelier(c, {100, 150});
    // The sign covers y 101 to 131 and is painted after the chandelier, so the rod disappears
    // behind the board and comes out below it.
    signBoard(c, {100, 116}, 150, 30, s.name, s.sign, 18);
    // A big oval mirror behind the avatar.
    Path frame = Path().ellipse({100, 300}, 62, 92);
    c.fill(frame, hex(0xf1c56a));
    // The glass is 7 points smaller than the gold ellipse in both directions, and that difference
    // is the visible frame.
    c.fill(Path().ellipse({100, 300}, 55, 85), vertical(215, 385, {{0, hex(0xf4fbff)}, {1, hex(0xcfe6f4)}}));
    c.fill(Path().polygon({{70, 250}, {82, 250}, {126, 350}, {114, 350}}), hex(0xffffff, 0.45));
    c.stroke(frame, 2, hex(0xc98f2a));
    c.fill(heart({100, 210}, 16), hex(0xff8fbd));
    clothesRack(c, 170, 190, 140, s.dresses, 5);
    shelf(c, 176, 150, 136, s.dresses);
    // The colours start one entry in, so this pile differs from the first on the shelf above. That
    // is in bounds because only one item fits on 40 points; a fifth item, which needs a width over
    // 108, would read past the array.
    shelf(c, 6, 398, 40, s.dresses + 1);
    checkerFloor(c, s);
    platform(c, s, footing::kShopPodiumX, footing::kShopPodiumHalfWidth);
    pottedPlant(c, {22, kFloor + 8}, 52);
    sparkle(c, {40, 180}, 6);
    sparkle(c, {160, 240}, 5);
}

// The lounge bar: curtains, a stage light and a back bar; also the room the wardrobe and a shop
// without a picture of its own show.
void drawLounge(Canvas& c) {
    // The wall, floor and platform take their colours from this room; the curtains, bar and
    // counter use fixed ones.
    Interior room{hex(0xe6d9ff),  hex(0xf4ecff),
                  hex(0xd4c2f5),  hex(0xf3ecff),
                  hex(0xe3d6fb),  "",
                  lavenderTone(), {hex(0xff9ec4), hex(0x9fdcf2), hex(0xfff08a), hex(0xc7a4f2), hex(0x84e0b6)}};
    stripedWall(c, room);
    // A stage light falling on the avatar's place.
    c.fill(Path().polygon({{70, 0}, {130, 0}, {210, 520}, {-10, 520}}),
           vertical(0, 520, {{0, hex(0xffffff, 0.55)}, {1, hex(0xffffff, 0.05)}}));
    // Curtains either side, gathered with gold ties.
    for (int side = 0; side < 2; ++side) {
        // One outline serves both sides: every x is the edge plus `dir` times an offset, so 70
        // means x = 70 on the left and 320 - 70 = 250 on the right.
        double x0 = side ? kWidth : 0, dir = side ? -1 : 1;
        Path curtain;
        // The curtain is 70 points wide at the top, narrows to 24 at the tie (y = 260) and opens
        // again to 60 at its foot.
        curtain.moveTo({x0, 0})
            .lineTo({x0 + dir * 70, 0})
            .cubicTo({x0 + dir * 56, 160}, {x0 + dir * 18, 220}, {x0 + dir * 24, 260})
            .cubicTo({x0 + dir * 40, 330}, {x0 + dir * 56, 420}, {x0 + dir * 60, kFloor + 20})
            .lineTo({x0, kFloor + 20})
            .close();
        c.fill(curtain, Paint::linear({x0, 0}, {x0 + dir * 70, 0},
                                      {{0, hex(0xc2479a)}, {0.5, hex(0xf07ab8)}, {1, hex(0xd0559f)}}));
        // The three folds start 16 points apart and draw together to 6 apart at the tie, where the
        // last ends at 18, still inside the curtain's 24.
        for (int k = 1; k < 4; ++k)
            c.stroke(Path()
                         .moveTo({x0 + dir * k * 16, 0})
                         .cubicTo({x0 + dir * k * 12, 160}, {x0 + dir * k * 5, 220}, {x0 + dir * k * 6, 260}),
                     1.2, hex(0x9c2d76, 0.4));
        c.fill(Path().ellipse({x0 + dir * 24, 260}, 9, 5), hex(0xf1c56a));
    }
    c.fill(Path().rect(0, 0, kWidth, 22), vertical(0, 22, {{0, hex(0xc2479a)}, {1, hex(0xe064a8)}}));
    for (double x = 0; x < kWidth; x += 20) c.fill(Path().ellipse({x + 10, 22}, 10, 6), hex(0xe064a8));
    // Has to follow the light and the curtains: they run on to 520 and 450, and the floor cuts
    // both off at the foot of the wall, 430.
    checkerFloor(c, room);
    // The lounge bar the picture is named after: a neon heart over a back bar of bottles, and the
    // counter behind where the girl and her date stand.
    c.fill(Path().roundRect(78, 138, 164, 132, 8), vertical(138, 270, {{0, hex(0x5a3a7a)}, {1, hex(0x3e2858)}}));
    c.stroke(Path().roundRect(78, 138, 164, 132, 8), 2, hex(0xf1c56a));
    const Color bottles[] = {hex(0xff9ec4), hex(0x9fdcf2), hex(0xfff08a), hex(0x84e0b6), hex(0xc7a4f2), hex(0xffc98f)};
    for (int shelf = 0; shelf < 2; ++shelf) {
        // The two boards lie at y = 196 and 258. Bottles are at most 37 high, so those on the
        // lower board end at 221, clear of the upper board.
        const double base = 196 + shelf * 62;
        c.fill(Path().rect(84, base, 152, 4), hex(0xf1c56a));
        for (int i = 0; i < 9; ++i) {
            // The remainder gives a fixed, uneven mix of heights from 26 to 37: bottle 3 on the
            // upper board has 21 % 12 = 9, so it is 35 high.
            const double x = 94 + i * 16.5, h = 26 + (i * 7 + shelf * 5) % 12;
            // The neck overlaps the body by 2 points so no gap shows between them. The colour
            // index moves on by two on the lower board, so no bottle stands under one of its own
            // colour.
            c.fill(Path().roundRect(x - 4, base - h + 8, 8, h - 8, 2).roundRect(x - 1.6, base - h, 3.2, 10, 1.2),
                   bottles[(i + shelf * 2) % 6].withAlpha(0.92));
            c.fill(Path().rect(x - 2.6, base - h + 12, 1.6, h - 16), hex(0xffffff, 0.45));
        }
    }
    // The neon look comes from three layers in this order: a larger pale halo, a pink tube 3
    // points wide and a white core of 1.
    c.fill(heart({160, 104}, 40), hex(0xff6fa8, 0.25));
    c.stroke(heart({160, 104}, 34), 3, hex(0xff8fd0));
    c.stroke(heart({160, 104}, 34), 1, hex(0xffffff, 0.9));
    c.fill(Path().roundRect(34, 300, 252, 14, 5), vertical(300, 314, {{0, hex(0xf7d9e8)}, {1, hex(0xe0a9c6)}}));
    c.fill(Path().rect(42, 314, 236, 22), vertical(314, 336, {{0, hex(0xc06a9a)}, {1, hex(0x8f4a78)}}));
    for (double x = 58; x < 280; x += 40) c.fill(Path().ellipse({x, 325}, 3, 3), hex(0xf1c56a));
    // Two glasses waiting on the counter.
    for (double x : {120.0, 200.0}) {
        // The foot ends at y = 300, the top edge of the counter, so a move of the counter has to
        // move the glasses too.
        c.fill(Path()
                   .moveTo({x - 6, 284})
                   .lineTo({x + 6, 284})
                   .lineTo({x + 1, 294})
                   .lineTo({x + 1, 299})
                   .lineTo({x + 4, 300})
                   .lineTo({x - 4, 300})
                   .lineTo({x - 1, 299})
                   .lineTo({x - 1, 294})
                   .close(),
               hex(0xffffff, 0.85));
        // The drink starts 2 points below the rim, where the glass is exactly 5 wide to either
        // side, so its surface touches both walls.
        c.fill(Path().moveTo({x - 5, 286}).lineTo({x + 5, 286}).lineTo({x + 1, 292}).lineTo({x - 1, 292}).close(),
               hex(0xff8fbd));
    }
    // One long stage in front of the counter: the girl and, in the club, the boy beside her.
    platform(c, room, footing::kLoungeStageX, footing::kLoungeStageHalfWidth);
    for (double x : {60.0, 160.0, 260.0}) sparkle(c, {x, 80}, 6);
}

}  // namespace

void addShopPictures(Pictures& out) {
    out.push_back({"scene_bg/shop_1.png", kWidth, kHeight, [](Canvas& c) {
                       // The room is built afresh inside the lambda at each painting, so nothing
                       // is captured and the entry stays valid after this function returns.
                       drawShop(c, {hex(0xffdbe8),
                                    hex(0xffffff),
                                    hex(0xf7b3cc),
                                    hex(0xfff0f5),
                                    hex(0xf8d5e3),
                                    "BOUTIQUE",
                                    pinkTone(),
                                    {hex(0xc7a4f2), hex(0xff9ec4), hex(0x9fdcf2), hex(0xffc98f), hex(0xfff08a)}});
                   }});
    out.push_back({"scene_bg/shop_2.png", kWidth, kHeight, [](Canvas& c) {
                       drawShop(c, {hex(0xd9f5ec),
                                    hex(0xffffff),
                                    hex(0xa6e0c8),
                                    hex(0xf0fbf6),
                                    hex(0xcdeee0),
                                    "CHIC",
                                    mintTone(),
                                    {hex(0xff9ec4), hex(0xfff08a), hex(0xc7a4f2), hex(0x9fdcf2), hex(0xffc98f)}});
                   }});
    out.push_back({"scene_bg/bar_bg.png", kWidth, kHeight, drawLounge});
}

}  // namespace uiart
