// The club: the floor chooser's background, preview frame and floor previews, the floor and enter
// buttons, and the flirting screen's cheers and flirt buttons, hearts, love gauge and its digits.
#include <cmath>
#include <string>

#include "tools/uiart/Picture.h"
#include "tools/uiart/Scenery.h"

namespace uiart {

namespace {

// Each star's place comes from its index by remainders, so the sky is the same on every run
// without a random source. Star 4 gets x = 4 × 97 % 320 = 68, scaled to `w`, and y = 4 × 53 % 300
// = 212. Only x follows the width: y stays below 300 whatever `h` is.
void nightSky(Canvas& c, double w, double h) {
    skyGradient(c, w, h, hex(0x2e1d52), hex(0x8a3f8f));
    for (int i = 0; i < 40; ++i)
        c.fill(Path().ellipse({(i * 97 % 320) * w / 320, (i * 53 % 300) * 1.0}, 1 + i % 2, 1 + i % 2),
               hex(0xffffff, 0.6));
}

// Painted back to front: sky, rings, dance floor, button column. The coordinates are literals for
// a 320 × 568 picture.
void drawFloorChooser(Canvas& c) {
    const double w = 320, h = 568;
    nightSky(c, w, h);
    // Neon rings and a glossy dance floor.
    for (int i = 0; i < 4; ++i)
        c.stroke(Path().ellipse({122, 300}, 120 + i * 26.0, 150 + i * 26.0), 2, hex(0xff8fd0, 0.25 - i * 0.05));
    // The floor is opaque and comes after the rings, so it hides the parts that reach below 470.
    // The outermost ring, with a vertical radius of 228 around y 300, would otherwise run down to
    // 528.
    c.fill(Path().rect(0, 470, w, h - 470), vertical(470, h, {{0, hex(0x4a2a6a)}, {1, hex(0x2e1d42)}}));
    for (int i = 0; i < 8; ++i) c.fill(Path().rect(i * 40.0, 470, 20, h - 470), hex(i % 2 ? 0xff5fb0 : 0x6cc4f5, 0.18));
    // The column the floor buttons stand on, at the right.
    c.fill(Path().roundRect(236, 190, 72, 340, 14), hex(0xffffff, 0.12));
    // The outline repeats the numbers of the translucent fill above it; change both together.
    c.stroke(Path().roundRect(236, 190, 72, 340, 14), 1.6, hex(0xff8fd0, 0.7));
}

// The 4-wide gold stroke is centred on a path inset by 2, so it ends exactly at the 200 × 260
// edge. The pink inner line covers about 8.2 to 9.8 from each side, which just clears a 180 × 240
// floor preview centred in the frame.
void drawPreviewFrame(Canvas& c) {
    Path frame = Path().roundRect(2, 2, 196, 256, 18);
    c.fill(frame, hex(0x2e1d42));
    c.stroke(frame, 4, hex(0xffcf4d));
    c.stroke(Path().roundRect(9, 9, 182, 242, 13), 1.6, hex(0xff8fd0));
    // Nine dots from x 20 to 180, sitting on the bottom run of the pink line at y 251.
    for (int i = 0; i < 9; ++i) c.fill(Path().ellipse({20 + i * 20.0, 252}, 2.4, 2.4), hex(0xfff08a));
}

// A floor's lounge: a sofa, a bar counter and coloured lights, the floor number's colours.
void drawFloorPreview(Canvas& c, Color light, Color sofa) {
    const double w = 180, h = 240;
    // The whole room is tinted from `light` by mixing in black, more at the top (0.55) than at the
    // bottom (0.25), so a new floor needs only two colours.
    c.fill(Path().roundRect(0, 0, w, h, 12),
           vertical(0, h, {{0, mix(light, hex(0x000000), 0.55)}, {1, mix(light, hex(0x000000), 0.25)}}));
    // Lamps hang at x 30, 90 and 150, and each beam widens to 30 on either side. Their feet cover
    // 0–60, 60–120 and 120–180, filling the width without overlapping, which would show as
    // brighter stripes.
    for (int i = 0; i < 3; ++i) {
        Point p{30 + i * 60.0, 10};
        c.fill(Path().polygon({p, {p.x - 30, 180}, {p.x + 30, 180}}), light.withAlpha(0.18));
        c.fill(Path().ellipse(p, 6, 6), light);
    }
    // The sofa goes over the feet of the beams, then its darker arms go over the sofa's ends, and
    // the counter closes the picture from y 190 down.
    c.fill(Path().roundRect(20, 130, 140, 50, 16), sofa);
    c.fill(Path().roundRect(12, 150, 30, 40, 10).roundRect(138, 150, 30, 40, 10), mix(sofa, hex(0x000000), 0.15));
    c.fill(Path().roundRect(10, 190, 160, 50, 4), hex(0x1e1230));
    for (int i = 0; i < 5; ++i) c.fill(heart({30 + i * 30.0, 110 - (i % 2) * 12.0}, 12), hex(0xff8fd0, 0.7));
}

// Reuses the floor preview in greys under a dark veil. The veil has the same rectangle and radius
// as the preview's backdrop, so the corners match, and the question mark comes last to stay
// bright.
void drawComingTier(Canvas& c) {
    drawFloorPreview(c, hex(0x9c8cb0), hex(0x6a5a7a));
    c.fill(Path().roundRect(0, 0, 180, 240, 12), hex(0x2e1d42, 0.55));
    caption(c, titleFont(), "?", {90, 110}, 70, hex(0xffffff, 0.9), hex(0xa07ee6), 5);
}

// The floor buttons and "enter" carry the game's white words: caption faces.
void drawEnter(Canvas& c) {
    // With half of the 1.6 rim added, the shape spans y 1 to 35, the same range that is passed for
    // the shading.
    captionFace(c, Path().roundRect(1.8, 1.8, 100.4, 32.4, 16.2), 1, 35, pinkTone(), 1.6);
    // Must stay the last call, because the shadow is made from everything already on the canvas.
    dropShadow(c, 2.5, 1.5, hex(0x000000, 0.35));
}

// Open and closed differ only in tone, so swapping one picture for the other does not move the
// button's edge.
void drawFloorButton(Canvas& c, bool open) {
    captionFace(c, Path().roundRect(1.7, 1.7, 52.6, 26.6, 9.3), 1, 29, open ? lavenderTone() : greyTone(), 1.4);
}

void drawFloorLock(Canvas& c) {
    // The shackle is stroked before the body, whose top at 6.5 covers the shackle's ends at 7.
    c.stroke(Path().moveTo({3.5, 7}).lineTo({3.5, 5}).cubicTo({3.5, 1}, {10.5, 1}, {10.5, 5}).lineTo({10.5, 7}), 1.8,
             hex(0x857b83));
    c.fill(Path().roundRect(1.5, 6.5, 11, 8.5, 2), hex(0xffcf4d));
    c.fill(Path().ellipse({7, 10.5}, 1.3, 1.3), hex(0x8a5a10));
}

void drawActionButton(Canvas& c) {
    Path card = Path().roundRect(1.5, 1.5, 69, 93, 14);
    c.fill(card, vertical(0, 96, {{0, hex(0xffffff)}, {1, hex(0xffe1ee)}}));
    c.stroke(card, 2.4, hex(0xff6fa8));
    c.fill(Path().roundRect(6, 62, 60, 18, 9), hex(0xffd6e8));
    dropShadow(c, 3, 2, hex(0x000000, 0.35));
}

// One glass is described around its own origin and painted twice, at x 13 and x 27, with opposite
// tilts. Edits to the path therefore change both glasses.
void drawCheers(Canvas& c) {
    for (int side = 0; side < 2; ++side) {
        double dir = side ? 1 : -1, cx = 20 + dir * 7;
        artkit::Affine saved = c.transform();
        // The tilt applies to the glass around its own origin first, and the result is then moved
        // to (cx, 22). With the two factors swapped, the glass would swing around the picture's
        // corner instead.
        c.setTransform(saved * artkit::Affine::translate(cx, 22) * artkit::Affine::rotate(dir * 14));
        Path glass;
        glass.moveTo({-8, -14})
            .lineTo({8, -14})
            .cubicTo({8, -2}, {4, 2}, {1, 3})
            .lineTo({1, 12})
            .lineTo({5, 14})
            .lineTo({-5, 14})
            .lineTo({-1, 12})
            .lineTo({-1, 3})
            .cubicTo({-4, 2}, {-8, -2}, {-8, -14})
            .close();
        c.fill(glass, hex(0xffffff, 0.95));
        c.fill(Path()
                   .moveTo({-7.4, -8})
                   .lineTo({7.4, -8})
                   .cubicTo({7, -1}, {3.5, 1.5}, {0, 2})
                   .cubicTo({-3.5, 1.5}, {-7, -1}, {-7.4, -8})
                   .close(),
               hex(0xffcf4d));
        // The outline follows the drink so that it covers the drink's edges along the glass.
        c.stroke(glass, 1.2, hex(0xc93f7c));
        // Put back on each pass, so that the second glass does not inherit the first one's tilt
        // and the sparkle below lands in picture coordinates.
        c.setTransform(saved);
    }
    sparkle(c, {20, 5}, 5, hex(0xffd23a));
}

void drawFlirt(Canvas& c) {
    Path lips;
    lips.moveTo({6, 22})
        .cubicTo({10, 15}, {16, 13}, {20, 17})
        .cubicTo({24, 13}, {30, 15}, {34, 22})
        .cubicTo({28, 32}, {12, 32}, {6, 22})
        .close();
    c.fill(lips, vertical(13, 32, {{0, hex(0xff7a93)}, {1, hex(0xe0405c)}}));
    // The line between the lips starts and ends on the same corners as the outline, (6, 22) and
    // (34, 22).
    c.stroke(Path().moveTo({6, 22}).cubicTo({14, 24}, {26, 24}, {34, 22}), 1.2, hex(0xb92c4d));
    c.fill(heart({31, 8}, 10), hex(0xff6fa8));
    c.fill(heart({9, 6}, 7), hex(0xffb3cf));
}

// Inside its 2.4 stroke the tube leaves 23.6 × 143.6 free, which is just enough for the 22 × 140
// fill picture.
void drawLoveBar(Canvas& c) {
    Path tube = Path().roundRect(2, 2, 26, 146, 13);
    c.fill(tube, hex(0x2e1d42, 0.75));
    c.stroke(tube, 2.4, hex(0xffffff));
    c.fill(heart({15, 14}, 16), hex(0xff6fa8));
}

// Covers its picture from edge to edge with no margin. The radius of 11 is half the width, so both
// ends are half circles like the tube's.
void drawLoveFill(Canvas& c) {
    Path fill = Path().roundRect(0, 0, 22, 140, 11);
    c.fill(fill, vertical(0, 140, {{0, hex(0xffb3cf)}, {1, hex(0xf0609c)}}));
    c.fill(Path().roundRect(4, 4, 5, 132, 2.5), hex(0xffffff, 0.4));
}

// The love percentage's digits in cells of 22 × 28. The label writes its percentage as "%d:",
// since ":" is the code after "9": the cell after the nine holds the percent sign.
void drawFlirtDigits(Canvas& c) {
    // The order sets the cell: glyph i is centred at 11 + 22 × i, so the percent sign, at index
    // 10, is centred at 231 and the eleven cells take up 242 units.
    const std::string glyphs = "0123456789%";
    for (size_t i = 0; i < glyphs.size(); ++i)
        caption(c, titleFont(), glyphs.substr(i, 1), {11 + 22.0 * i, 14}, 26,
                vertical(4, 26, {{0, hex(0xffffff)}, {1, hex(0xffc2da)}}), hex(0xc93f7c), 3.4);
}

}  // namespace

// Each entry gives a file name, a size and a painter. The painters use literal coordinates, so a
// size changed here needs the matching change in the painter. Those with extra parameters are
// wrapped in lambdas that fix the arguments.
void addClubPictures(Pictures& out) {
    out.push_back({"scene_bg/club_floor_bg.png", 320, 568, drawFloorChooser});
    out.push_back({"club/bf_club_bg.png", 200, 260, drawPreviewFrame});
    out.push_back({"club/bf_f1.png", 180, 240, [](Canvas& c) { drawFloorPreview(c, hex(0xff8fd0), hex(0xc2479a)); }});
    out.push_back({"club/bf_f2.png", 180, 240, [](Canvas& c) { drawFloorPreview(c, hex(0x6cc4f5), hex(0x7655c0)); }});
    out.push_back({"club/coming_tier.png", 180, 240, drawComingTier});
    out.push_back({"club/ui_enter.png", 104, 36, drawEnter});
    out.push_back({"club/floor_bg_on.png", 56, 30, [](Canvas& c) { drawFloorButton(c, true); }});
    out.push_back({"club/floor_bg_off.png", 56, 30, [](Canvas& c) { drawFloorButton(c, false); }});
    out.push_back({"club/floor_lock.png", 14, 16, drawFloorLock});
    out.push_back({"club/button_bg.png", 72, 96, drawActionButton});
    out.push_back({"club/cheers.png", 40, 40, drawCheers});
    out.push_back({"club/flirt.png", 40, 40, drawFlirt});
    out.push_back({"club/icon_heart.png", 14, 13, [](Canvas& c) {
                       c.fill(heart({7, 6.8}, 13), hex(0xff6fa8));
                       c.fill(Path().ellipse({4.5, 4.5}, 1.6, 1.2), hex(0xffffff, 0.8));
                   }});
    out.push_back({"club/love_bar.png", 30, 150, drawLoveBar});
    out.push_back({"club/love_bar_b.png", 22, 140, drawLoveFill});
    out.push_back({"font/flirt_font.png", 242, 28, drawFlirtDigits});
}

}  // namespace uiart
