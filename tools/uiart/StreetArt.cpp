// The main street: one long picture cut into eight tiles, with the home, two boutiques, the cash
// machine, the gacha shop, the job centre and the club, each door where the street's tap areas
// are; and the marker that bobs over the doors and the welcome-bonus bubble.
#include <cmath>
#include <string>

#include "tools/uiart/Footings.h"
#include "tools/uiart/Picture.h"
#include "tools/uiart/Scenery.h"

namespace uiart {

namespace {

// Paints the whole street as one 2240-point scene and registers eight pictures that each show a
// 280-point slice of it, plus two small standalone pictures. The building functions share the
// ground line kGround and take their door positions from a table of tap areas, while their walls
// use fixed street coordinates. drawStreet calls them from back to front, so later shapes cover
// earlier ones. Each tile repaints the full street with a shifted origin, so the drawing has to
// come out the same on every run or shapes would break at the tile seams.
constexpr int kTiles = 8;
constexpr double kTileWidth = 280, kHeight = 568;   // the full street is 2240 wide
constexpr double kGround = footing::kStreetFronts;  // where the fronts meet the pavement (y down)

// The door tap areas are 50 × 50 with their lower-left corner here, y up from the bottom.
struct Door {
    double x, y;
    double centreX() const { return x + 25; }
    // Flips the axis and goes to the middle of the 50-point area: for kHome, 568 - 197 - 25 = 346
    // points below the top.
    double centreY() const { return kHeight - y - 25; }  // y down
};
// The doors, and much of what is placed around them, follow these entries, but the walls' left and
// right edges are plain numbers in each building's function. The first boutique, for instance,
// runs from 380 to 720 around a door centred at 553. Moving an entry far means moving its walls by
// hand too.
constexpr Door kHome{144, 197}, kShop1{528, 179}, kShop2{855, 179}, kCash{1083, 183}, kGacha{1396, 165},
    kJobs{1789, 189}, kClub{2068, 172};

// The wall runs from top down to kGround. The cornice starts 9 points above top and ends 2 below
// it, so it hides the wall's upper edge, and it sticks out 5 points on either side; neighbouring
// buildings need that much room.
void wallWithCornice(Canvas& c, double x, double top, double w, Color wall, Color trim) {
    c.fill(Path().rect(x, top, w, kGround - top),
           vertical(top, kGround, {{0, mix(wall, hex(0xffffff), 0.3)}, {1, wall}}));
    c.fill(Path().rect(x - 5, top - 9, w + 10, 11), vertical(top - 9, top + 2, {{0, hex(0xffffff)}, {1, trim}}));
    c.fill(Path().rect(x, kGround - 10, w, 10), mix(trim, hex(0x000000), 0.05));
}

// The frame and glazing bars go on after the reflection so that they stay solid over it. With
// flowers, the box hangs 6 points below y + h, outside the size passed in.
void window(Canvas& c, double x, double y, double w, double h, Color frame, bool flowers) {
    Path pane = Path().roundRect(x, y, w, h, 3);
    c.fill(pane, vertical(y, y + h, {{0, hex(0xe8f6ff)}, {1, hex(0xbfe2f7)}}));
    glassReflection(c, x, y, w, h);
    c.stroke(pane, 2.4, frame);
    c.fill(Path().rect(x + w / 2 - 0.8, y, 1.6, h).rect(x, y + h / 2 - 0.8, w, 1.6), frame);
    if (flowers) {
        c.fill(Path().roundRect(x - 3, y + h, w + 6, 6, 2), hex(0xc98b6b));
        for (double fx = x + 2; fx < x + w; fx += 6)
            c.fill(Path().ellipse({fx, y + h - 1}, 3, 3), static_cast<int>(fx) % 2 ? hex(0xff8fb8) : hex(0xfff08a));
    }
}

// The roof peaks over the middle of the walls, x 155, while the door, steps and plants follow the
// tap area's centre, x 169, so the front is not symmetrical.
void home(Canvas& c) {
    const double left = 40, right = 270, top = 250, cx = kHome.centreX();
    wallWithCornice(c, left, top, right - left, hex(0xffe9a8), hex(0xf7d07a));
    Path roof = Path().polygon({{left - 16, top - 4}, {(left + right) / 2, 150}, {right + 16, top - 4}});
    c.fill(roof, vertical(150, top, {{0, hex(0xff9fc6)}, {1, hex(0xe8679f)}}));
    Canvas tiles(c.width(), c.height());  // roof shingles, kept on the roof
    tiles.setTransform(c.transform());
    tiles.fill(roof, hex(0xffffff, 0.001));
    for (double y = 170; y < top; y += 12)
        tiles.fill(Path().rect(left - 20, y, right - left + 40, 1.2), hex(0xc94d85, 0.45), artkit::Blend::Atop);
    c.draw(tiles, 0, 0);
    // A pale edge along both slopes: the outline runs up and over the roof line, then back 6
    // points lower.
    c.fill(Path().polygon({{left - 16, top - 4},
                           {(left + right) / 2, 150},
                           {right + 16, top - 4},
                           {right + 16, top + 2},
                           {(left + right) / 2, 156},
                           {left - 16, top + 2}}),
           hex(0xffffff, 0.7));
    window(c, 205, 190, 24, 26, hex(0xffffff), false);  // attic
    c.fill(heart({(left + right) / 2 - 30, 205}, 18), hex(0xffffff, 0.9));
    window(c, 62, 270, 56, 48, hex(0xffffff), true);
    window(c, 212, 270, 44, 48, hex(0xffffff), true);
    // Porch steps up to the door, which stands where the home's tap area is.
    double doorBottom = kHeight - kHome.y + 4, doorTop = doorBottom - 72;
    for (int i = 0; i < 3; ++i)
        c.fill(Path().roundRect(cx - 30 + i * 4, doorBottom + i * 10, 60 - i * 8, 10, 2),
               hex(i % 2 ? 0xf4e2ea : 0xfff3f7));
    // Fills from the steps down to the pavement. The last step covers 395 to 405 and this block
    // starts at 403, so they overlap by 2 points and leave no gap. It needs kGround to be below
    // 403.
    c.fill(Path().rect(cx - 30, doorBottom + 28, 60, kGround - doorBottom - 28), hex(0xf4e2ea));
    c.fill(Path().roundRect(cx - 34, doorTop - 12, 68, 10, 4), hex(0xff8fbd));
    archedDoor(c, cx - 20, doorTop, 40, doorBottom - doorTop, hex(0xe0709c), hex(0xffd1e2));
    c.fill(heart({cx, doorTop + 18}, 10), hex(0xffffff));
    pottedPlant(c, {cx - 44, kGround}, 34);
    pottedPlant(c, {cx + 44, kGround}, 34);
    // A mailbox.
    c.fill(Path().rect(258, 352, 3, kGround - 352), hex(0x8c6f86));
    c.fill(Path().roundRect(248, 336, 22, 18, 6), hex(0xff7a93));
    c.fill(Path().rect(268, 330, 2, 10), hex(0x8c6f86));
    c.fill(Path().rect(268, 330, 8, 5), hex(0xffd23a));
}

// Filled by position in drawStreet. The first four members have the same type, so swapping two of
// them still compiles and only shows as wrong colours.
struct BoutiqueStyle {
    Color wall, trim, awning, frame;
    Tone sign;
    std::string name;
    // Entries 0 and 1 hang in the left window, 2 and 3 in the right one.
    Color dresses[4];
};

// The sign, awning and glass are measured down from top, but the door is measured from its tap
// area. With top 226 and door y 179, the glass starts at 226 + 98 = 324 and the door at 364 - 40 =
// 324, so they line up; changing only one of the two numbers breaks that.
void boutique(Canvas& c, double left, double right, double top, const Door& door, const BoutiqueStyle& s) {
    double cx = door.centreX();
    wallWithCornice(c, left, top, right - left, s.wall, s.trim);
    for (double x = left; x < right; x += 12)
        c.fill(Path().ellipse({x + 6, top + 5}, 5, 3), mix(s.trim, hex(0xffffff), 0.3));
    // The board is 180 wide unless the wall is narrower than 220; both shops, 340 and 270 wide,
    // get the full 180.
    signBoard(c, {cx, top + 30}, std::min(180.0, right - left - 40), 32, s.name, s.sign, 19);
    scallopedAwning(c, left + 6, right - left - 12, {s.awning, hex(0xffffff), top + 56, 30});
    double glassTop = top + 98, doorWidth = 46;
    double doorTop = door.centreY() - 40;
    // Display windows either side of the door, two dresses in each.
    double leftWindow = left + 14, leftEnd = cx - doorWidth / 2 - 12;
    double rightWindow = cx + doorWidth / 2 + 12, rightEnd = right - 14;
    displayWindow(c, leftWindow, glassTop, leftEnd - leftWindow, kGround - 16 - glassTop, s.frame);
    displayWindow(c, rightWindow, glassTop, rightEnd - rightWindow, kGround - 16 - glassTop, s.frame);
    // Height for a figure starting 8 points below the glass top, ending at kGround - 26, which is
    // 10 above the window's lower edge.
    double h = kGround - 26 - glassTop - 8;
    auto pair = [&](double a, double b, int first) {
        double w = b - a;
        dressOnMannequin(c, {a + w * 0.3, glassTop + 8}, h, s.dresses[first], hex(0xffffff));
        // Starts 4 points lower than its neighbour and is 4 shorter, so start plus height gives
        // the same kGround - 26 for both.
        dressOnMannequin(c, {a + w * 0.72, glassTop + 12}, h - 4, s.dresses[first + 1], hex(0xfff1a8));
    };
    pair(leftWindow, leftEnd, 0);
    pair(rightWindow, rightEnd, 2);
    // The reflections come after the dresses, so that the dresses look as if they stand behind the
    // glass.
    glassReflection(c, leftWindow, glassTop, leftEnd - leftWindow, kGround - 16 - glassTop);
    glassReflection(c, rightWindow, glassTop, rightEnd - rightWindow, kGround - 16 - glassTop);
    archedDoor(c, cx - doorWidth / 2, doorTop, doorWidth, kGround - doorTop, s.frame, mix(s.wall, hex(0xffffff), 0.5));
    c.fill(Path().roundRect(cx - 14, doorTop + 34, 28, 10, 3), hex(0xffffff));
    caption(c, captionFont(), "OPEN", {cx, doorTop + 39}, 7, s.frame, hex(0xffffff), 0);
}

// Everything on the machine hangs from my, which is 360 - 58 = 302. The keypad's three rows end at
// 377, and the slot follows at 382, inside the tap area that spans 335 to 385.
void cashMachine(Canvas& c) {
    const double left = 1036, right = 1184, top = 236, cx = kCash.centreX();
    wallWithCornice(c, left, top, right - left, hex(0xd7f5e6), hex(0x9fdcc0));
    signBoard(c, {cx, top + 28}, 96, 30, "ATM", goldTone(), 20);
    // The machine: casing, screen, keypad and the card slot at the tap area.
    double my = kCash.centreY() - 58;
    Path casing = Path().roundRect(cx - 34, my, 68, kGround - my, 10);
    glossy(c, casing, my, kGround, mintTone(), 2);
    c.fill(Path().roundRect(cx - 24, my + 10, 48, 32, 5),
           vertical(my + 10, my + 42, {{0, hex(0xe6fbff)}, {1, hex(0x9bd8f0)}}));
    coinIcon(c, {cx - 8, my + 26}, 7);
    cashIcon(c, {cx + 10, my + 27}, 15, -10);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            c.fill(Path().roundRect(cx - 16 + col * 11, my + 50 + row * 9, 9, 7, 2), hex(0xffffff, 0.9));
    c.fill(Path().roundRect(cx - 20, my + 80, 40, 5, 2.5), hex(0x2c7a58));
    c.fill(Path().roundRect(cx - 26, my + 94, 52, 8, 3), hex(0x46a880));
    // The lamps stand 14 points outside the walls, clear of the cornice's 5-point overhang.
    streetLamp(c, {left - 14, kGround}, 110);
    streetLamp(c, {right + 14, kGround}, 110);
}

// A white ball with its upper half coloured.
void capsule(Canvas& c, Point p, double r, Color top) {
    c.fill(Path().ellipse(p, r, r), hex(0xffffff));
    Path half;
    // One curve stands in for the half circle: its highest point is 0.75 × 1.33 = 0.9975 of r
    // above the centre, so it nearly meets the ball's edge, and the outline drawn last covers the
    // difference.
    half.moveTo({p.x - r, p.y}).cubicTo({p.x - r, p.y - r * 1.33}, {p.x + r, p.y - r * 1.33}, {p.x + r, p.y}).close();
    c.fill(half, top);
    c.stroke(Path().ellipse(p, r, r), 0.8, hex(0x000000, 0.15));
}

// base is the middle of the foot, and heights are subtracted from it because y runs down. For h 58
// the globe's lowest point is about 22.3 above the foot and the body's top about 24.4, so the
// globe dips into the body and no gap shows.
void gachaMachine(Canvas& c, Point base, double h, Color body) {
    double w = h * 0.55;
    Path globe = Path().ellipse({base.x, base.y - h * 0.66}, w * 0.5, w * 0.5);
    c.fill(Path().roundRect(base.x - w * 0.4, base.y - h * 0.42, w * 0.8, h * 0.42, 4), body);
    c.fill(globe, hex(0xeaf8ff, 0.9));
    // Two rows of three: i % 3 picks the column and its colour, and the whole-number division i /
    // 3 the row, the second one higher. Spacings of 0.25 and 0.24 of w just exceed a capsule's
    // width of 0.22, so they do not touch.
    for (int i = 0; i < 6; ++i)
        capsule(c, {base.x - w * 0.25 + (i % 3) * w * 0.25, base.y - h * 0.56 - (i / 3) * w * 0.24}, w * 0.11,
                hex(i % 3 == 0   ? 0xff8fbd
                    : i % 3 == 1 ? 0x9fdcf2
                                 : 0xfff08a));
    c.stroke(globe, 1.4, hex(0xffffff));
    c.fill(Path().ellipse({base.x, base.y - h * 0.25}, w * 0.12, w * 0.12), hex(0xffffff));
    // A bar in the body's own colour across the white disc, which reads as a slot cut into it.
    c.fill(Path().rect(base.x - w * 0.12, base.y - h * 0.26, w * 0.24, 2), body);
}

// The tap area's centre, x 1421, is also the middle of the walls, so both windows come out 129
// wide. The machines use fixed offsets and do not adapt if the walls change.
void gachaShop(Canvas& c) {
    const double left = 1236, right = 1606, top = 216, cx = kGacha.centreX();
    wallWithCornice(c, left, top, right - left, hex(0xe6d9ff), hex(0xc6a8f5));
    signBoard(c, {cx, top + 32}, 200, 36, "LUCKY GACHA", lavenderTone(), 20);
    for (int i = 0; i < 9; ++i) sparkle(c, {left + 30 + i * 40.0, top + 62 + (i % 2) * 6}, 4, hex(0xfff08a));
    scallopedAwning(c, left + 8, right - left - 16, {hex(0xa07ee6), hex(0xfff4b8), top + 74, 30});
    double glassTop = top + 116, doorTop = kGacha.centreY() - 36;
    displayWindow(c, left + 16, glassTop, cx - 40 - left - 16, kGround - 16 - glassTop, hex(0x8a6cc4));
    displayWindow(c, cx + 40, glassTop, right - 16 - cx - 40, kGround - 16 - glassTop, hex(0x8a6cc4));
    const Color bodies[] = {hex(0xff8fbd), hex(0x6cc4f5), hex(0xffcf4d), hex(0x84e0b6)};
    for (int i = 0; i < 2; ++i) {
        gachaMachine(c, {left + 50 + i * 56.0, kGround - 22}, 58, bodies[i]);
        // The right window takes the last two colours, so bodies needs four entries for two
        // machines a side.
        gachaMachine(c, {cx + 70 + i * 56.0, kGround - 22}, 58, bodies[i + 2]);
    }
    archedDoor(c, cx - 25, doorTop, 50, kGround - doorTop, hex(0x8a6cc4), hex(0xf3ecff));
    c.fill(star({cx, doorTop + 22}, 8, 3.5), hex(0xffd23a));
}

// The three rows of windows end at y 278, above the canopy at 300; only the sign, the emblem and
// the entrance follow the tap area.
void jobCentre(Canvas& c) {
    const double left = 1650, right = 1980, top = 120, cx = kJobs.centreX();
    wallWithCornice(c, left, top, right - left, hex(0xd4e8fb), hex(0x9cc6ee));
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 5; ++col)
            window(c, left + 22 + col * 62.0, top + 20 + row * 52.0, 40, 34, hex(0xffffff), false);
    signBoard(c, {cx, kJobs.centreY() - 66}, 150, 30, "JOB CENTER", blueTone(), 16);
    // A briefcase emblem beside the sign.
    double bx = cx + 92, by = kJobs.centreY() - 66;
    c.fill(Path().roundRect(bx - 12, by - 7, 24, 16, 3), hex(0xc98b4b));
    c.stroke(Path().roundRect(bx - 5, by - 11, 10, 6, 2), 1.6, hex(0x8a5a2b));
    c.fill(Path().rect(bx - 12, by - 1, 24, 1.4), hex(0x8a5a2b));
    // Glass double doors under a canopy.
    double doorTop = kJobs.centreY() - 40;
    c.fill(Path().roundRect(cx - 44, doorTop - 14, 88, 10, 3), hex(0x3d9ce0));
    Path doors = Path().rect(cx - 34, doorTop, 68, kGround - doorTop);
    // The white sheet is the frame: the panes leave 3 points of it at the top and sides and 2 in
    // the middle.
    c.fill(doors, hex(0xffffff));
    c.fill(Path()
               .rect(cx - 31, doorTop + 3, 30, kGround - doorTop - 3)
               .rect(cx + 1, doorTop + 3, 30, kGround - doorTop - 3),
           vertical(doorTop, kGround, {{0, hex(0xeaf6ff)}, {1, hex(0xa9d4f2)}}));
    glassReflection(c, cx - 31, doorTop + 3, 62, kGround - doorTop - 3);
    c.fill(Path().rect(cx - 4, doorTop + 40, 2, 14).rect(cx + 2, doorTop + 40, 2, 14), hex(0x8c9cb0));
    pottedPlant(c, {cx - 56, kGround}, 38);
    pottedPlant(c, {cx + 56, kGround}, 38);
}

// The right wall ends exactly at the street's end, 2240, so the cornice's overhang on that side
// falls outside the last tile.
void club(Canvas& c) {
    const double left = 1996, right = 2240, top = 190, cx = kClub.centreX();
    wallWithCornice(c, left, top, right - left, hex(0x5b3a7a), hex(0x7d54a6));
    for (double x = left + 10; x < right; x += 16)
        for (double y = top + 12; y < kGround - 14; y += 16) c.fill(Path().ellipse({x, y}, 1, 1), hex(0xffffff, 0.25));
    // A neon sign: a glow, then the tube.
    Path word = captionPath(titleFont(), "CLUB", {cx, top + 40}, 34, 2);
    // A second canvas of the same size and transform keeps the glow in register with the sign.
    // Only its shadow is drawn, under the tube.
    Canvas glow(c.width(), c.height());
    glow.setTransform(c.transform());
    glow.stroke(word, 8, hex(0xff5fb0, 0.8));
    // The blur is multiplied by the transform's scale so that the glow keeps its proportion to the
    // letters at any output size.
    c.draw(glow.shadow(8 * c.transform().meanScale(), hex(0xff5fb0)), 0, 0);
    c.stroke(word, 3, hex(0xff8fd0));
    c.fill(word, hex(0xffe6f4));
    for (double x : {cx - 70.0, cx + 70.0}) {
        Path h = heart({x, top + 40}, 20);
        c.stroke(h, 2.4, hex(0xff8fd0));
        c.fill(h, hex(0xff5fb0, 0.35));
    }
    double doorTop = kClub.centreY() - 44;
    c.fill(Path().roundRect(cx - 38, doorTop - 8, 76, kGround - doorTop + 8, 8), hex(0x2e1d42));
    archedDoor(c, cx - 28, doorTop, 56, kGround - doorTop, hex(0xd9a441), hex(0x8a3f8f));
    // The rope line.
    for (double x : {cx - 48.0, cx + 48.0}) {
        c.fill(Path().rect(x - 2, kGround - 30, 4, 30), hex(0xd9a441));
        c.fill(Path().ellipse({x, kGround - 32}, 4, 4), hex(0xffd66e));
    }
    // Each rope sags from its post to 30 points from the centre, which leaves the 56-wide door
    // free.
    c.stroke(Path().moveTo({cx - 48, kGround - 26}).quadTo({cx - 40, kGround - 14}, {cx - 30, kGround - 22}), 2.5,
             hex(0xe0405c));
    c.stroke(Path().moveTo({cx + 48, kGround - 26}).quadTo({cx + 40, kGround - 14}, {cx + 30, kGround - 22}), 2.5,
             hex(0xe0405c));
}

// The foliage reaches as far as 38 points from x, more than the gaps the trees stand in, so it
// overlaps the fronts beside it.
void tree(Canvas& c, double x) {
    c.fill(Path().rect(x - 3, kGround - 70, 6, 70), hex(0xa0785e));
    for (int i = 0; i < 5; ++i) {
        Point p{x + std::cos(i * 1.3) * 16, kGround - 96 + std::sin(i * 2.1) * 12};
        c.fill(Path().ellipse(p, 22, 20), i % 2 ? hex(0x8ed8a8) : hex(0x72c792));
    }
    for (int i = 0; i < 6; ++i)
        c.fill(Path().ellipse({x - 20 + i * 8.0, kGround - 110 + (i % 3) * 14.0}, 2.6, 2.6), hex(0xffb3cf));
}

void bench(Canvas& c, double x) {
    c.fill(Path().roundRect(x - 26, kGround + 14, 52, 6, 2), hex(0xffffff));
    c.fill(Path().roundRect(x - 26, kGround + 2, 52, 5, 2), hex(0xffffff));
    c.fill(Path().rect(x - 22, kGround + 20, 3, 12).rect(x + 19, kGround + 20, 3, 12), hex(0x8c6f86));
}

// The order matters: sky, clouds and rooftops, then the buildings, then the pavement from kGround
// down, and last what stands in front of them.
void drawStreet(Canvas& c) {
    const double total = kTiles * kTileWidth;
    skyGradient(c, total, kHeight, hex(0xbfe4ff), hex(0xffe6f0));
    bokeh(c, 0, 0, total, 220, 60, 11);
    // Soft clouds and far-away rooftops.
    for (int i = 0; i < 14; ++i) {
        double x = 60 + i * 165.0, y = 60 + (i % 3) * 26;
        c.fill(Path().ellipse({x, y}, 36, 12).ellipse({x + 22, y - 8}, 24, 14).ellipse({x - 20, y - 4}, 18, 10),
               hex(0xffffff, 0.8));
    }
    for (int i = 0; i < 40; ++i) {
        // i * 53 % 7 steps through 0, 4, 1, 5, 2, 6, 3, so the heights run 120, 208, 142, 230 and
        // so on and repeat every seven houses. The skyline looks uneven yet is identical in each
        // tile.
        double x = i * 58.0, h = 120 + (i * 53 % 7) * 22;
        c.fill(Path().roundRect(x, kGround - 80 - h, 54, h + 80, 4), hex(i % 2 ? 0xe8d6f5 : 0xf5d6e6, 0.8));
    }
    home(c);
    boutique(c, 380, 720, 226, kShop1,
             {hex(0xffdbe8),
              hex(0xf7b3cc),
              hex(0xff8fbd),
              hex(0xd9709c),
              pinkTone(),
              "BOUTIQUE",
              {hex(0xc7a4f2), hex(0xff9ec4), hex(0x9fdcf2), hex(0xffc98f)}});
    boutique(c, 740, 1010, 226, kShop2,
             {hex(0xd9f5ec),
              hex(0xa6e0c8),
              hex(0x84e0b6),
              hex(0x46a880),
              mintTone(),
              "CHIC",
              {hex(0xff9ec4), hex(0xfff08a), hex(0xc7a4f2), hex(0x9fdcf2)}});
    cashMachine(c);
    gachaShop(c);
    jobCentre(c);
    club(c);
    pavement(c, 0, total, kGround, kHeight, 0);
    // Kerb and road edge at the bottom, below her feet on every screen height, and the things
    // along the pavement.
    const double kerb = footing::kStreetKerb;
    c.fill(Path().rect(0, kerb + 2, total, kHeight - kerb - 2),
           vertical(kerb + 2, kHeight, {{0, hex(0xd6a8c0)}, {1, hex(0xb88aa6)}}));
    // Drawn after the road and 1 point over its upper edge, so no seam shows between them.
    c.fill(Path().rect(0, kerb, total, 3), hex(0xffffff));
    for (double x : {20.0, 330.0, 1214.0, 1628.0, 1986.0}) tree(c, x);
    for (double x : {300.0, 725.0}) streetLamp(c, {x, kGround}, 120);
    bench(c, 1510);
    bench(c, 2180);
}

// Shifts the origin so that the tile's slice lands on x 0 to 280; tile 2 shows street x 560 to
// 840. A shape crossing a seam, such as the first boutique's door from 530 to 576, is painted in
// both tiles and continues across them. The caller's transform is put back afterwards.
void drawStreetTile(Canvas& c, int tile) {
    artkit::Affine saved = c.transform();
    c.setTransform(saved * artkit::Affine::translate(-tile * kTileWidth, 0));
    drawStreet(c);
    c.setTransform(saved);
}

void drawMarker(Canvas& c) {
    // A heart pin pointing down at the door, with a soft glow.
    c.fill(Path().ellipse({15, 15}, 15, 15),
           Paint::radial({15, 15}, 15, 15, {{0, hex(0xffffff, 0.7)}, {1, hex(0xffffff, 0)}}));
    Path pin;
    pin.moveTo({15, 35})
        .cubicTo({9, 26}, {3, 20}, {3, 13})
        .cubicTo({3, 6}, {8, 2}, {15, 2})
        .cubicTo({22, 2}, {27, 6}, {27, 13})
        .cubicTo({27, 20}, {21, 26}, {15, 35})
        .close();
    glossy(c, pin, 2, 35, pinkTone(), 1.4);
    c.fill(heart({15, 13}, 13), hex(0xffffff));
    // dropShadow gets the canvas and no shape, so it comes after everything the shadow should
    // include.
    dropShadow(c, 2, 1.5);
}

// The body ends at y 76 and the tail's tip is at 87, centred on x 34. w and h must match the size
// registered for this picture below.
void drawBonusBubble(Canvas& c) {
    const double w = 68, h = 88;
    Path bubble;
    bubble.moveTo({12, 2})
        .lineTo({w - 12, 2})
        .cubicTo({w - 5, 2}, {w - 2, 5}, {w - 2, 12})
        .lineTo({w - 2, 66})
        .cubicTo({w - 2, 73}, {w - 5, 76}, {w - 12, 76})
        .lineTo({40, 76})
        .lineTo({34, h - 1})
        .lineTo({28, 76})
        .lineTo({12, 76})
        .cubicTo({5, 76}, {2, 73}, {2, 66})
        .lineTo({2, 12})
        .cubicTo({2, 5}, {5, 2}, {12, 2})
        .close();
    c.fill(bubble, vertical(2, 76, {{0, hex(0xfffdf0)}, {1, hex(0xffefc4)}}));
    c.stroke(bubble, 2.2, hex(0xf5a623));
    // The gift's ribbon across the top, the labels go below it.
    // The countdown and the offer's text are labels over the upper part; the gift ribbon runs
    // along the top edge and the "x2" sits under the text.
    c.fill(Path().roundRect(8, 4, w - 16, 7, 3.5), vertical(4, 11, {{0, hex(0xff9fc6)}, {1, hex(0xf0609c)}}));
    c.fill(heart({34, 7.5}, 8), hex(0xffffff));
    caption(c, titleFont(), "x2", {34, 65}, 14, hex(0xffffff), hex(0xf0609c), 3);
    sparkle(c, {14, 64}, 4, hex(0xffd23a));
    sparkle(c, {54, 64}, 4, hex(0xffd23a));
    dropShadow(c, 2.5, 1.5);
}

}  // namespace

void addStreetPictures(Pictures& out) {
    // Files are numbered from 1 while tiles count from 0. The lambda copies tile because it is
    // kept in out after the loop variable is gone.
    for (int tile = 0; tile < kTiles; ++tile)
        out.push_back({"scene_bg/street_" + std::to_string(tile + 1) + ".png", kTileWidth, kHeight,
                       [tile](Canvas& c) { drawStreetTile(c, tile); }});
    out.push_back({"general/street_mark.png", 30, 36, drawMarker});
    out.push_back({"general/welcome_reward_hints.png", 68, 88, drawBonusBubble});
}

}  // namespace uiart
