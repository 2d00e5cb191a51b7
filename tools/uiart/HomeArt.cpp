// The home: the bedroom behind the avatar (wider than the screen, shown centred), the sliding
// menu bar and its buttons, the name plate, the edit and gift buttons.
#include <cmath>

#include "tools/uiart/Footings.h"
#include "tools/uiart/Picture.h"
#include "tools/uiart/Scenery.h"

namespace uiart {

namespace {

// Paints the home screen's pictures in code and registers each under its file name and size in
// points. The bedroom is painted from back to front, so later shapes cover earlier ones, and its
// floor, furniture and rug take their heights from the shared footing constants. The controls are
// small painters: tab, menu button, gift and edit take a flag, tone or symbol, so one function
// serves several pictures. Their coordinates are written for the sizes given at registration, so
// the two must change together.
constexpr double kRoomWidth = 400, kRoomHeight = 568;
// The rug in the middle of the room holds her far view, and the boyfriend beside her, on its
// middle line; the wall meets the floor a little behind its far edge.
constexpr double kRugY = footing::kFarView, kRugDepth = footing::kHomeRugDepth, kRugCentreX = footing::kHomeRugX,
                 kRugWidth = footing::kHomeRugHalfWidth;
// With the far view at 401.52, the rug's far edge lies at 381.52 and the floor starts 12 points
// behind it, at 369.52. The furniture is measured up from here, so moving the avatar's footing
// moves floor, bed, wardrobe and rug together, while the window and picture frames stay at fixed
// heights.
constexpr double kFloor = kRugY - kRugDepth - 12;

// The order of painting is the depth: wall and floor, window, furniture against the wall, then the
// rug and plant in front. A shape moved earlier would vanish behind what follows it.
void drawBedroom(Canvas& c) {
    // Wallpaper with dots, a skirting board, a wooden floor.
    c.fill(Path().rect(0, 0, kRoomWidth, kFloor), vertical(0, kFloor, {{0, hex(0xfff0f6)}, {1, hex(0xffdbe9)}}));
    // Every other row is shifted by 13, half the 26-point step, so the hearts are staggered: the
    // row at y 14 starts at x 6, the one at 40 starts at 19. Rows end 20 points above the floor,
    // clear of the 14-point skirting board.
    for (double y = 14; y < kFloor - 20; y += 26)
        for (double x = (static_cast<int>(y / 26) % 2) * 13 + 6; x < kRoomWidth; x += 26)
            c.fill(heart({x, y}, 6), hex(0xffc2da, 0.6));
    c.fill(Path().rect(0, kFloor - 14, kRoomWidth, 14), hex(0xffffff));
    c.fill(Path().rect(0, kFloor, kRoomWidth, kRoomHeight - kFloor),
           vertical(kFloor, kRoomHeight, {{0, hex(0xf1d2b8)}, {1, hex(0xe2b898)}}));
    // Each gap between the board lines is 1.3 times the last, which makes the floor seem to come
    // nearer: from 379.52 the lines follow at 392.52, 409.42 and so on. The gap must grow before
    // it is added to y, or the first step would be 10 instead of 13.
    for (double y = kFloor + 10, h = 10; y < kRoomHeight; h *= 1.3, y += h)
        c.fill(Path().rect(0, y, kRoomWidth, 1.2), hex(0xc99a7a, 0.6));
    // The window with a sky view and curtains, above where the avatar stands.
    double wx = 130, wy = 96, ww = 140, wh = 140;
    c.fill(Path().roundRect(wx, wy, ww, wh, 8), vertical(wy, wy + wh, {{0, hex(0xbfe4ff)}, {1, hex(0xffe6f0)}}));
    c.fill(Path().ellipse({wx + 40, wy + 40}, 22, 8).ellipse({wx + 56, wy + 34}, 16, 9), hex(0xffffff, 0.9));
    // The white frame and the crossbars go on after the sky and cloud, so they cover the edges of
    // the glass.
    c.stroke(Path().roundRect(wx, wy, ww, wh, 8), 5, hex(0xffffff));
    c.fill(Path().rect(wx + ww / 2 - 2, wy, 4, wh).rect(wx, wy + wh / 2 - 2, ww, 4), hex(0xffffff));
    for (int side = 0; side < 2; ++side) {
        // The curtains are mirror images: x0 is the outer edge, 14 points outside the window (116
        // and 284), and dir turns the offsets inward. Each is 44 points wide at the top and
        // gathers to 16 at the bottom.
        double x0 = side ? wx + ww + 14 : wx - 14, dir = side ? -1 : 1;
        Path curtain;
        curtain.moveTo({x0, wy - 16})
            .lineTo({x0 + dir * 44, wy - 16})
            .cubicTo({x0 + dir * 30, wy + 60}, {x0 + dir * 10, wy + 90}, {x0 + dir * 16, wy + wh + 20})
            .lineTo({x0, wy + wh + 20})
            .close();
        c.fill(curtain, Paint::linear({x0, 0}, {x0 + dir * 44, 0}, {{0, hex(0xc6a8f5)}, {1, hex(0xe6d9ff)}}));
    }
    // The rod is painted after the curtains to hide their top edges: it spans heights 76 to 82,
    // and they start at 80.
    c.fill(Path().roundRect(wx - 24, wy - 20, ww + 48, 6, 3), hex(0xd9a441));
    // The wardrobe on the left, the bed on the right, against the wall.
    const double wardrobeTop = kFloor - 230;
    // The height is the distance from wardrobeTop to kFloor, so the wardrobe's foot stays on the
    // line where wall and floor meet.
    Path wardrobe = Path().roundRect(10, wardrobeTop, 96, kFloor - wardrobeTop, 6);
    c.fill(wardrobe, vertical(wardrobeTop, kFloor, {{0, hex(0xffffff)}, {1, hex(0xf3e3ec)}}));
    c.stroke(wardrobe, 2, hex(0xe8b6ca));
    c.fill(Path().rect(57, wardrobeTop + 6, 2, kFloor - wardrobeTop - 12), hex(0xe8b6ca));
    c.fill(Path().ellipse({52, wardrobeTop + 120}, 2.5, 2.5).ellipse({64, wardrobeTop + 120}, 2.5, 2.5), hex(0xd9a441));
    c.fill(Path().roundRect(4, wardrobeTop - 10, 108, 12, 4), hex(0xff9fc6));
    c.fill(heart({58, wardrobeTop + 30}, 16), hex(0xff9fc6));
    Path headboard;
    // The arched top peaks about 142 points above the floor, since a curve does not reach its
    // control points at 150. The lower edge ends behind the mattress, which is painted next.
    headboard.moveTo({290, kFloor - 40})
        .lineTo({290, kFloor - 120})
        .cubicTo({290, kFloor - 150}, {396, kFloor - 150}, {396, kFloor - 120})
        .lineTo({396, kFloor - 40})
        .close();
    c.fill(headboard, vertical(kFloor - 150, kFloor, {{0, hex(0xff9fc6)}, {1, hex(0xf0609c)}}));
    c.fill(heart({343, kFloor - 115}, 22), hex(0xffffff, 0.85));
    c.fill(Path().roundRect(276, kFloor - 60, 124, 44, 10), hex(0xffffff));
    c.fill(Path().roundRect(276, kFloor - 40, 124, 36, 8),
           vertical(kFloor - 40, kFloor, {{0, hex(0xc6a8f5)}, {1, hex(0xa07ee6)}}));
    c.fill(Path().roundRect(300, kFloor - 74, 44, 18, 9), hex(0xfff6fa));
    // The legs reach 8 points below the wall line, so the bed stands on the boards and not on the
    // skirting board.
    c.fill(Path().rect(282, kFloor - 4, 6, 12).rect(388, kFloor - 4, 6, 12), hex(0xd9a441));
    // The round rug they stand on, its soft shadow on the boards, and a plant by the wardrobe.
    c.fill(Path().ellipse({kRugCentreX, kRugY + 3}, kRugWidth + 4, kRugDepth + 3), hex(0xb07a5a, 0.25));
    // The rug's middle line is kRugY, the height where the soles stand, so the ellipse must stay
    // centred on it. The shadow before it is 3 points lower and 3 deeper, so their far edges meet
    // and it shows 6 points at the near side.
    c.fill(Path().ellipse({kRugCentreX, kRugY}, kRugWidth, kRugDepth),
           vertical(kRugY - kRugDepth, kRugY + kRugDepth, {{0, hex(0xffc4da)}, {1, hex(0xff9fc6)}}));
    // The rings are inset about twice as far across as in depth, to follow the flattened view of
    // the rug.
    c.stroke(Path().ellipse({kRugCentreX, kRugY}, kRugWidth - 10, kRugDepth - 5), 2, hex(0xffffff, 0.9));
    c.stroke(Path().ellipse({kRugCentreX, kRugY}, kRugWidth - 16, kRugDepth - 8), 1, hex(0xffffff, 0.6));
    pottedPlant(c, {76, kFloor + 8}, 46);
    for (int i = 0; i < 2; ++i) {  // picture frames over the bed, clear of the status bar on every screen
        // The second frame hangs 32 points right of the first and 22 lower. Its right edge at 356
        // stays inside the middle 320 points of the room, which end at 360.
        const double x = 312 + i * 32.0, y = 124 + i * 22.0;
        c.fill(Path().roundRect(x - 12, y, 24, 30, 3), hex(0xffffff));
        c.fill(Path().roundRect(x - 8.5, y + 3.5, 17, 23, 2), i == 1 ? hex(0xffd6e8) : hex(0xe6f4ff));
        c.fill(heart({x, y + 15}, 8), i == 1 ? hex(0xff8fbd) : hex(0xc6a8f5));
    }
}

void drawMenuBar(Canvas& c) {
    // The bar runs flush to the left, right and bottom edges of its 284 × 58 picture, and only the
    // top right corner is rounded.
    Path bar;
    bar.moveTo({0, 6})
        .lineTo({270, 6})
        .cubicTo({279, 6}, {284, 12}, {284, 20})
        .lineTo({284, 58})
        .lineTo({0, 58})
        .close();
    c.fill(bar, vertical(6, 58, {{0, hex(0xffffff, 0.95)}, {1, hex(0xffdbe9, 0.95)}}));
    c.stroke(bar, 2, hex(0xf78fb7));
    // The dots end at x 254, before the corner starts to curve at 270.
    for (double x = 14; x < 270; x += 16) c.fill(Path().ellipse({x, 11}, 1.4, 1.4), hex(0xf78fb7, 0.7));
}

// The arrow is placed from the middle, so one painter fits both tab widths. d flips it: at 40 wide
// and pointing right, the tip is at x 26 and the base at 16.
void drawSideTab(Canvas& c, double w, double h, bool pointsLeft) {
    Path tab = Path().roundRect(1, 1, w - 2, h - 2, 10);
    glossy(c, tab, 1, h - 1, pinkTone(), 1.4);
    double cx = w / 2, cy = h / 2, d = pointsLeft ? -1 : 1;
    c.fill(Path().polygon({{cx + d * 6, cy}, {cx - d * 4, cy - 8}, {cx - d * 4, cy + 8}}), hex(0xffffff));
    // The shadow comes last because it is laid under what has already been drawn; anything painted
    // later would have none.
    dropShadow(c, 2, 1);
}

// p is the symbol's reference point and s scales both the offsets and the line width, so the
// hanger keeps its proportions at any size. The other symbols take the same arguments, as
// drawMenuButton requires.
void hangerSymbol(Canvas& c, Point p, double s) {
    Path hook;
    hook.moveTo({p.x, p.y - 2 * s})
        .lineTo({p.x, p.y - 4 * s})
        .cubicTo({p.x, p.y - 8 * s}, {p.x + 5 * s, p.y - 8 * s}, {p.x + 5 * s, p.y - 5 * s});
    c.stroke(hook, 1.8 * s, hex(0xffffff));
    c.stroke(Path()
                 .moveTo({p.x, p.y - 2 * s})
                 .lineTo({p.x - 12 * s, p.y + 7 * s})
                 .lineTo({p.x + 12 * s, p.y + 7 * s})
                 .close(),
             1.8 * s, hex(0xffffff));
}

void cameraSymbol(Canvas& c, Point p, double s) {
    c.fill(Path().roundRect(p.x - 12 * s, p.y - 7 * s, 24 * s, 16 * s, 3 * s), hex(0xffffff));
    // This bump overlaps the top of the body by a point times s, so no gap shows between them.
    c.fill(Path().roundRect(p.x - 5 * s, p.y - 10 * s, 10 * s, 4 * s, 1.5 * s), hex(0xffffff));
    c.fill(Path().ellipse({p.x, p.y + 1 * s}, 5.5 * s, 5.5 * s), hex(0x6cc4f5));
    c.fill(Path().ellipse({p.x, p.y + 1 * s}, 3 * s, 3 * s), hex(0xffffff));
}

void boySymbol(Canvas& c, Point p, double s) {
    c.fill(Path().ellipse({p.x - 3 * s, p.y - 4 * s}, 5 * s, 5 * s), hex(0xffffff));
    // The shoulders run from -11 to 5 and so are centred on -3, straight under the head; the heart
    // takes the space this leaves on the right.
    c.fill(Path().roundRect(p.x - 11 * s, p.y + 2 * s, 16 * s, 9 * s, 4 * s), hex(0xffffff));
    c.fill(heart({p.x + 7 * s, p.y - 5 * s}, 9 * s), hex(0xff6fa8));
}

// The symbol is passed as a plain function pointer and painted over the finished face. It sits one
// point below the face's centre, at scale 1.1, which keeps the hanger's 26-point width well inside
// the 48-point face.
void drawMenuButton(Canvas& c, const Tone& tone, void (*symbol)(Canvas&, Point, double)) {
    roundButton(c, {26, 26}, 24, tone);
    symbol(c, {26, 27}, 1.1);
    dropShadow(c, 2, 1.5);
}

void drawGift(Canvas& c, bool pressed) {
    Tone box = pressed ? pressedTone(pinkTone()) : pinkTone();
    glossyRect(c, 6, 18, 32, 24, 4, box, 1.2);
    // The lid overlaps the box by 3 points and is 2 wider on each side. Only box and lid darken
    // when pressed; ribbon and bow keep their colour.
    glossyRect(c, 4, 12, 36, 9, 3, pressed ? pressedTone(pinkTone()) : pinkTone(), 1.2);
    c.fill(Path().rect(19.5, 12, 5, 30), hex(0xfff08a));
    Path bow;
    // Two loops, mirrored about x 22, start and end at the knot on the lid's top edge, in line
    // with the ribbon.
    bow.moveTo({22, 12}).cubicTo({12, 2}, {8, 10}, {22, 12}).moveTo({22, 12}).cubicTo({32, 2}, {36, 10}, {22, 12});
    c.stroke(bow, 3, hex(0xfff08a));
    dropShadow(c, 2, 1.5);
}

void drawEdit(Canvas& c, bool pressed) {
    roundButton(c, {12, 12}, 11, pressed ? pressedTone(lavenderTone()) : lavenderTone());
    Path pencil = Path().polygon({{7, 17}, {8, 13.5}, {15, 6.5}, {17.5, 9}, {10.5, 16}});
    c.fill(pencil, hex(0xffffff));
}

void drawNamePlate(Canvas& c) {
    // The one-point margin leaves room for the outer half of the 1.6-point border, and the radius
    // of 12, half the height, makes the ends fully round.
    Path plate = Path().roundRect(1, 1, 116, 24, 12);
    c.fill(plate, vertical(1, 25, {{0, hex(0xffffff)}, {1, hex(0xffeef5)}}));
    c.stroke(plate, 1.6, hex(0xf78fb7));
    // The heart keeps to the rounded left end: the name, centred 9 points left of the plate's
    // middle, has 80 points clear of it and of the edit button over the right end.
    c.fill(heart({9, 13}, 7), hex(0xff8fbd));
}

}  // namespace

void addHomePictures(Pictures& out) {
    // The rug's centre at 200 is half of kRoomWidth, so a change of width must move the rug in the
    // footings too.
    out.push_back({"scene_bg/home_bg.png", kRoomWidth, kRoomHeight, drawBedroom});
    out.push_back({"home/menu_bar.png", 284, 58, drawMenuBar});
    out.push_back({"home/menu.png", 40, 50, [](Canvas& c) { drawSideTab(c, 40, 50, false); }});
    out.push_back({"home/hide_menu.png", 30, 50, [](Canvas& c) { drawSideTab(c, 30, 50, true); }});
    // For the buttons, 00 is the normal face and 01 the pressed one; both share size and symbol,
    // so the picture does not shift when they are swapped.
    out.push_back({"home/closet_00.png", 52, 52, [](Canvas& c) { drawMenuButton(c, pinkTone(), hangerSymbol); }});
    out.push_back(
        {"home/closet_01.png", 52, 52, [](Canvas& c) { drawMenuButton(c, pressedTone(pinkTone()), hangerSymbol); }});
    out.push_back({"home/bf_00.png", 52, 52, [](Canvas& c) { drawMenuButton(c, lavenderTone(), boySymbol); }});
    out.push_back(
        {"home/bf_01.png", 52, 52, [](Canvas& c) { drawMenuButton(c, pressedTone(lavenderTone()), boySymbol); }});
    out.push_back({"home/photo_00.png", 52, 52, [](Canvas& c) { drawMenuButton(c, blueTone(), cameraSymbol); }});
    out.push_back(
        {"home/photo_01.png", 52, 52, [](Canvas& c) { drawMenuButton(c, pressedTone(blueTone()), cameraSymbol); }});
    out.push_back({"home/gift_00.png", 44, 44, [](Canvas& c) { drawGift(c, false); }});
    out.push_back({"home/gift_01.png", 44, 44, [](Canvas& c) { drawGift(c, true); }});
    out.push_back({"home/edit_00.png", 24, 24, [](Canvas& c) { drawEdit(c, false); }});
    out.push_back({"home/edit_01.png", 24, 24, [](Canvas& c) { drawEdit(c, true); }});
    out.push_back({"home/name_bar.png", 118, 26, drawNamePlate});
}

}  // namespace uiart
