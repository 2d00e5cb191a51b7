// The splash screen and the two pictures on it.
#include <cmath>

#include "tools/uiart/Picture.h"
#include "tools/uiart/Scenery.h"

namespace uiart {

namespace {

// Paints the splash scene and two small caption pills, and registers the three with their file
// names and sizes. The splash is built from back to front: sky and glow, the shop front, the
// pavement, then the title, each covering what lies beneath. Positions are plain numbers in the
// picture's own points and several are shared between functions without a common constant, so a
// change of layout has to be followed through by hand.
constexpr double kSplashWidth = 320, kSplashHeight = 568;  // fills a tall phone; 480 high shows its middle

void boutiqueFront(Canvas& c) {
    const double left = 14, right = 306, top = 196, ground = 470;
    // Distant buildings on either side.
    for (int i = 0; i < 7; ++i) {
        // The remainder varies the heights without random numbers, so each run draws the same
        // skyline: h goes 90, 126, 162, 108, 144, 90, 126. The tallest roof is at 470 - 170 - 162
        // = 138, above the shop's cornice at 188. The shop, painted later, hides most of the rest.
        double x = -10 + i * 50, h = 90 + (i * 37 % 5) * 18;
        c.fill(Path().roundRect(x, ground - 170 - h, 46, h + 170, 4), hex(i % 2 ? 0xe9c8f0 : 0xf4cde0, 0.75));
        for (int row = 0; row < 4; ++row)
            c.fill(
                Path().rect(x + 8, ground - 160 - h + row * 26, 8, 12).rect(x + 28, ground - 160 - h + row * 26, 8, 12),
                hex(0xffffff, 0.5));
    }
    // The boutique's wall with a cornice.
    Path wall = Path().rect(left, top, right - left, ground - top);
    c.fill(wall, vertical(top, ground, {{0, hex(0xfff1f5)}, {1, hex(0xfbd8e5)}}));
    c.fill(Path().rect(left - 6, top - 8, right - left + 12, 12),
           vertical(top - 8, top + 4, {{0, hex(0xffffff)}, {1, hex(0xf0bcd0)}}));
    for (double x = left; x < right; x += 12) c.fill(Path().ellipse({x + 6, top + 6}, 5, 3), hex(0xf7c9da));
    signBoard(c, {160, top + 30}, 170, 34, "BOUTIQUE", pinkTone(), 22);
    scallopedAwning(c, left + 4, right - left - 8, {hex(0xff8fbd), hex(0xffffff), top + 56, 34});
    // Two display windows with dresses, the door between them.
    displayWindow(c, 26, 306, 98, 140, hex(0xd9709c));
    // The front mirrors around x = 160: windows at 26 to 124 and 196 to 294, the door at 136 to
    // 184 between them, 12 points from each. The mannequins follow suit, 52 with 268 and 98 with
    // 222.
    displayWindow(c, 196, 306, 98, 140, hex(0xd9709c));
    dressOnMannequin(c, {52, 318}, 118, hex(0xc7a4f2), hex(0xffffff));
    dressOnMannequin(c, {98, 322}, 112, hex(0xff9ec4), hex(0xfff1a8));
    dressOnMannequin(c, {222, 322}, 112, hex(0x9fdcf2), hex(0xffffff));
    dressOnMannequin(c, {268, 318}, 118, hex(0xffc98f), hex(0xff8fbd));
    // The reflections come after the dresses so that the glass lies over them. Their rectangles
    // repeat those of the windows above and must change with them.
    glassReflection(c, 26, 306, 98, 140);
    glassReflection(c, 196, 306, 98, 140);
    archedDoor(c, 136, 318, 48, ground - 318, hex(0xd9709c), hex(0xfbe3ee));
    pottedPlant(c, {20, ground}, 40);
    pottedPlant(c, {300, ground}, 40);
}

void title(Canvas& c) {
    const artkit::Font& font = titleFont();
    Point centre{160, 118};
    Path glyphs = captionPath(font, "Quillora", centre, 66, 1);
    // Layers: a wide soft rim, the deep outline, the gradient face and a white inner line.
    Canvas logo(c.width(), c.height());
    // The title gets a canvas of its own because dropShadow takes a whole canvas, not a shape;
    // given c, it would work on the scene as well. Sharing c's size and transform keeps the
    // coordinates below the same on both.
    logo.setTransform(c.transform());
    // Widest first: a stroke lies half outside the outline, so 14 shows 7 points of white, of
    // which the next stroke covers the inner 3.5. The face, filled last, hides the inner halves.
    logo.stroke(glyphs, 14, hex(0xffffff));
    logo.stroke(glyphs, 7, hex(0xd94a8a));
    logo.fill(glyphs,
              vertical(centre.y - 26, centre.y + 24, {{0, hex(0xffffff)}, {0.45, hex(0xffd2e6)}, {1, hex(0xff7fb4)}}));
    dropShadow(logo, 6, 4, hex(0x9c2d66, 0.4));
    c.draw(logo, 0, 0);
    // The ribbon with the game's kind under the name.
    Path ribbon;
    // The points at 242 and 78 cut an 8-point notch into each end, at y = 163, halfway down, where
    // the caption is centred too.
    ribbon.moveTo({70, 152})
        .lineTo({250, 152})
        .lineTo({242, 163})
        .lineTo({250, 174})
        .lineTo({70, 174})
        .lineTo({78, 163})
        .close();
    glossy(c, ribbon, 152, 174, lavenderTone(), 1.2);
    caption(c, captionFont(), "FASHION DRESS-UP", {160, 163}, 12, hex(0xffffff), hex(0x7655c0), 2.2, 1.2);
    const Point glints[] = {{44, 86}, {282, 74}, {270, 146}, {36, 150}, {160, 62}};
    const double sizes[] = {8, 10, 6, 5, 6};
    for (int i = 0; i < 5; ++i) sparkle(c, glints[i], sizes[i]);
    c.fill(heart({292, 112}, 14), hex(0xff7fb4));
    c.fill(heart({26, 118}, 10), hex(0xc6a8f5));
}

void drawSplash(Canvas& c) {
    skyGradient(c, kSplashWidth, kSplashHeight, hex(0xffc4de), hex(0xfff2f7));
    // The gradient has the ellipse's own radii, so it has faded to nothing at the rim and leaves
    // no visible edge.
    c.fill(Path().ellipse({160, 150}, 220, 150),
           Paint::radial({160, 150}, 220, 150, {{0, hex(0xffffff, 0.55)}, {1, hex(0xffffff, 0)}}));
    bokeh(c, 0, 0, kSplashWidth, 300, 18, 7);
    boutiqueFront(c);
    // 470 is the ground line of boutiqueFront; the two must stay equal, or the shop floats above
    // the pavement or is cut off by it.
    pavement(c, 0, kSplashWidth, 470, kSplashHeight, 160);
    title(c);
}

void drawLoading(Canvas& c) {
    glossyRect(c, 1, 1, 118, 24, 12, pinkTone(), 1.2);
    dropShadow(c, 2, 1);
    // Centred at 52, not at the pill's middle of 60, to leave room for the hanger between 95 and
    // 113. It follows dropShadow so that the letters cast no shadow.
    caption(c, captionFont(), "Loading...", {52, 13}, 13, hex(0xffffff), hex(0xc93f7c), 2.4, 0.5);
    // A hanger: the closet's emblem, at the pill's right end.
    Canvas hanger(c.width(), c.height());
    hanger.setTransform(c.transform());
    Path hook;
    hook.moveTo({101, 9}).cubicTo({101, 5}, {107, 5}, {107, 8}).cubicTo({107, 10}, {104, 10}, {104, 12});
    hanger.stroke(hook, 1.6, hex(0xffffff));
    hanger.stroke(Path().moveTo({104, 12}).lineTo({95, 18}).lineTo({113, 18}).close(), 1.6, hex(0xffffff));
    c.draw(hanger, 0, 0);
}

void drawPrivacy(Canvas& c) {
    glossyRect(c, 1, 1, 90, 24, 12, lavenderTone(), 1.2);
    dropShadow(c, 2, 1);
    caption(c, captionFont(), "Privacy Policy", {46, 13}, 11, hex(0xffffff), hex(0x7655c0), 2.2);
}

}  // namespace

// The sizes here belong to the numbers inside the drawing functions: the loading pill spans 1 to
// 119 of 120 across and 1 to 25 of 27 down, which leaves two points below it for the shadow.
void addLaunchPictures(Pictures& out) {
    out.push_back({"scene_bg/splash_bg.png", kSplashWidth, kSplashHeight, drawSplash});
    out.push_back({"general/icon_loading01.png", 120, 27, drawLoading});
    out.push_back({"general/btn_privacypolicy01.png", 92, 27, drawPrivacy});
}

}  // namespace uiart
