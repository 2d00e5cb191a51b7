// The cover photo shoot: the studio behind the photo, four magazine covers (a backdrop behind the
// girl and a foreground with the masthead and headlines over her), their thumbnails, and the
// strip and buttons of the shoot.
#include <cmath>
#include <string>

#include "tools/uiart/Footings.h"
#include "tools/uiart/Picture.h"
#include "tools/uiart/Scenery.h"

namespace uiart {

namespace {

constexpr double kPhotoWidth = 320, kPhotoHeight = 480;  // the photo fills a 480-high screen
// Covers are numbered from 1. Raising this count also needs new entries in the three tables of
// `drawForeground`, which are indexed without a range check, and a new case in `drawBackdrop` if
// the cover is not to repeat the garden.
constexpr int kCovers = 4;

// The spot of floor her soles stand on at the photo's lower edge, a soft pool of `colour`.
void floorSpot(Canvas& c, Color colour) {
    const Point centre{footing::kCoverSpotX, footing::kCover};
    const double rx = footing::kCoverSpotHalfWidth, ry = footing::kCoverSpotDepth;
    // The gradient has the same centre and radii as the ellipse, so it reaches zero alpha right at
    // the edge and leaves no outline. A colour with alpha 0.85 is down to 0.51 at 60 % of the way
    // out.
    c.fill(Path().ellipse(centre, rx, ry),
           Paint::radial(centre, rx, ry,
                         {{0, colour}, {0.6, colour.withAlpha(colour.a * 0.6)}, {1, colour.withAlpha(0)}}));
}

// Each case paints from back to front across the full photo. Cover 4 has no case of its own and
// lands in the default, as would any other number.
void drawBackdrop(Canvas& c, int cover) {
    const double w = kPhotoWidth, h = kPhotoHeight;
    switch (cover) {
        case 1:  // glamour: pink studio with a spotlight, the backdrop paper sweeping into the floor
            c.fill(Path().rect(0, 0, w, h), vertical(0, h, {{0, hex(0xffb3cf)}, {1, hex(0xf0609c)}}));
            c.fill(Path().ellipse({160, 220}, 170, 220),
                   Paint::radial({160, 220}, 170, 220, {{0, hex(0xffffff, 0.7)}, {1, hex(0xffffff, 0)}}));
            bokeh(c, 0, 0, w, h, 22, 21);
            // Begins fully transparent at y 404 and turns opaque at 35 % of the way down, around y
            // 431, so wall and floor merge without a horizon line.
            c.fill(Path().rect(0, 404, w, h - 404),
                   vertical(404, h, {{0, hex(0xf0609c, 0)}, {0.35, hex(0xf47aad)}, {1, hex(0xf9a3c6)}}));
            floorSpot(c, hex(0xffffff, 0.85));
            break;
        case 2:  // beach
            skyGradient(c, w, h, hex(0x8fd3ff), hex(0xfff0d6));
            c.fill(Path().ellipse({250, 110}, 34, 34), hex(0xfff6a0));
            c.fill(Path().rect(0, 300, w, 60), vertical(300, 360, {{0, hex(0x4fb6e8)}, {1, hex(0x8fe0f0)}}));
            // The sand comes after the sea and covers whatever part of it lies below the sand's
            // upper edge. That edge is a shared footing value, not a number local to this picture.
            c.fill(Path().rect(0, footing::kBeachSand, w, h - footing::kBeachSand),
                   vertical(footing::kBeachSand, h, {{0, hex(0xffe7b8)}, {1, hex(0xf5cf8f)}}));
            // Four wave crests start at x 0, 90, 180 and 270. A control point 8 above the ends
            // lifts the middle of the curve by half of that, to y 326.
            for (int i = 0; i < 4; ++i)
                c.stroke(Path().moveTo({i * 90.0, 330}).quadTo({i * 90.0 + 20, 322}, {i * 90.0 + 40, 330}), 2,
                         hex(0xffffff, 0.8));
            break;
        case 3: {  // the city at night, from a promenade along the water
            skyGradient(c, w, h, hex(0x2e1d52), hex(0xc2479a));
            const double promenade = 432;
            // Nine towers, 34 wide and 38 apart, leave gaps of 4. The remainder gives roofs at
            // 200, 252, 304, 226 and 278 for the first five, and then the pattern repeats.
            for (int i = 0; i < 9; ++i) {
                double x = i * 38.0, top = 200 + (i * 47 % 5) * 26;
                c.fill(Path().rect(x, top, 34, promenade - top), hex(0x3a2a5e));
                // Rows stop early enough for the 8-high windows to end above the promenade. A
                // window is dim when its x + y divides by 3: in the first tower's top row, 6 + 210
                // = 216 is dim while 226 and 236 are lit. Rows are 18 apart, a multiple of 3, so
                // the dim column stays the same all the way down a tower.
                for (double y = top + 10; y < promenade - 14; y += 18)
                    for (double wx = x + 6; wx < x + 30; wx += 10)
                        c.fill(Path().rect(wx, y, 5, 8), hex(0xfff3b8, (int(wx + y) % 3) ? 0.8 : 0.2));
            }
            // Stars may follow the towers because they end at y 180, above the tallest roof at
            // 200.
            for (int i = 0; i < 30; ++i)
                c.fill(Path().ellipse({(i * 89 % 320) * 1.0, (i * 41 % 180) * 1.0}, 1, 1), hex(0xffffff, 0.8));
            c.fill(Path().rect(0, promenade, w, h - promenade),
                   vertical(promenade, h, {{0, hex(0x4a2f6e)}, {1, hex(0x6b3f86)}}));
            c.fill(Path().rect(0, promenade - 2, w, 3), hex(0xff8fd0, 0.8));
            for (double x = 20; x < w; x += 56)
                c.fill(Path().rect(x, promenade + 6, 1.2, h - promenade), hex(0xffffff, 0.12));
            floorSpot(c, hex(0xffd6f0, 0.75));
            break;
        }
        default: {  // garden: hedges behind a lawn
            skyGradient(c, w, h, hex(0xd8fbe9), hex(0xa8e6cf));
            const double lawn = 428;
            // The grass begins at 418, which is also where the front row of hedges ends (centre
            // 396 plus radius 22). Moving one without the other opens a gap or buries the hedge.
            c.fill(Path().rect(0, lawn - 10, w, h - lawn + 10),
                   vertical(lawn - 10, h, {{0, hex(0x7fd39a)}, {1, hex(0x5fbf7f)}}));
            // Rows of hedges, back to front, sprinkled with flowers.
            for (int row = 0; row < 3; ++row)
                for (int i = 0; i < 9; ++i) {
                    // Odd rows shift by 20, half the spacing, so their bushes fall between those
                    // of the row behind. The bushes are 52 wide but 40 apart, so each row closes
                    // into one hedge.
                    Point p{i * 40.0 - 10 + (row % 2) * 20, 300 + row * 48.0};
                    c.fill(Path().ellipse(p, 26, 22), row % 2 ? hex(0x84e0b6) : hex(0x5db37c));
                    c.fill(star({p.x + 6, p.y - 8}, 5, 2.4, 5), (i + row) % 3 ? hex(0xffb3cf) : hex(0xfff08a));
                }
            for (int i = 0; i < 14; ++i)
                c.fill(Path().ellipse({(i * 53 % 320) * 1.0, lawn + (i * 29 % 44) * 1.0}, 2, 1.2), hex(0xffffff, 0.7));
            // Comes after the grass and its flowers, since the pool of light has to lie on top of
            // them.
            floorSpot(c, hex(0xf4fff0, 0.9));
            break;
        }
    }
}

// Paints lettering, a rule and a sticker and no background, so the rest of the picture stays
// transparent for the girl behind it. `cover` must be 1 to 4.
void drawForeground(Canvas& c, int cover) {
    const double w = kPhotoWidth;
    const Color ink[] = {hex(0xffffff), hex(0xffffff), hex(0xff8fd0), hex(0xf0609c)};
    const Color rim[] = {hex(0xc93f7c), hex(0x2a76b8), hex(0x2e1d52), hex(0xffffff)};
    const char* lines[][2] = {{"SPRING LOOKS", "pink is back!"},
                              {"SUMMER SPLASH", "beach ready"},
                              {"NIGHT OUT", "sparkle after dark"},
                              {"GARDEN PARTY", "fresh florals"}};
    // All three tables are read at `cover - 1`, so the entries of one cover must keep the same
    // position in each.
    Color colour = ink[cover - 1], outline = rim[cover - 1];
    caption(c, titleFont(), "Quillora", {w / 2, 58}, 58, colour, outline, 4, 1);
    c.fill(Path().rect(24, 92, w - 48, 2), colour);
    caption(c, captionFont(), "THE FASHION ISSUE", {w / 2, 104}, 11, colour, outline, 2, 2);
    // Headlines down the left and a price sticker at the bottom right.
    caption(c, titleFont(), lines[cover - 1][0], {86, 150}, 17, colour, outline, 3);
    caption(c, captionFont(), lines[cover - 1][1], {78, 172}, 12, colour, outline, 2.2);
    // Captions are centred on their point, not aligned at the left. A longer text grows both ways,
    // so its x has to move right to keep the left margin.
    caption(c, titleFont(), "10 MUST-HAVES", {74, 380}, 14, colour, outline, 2.6);
    caption(c, captionFont(), "for your closet", {70, 398}, 11, colour, outline, 2);
    // Fourteen shallow points, radius 34 outside and 28 inside, make a serrated seal that ends at
    // x 302, inside the photo.
    Path sticker = star({268, 420}, 34, 28, 14, -90);
    c.fill(sticker, hex(0xffcf4d));
    c.stroke(sticker, 1.6, hex(0xc07710));
    caption(c, titleFont(), "NEW", {268, 414}, 15, hex(0xffffff), hex(0xc07710), 2.6);
    caption(c, captionFont(), "styles", {268, 430}, 9, hex(0xffffff), hex(0xc07710), 1.6);
}

// Builds the thumbnail from the full-size painters, so changes to a cover show up here too.
void drawThumbnail(Canvas& c, int cover) {
    const double w = 72, h = 94;
    Canvas photo(c.width(), c.height());
    // The photo is fitted by height with 6 units free above and below: 82 / 480 is about 0.171,
    // which makes it about 54.7 wide and leaves about 8.7 on either side.
    double fit = (h - 12) / kPhotoHeight;
    photo.setTransform(c.transform() * artkit::Affine::translate((w - kPhotoWidth * fit) / 2, 6) *
                       artkit::Affine::scale(fit, fit));
    drawBackdrop(photo, cover);
    drawForeground(photo, cover);
    Path card = Path().roundRect(1, 1, w - 2, h - 2, 8);
    c.fill(card, hex(0xffffff));
    // Drawn at offset 0 because both canvases have the same size and the photo's place is already
    // in its transform. The border follows, to stay on top.
    c.draw(photo, 0, 0);
    c.stroke(card, 2, hex(0xf78fb7));
}

void drawStudio(Canvas& c) {
    const double w = 320, h = 568;
    c.fill(Path().rect(0, 0, w, h), vertical(0, h, {{0, hex(0x4a3a5e)}, {1, hex(0x2e1d42)}}));
    // The two beams spread 120 to each side of their lamps and meet at x 160 on the bottom edge.
    // The lamps are painted after the beams to cover their tips.
    for (double x : {40.0, 280.0}) {
        c.fill(Path().polygon({{x, 20}, {x - 120, h}, {x + 120, h}}), hex(0xffffff, 0.06));
        c.fill(Path().ellipse({x, 20}, 14, 10), hex(0xfff3b8));
    }
    bokeh(c, 0, 0, w, h, 14, 31);
}

void drawStrip(Canvas& c) {
    c.fill(Path().rect(0, 0, 320, 118), vertical(0, 118, {{0, hex(0xffe1ec, 0.95)}, {1, hex(0xffc2da, 0.95)}}));
    c.fill(Path().rect(0, 0, 320, 3), hex(0xf78fb7));
    for (double x = 10; x < 320; x += 16) c.fill(Path().ellipse({x, 8}, 1.4, 1.4), hex(0xffffff));
}

// Only the top corners are rounded; the bottom edge is straight. `camera` picks the symbol, a
// camera or three frames in a row.
void drawTab(Canvas& c, const Tone& tone, bool camera) {
    Path tab;
    tab.moveTo({1, 35})
        .lineTo({1, 10})
        .cubicTo({1, 4}, {4, 1}, {10, 1})
        .lineTo({50, 1})
        .cubicTo({56, 1}, {59, 4}, {59, 10})
        .lineTo({59, 35})
        .close();
    glossy(c, tab, 1, 35, tone, 1.4);
    if (camera) {
        c.fill(Path().roundRect(18, 11, 24, 17, 3).roundRect(25, 8, 10, 4, 1.5), hex(0xffffff));
        // The ring of the lens is painted in the tab's own base colour, so it looks cut out of the
        // white body in the pressed tone as well.
        c.fill(Path().ellipse({30, 19.5}, 5.5, 5.5), tone.base);
        c.fill(Path().ellipse({30, 19.5}, 3, 3), hex(0xffffff));
    } else {
        for (int i = 0; i < 3; ++i) c.fill(Path().roundRect(14 + i * 11.0, 10, 9, 17, 2), hex(0xffffff, 1 - i * 0.2));
    }
}

// Symbols rather than words, so the buttons read the same in every language: an arrow down into
// a tray (into the album) and an arrow up out of it (out to the network).
void drawIconButton(Canvas& c, const Tone& tone, bool up) {
    glossyRect(c, 1, 1, 80, 33, 16, tone, 1.4);
    const Color ink = hex(0xffffff);
    c.stroke(Path().moveTo({29, 19}).lineTo({29, 26}).lineTo({53, 26}).lineTo({53, 19}), 2.6, ink);
    // The shaft and the head both follow from `tip`. Pointing down, the shaft runs from 7 to 22
    // and the head from 17 to its point at 24, just above the tray's floor at 26. Pointing up, the
    // shaft runs from 21 to 6 and the head's point is at 4.
    const double tip = up ? 6 : 22, tail = up ? 21 : 7;
    c.stroke(Path().moveTo({41, tail}).lineTo({41, tip}), 2.6, ink);
    const double d = up ? 5 : -5;
    c.fill(Path().polygon({{41, tip - (up ? 2 : -2)}, {35, tip + d}, {47, tip + d}}), ink);
    dropShadow(c, 2, 1.5, hex(0x000000, 0.3));
}

}  // namespace

// Each cover yields three pictures: backdrop, foreground and thumbnail. The lambdas capture `n` by
// value, since a reference would outlive the loop variable. Pressed buttons reuse the painter of
// the normal state with a darkened tone, so their shapes match.
void addCoverPictures(Pictures& out) {
    out.push_back({"cover/take_photo_ui_bg.png", 320, 568, drawStudio});
    for (int n = 1; n <= kCovers; ++n) {
        // Pads the number to two digits for the file name: 1 gives "01", 10 would give "10".
        std::string id = (n < 10 ? "0" : "") + std::to_string(n);
        out.push_back(
            {"cover/photo_" + id + "_bg.png", kPhotoWidth, kPhotoHeight, [n](Canvas& c) { drawBackdrop(c, n); }});
        out.push_back(
            {"cover/photo_" + id + "_fg.png", kPhotoWidth, kPhotoHeight, [n](Canvas& c) { drawForeground(c, n); }});
        out.push_back({"cover/photo_" + id + ".png", 72, 94, [n](Canvas& c) { drawThumbnail(c, n); }});
    }
    out.push_back({"cover/photo_roll_bg.png", 320, 118, drawStrip});
    out.push_back({"cover/photo_select_00.png", 60, 36, [](Canvas& c) { drawTab(c, lavenderTone(), false); }});
    out.push_back(
        {"cover/photo_select_01.png", 60, 36, [](Canvas& c) { drawTab(c, pressedTone(lavenderTone()), false); }});
    out.push_back({"cover/take_photo_00.png", 60, 36, [](Canvas& c) { drawTab(c, pinkTone(), true); }});
    out.push_back({"cover/take_photo_01.png", 60, 36, [](Canvas& c) { drawTab(c, pressedTone(pinkTone()), true); }});
    out.push_back({"cover/save_photo_00.png", 82, 36, [](Canvas& c) { drawIconButton(c, mintTone(), false); }});
    out.push_back(
        {"cover/save_photo_01.png", 82, 36, [](Canvas& c) { drawIconButton(c, pressedTone(mintTone()), false); }});
    out.push_back({"cover/post_on_fb_00.png", 82, 36, [](Canvas& c) { drawIconButton(c, blueTone(), true); }});
    out.push_back(
        {"cover/post_on_fb_01.png", 82, 36, [](Canvas& c) { drawIconButton(c, pressedTone(blueTone()), true); }});
}

}  // namespace uiart
