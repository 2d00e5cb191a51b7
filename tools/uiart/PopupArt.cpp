// The popups' shared pieces: the nine-slice card, the blue and red answer buttons, the close and
// back buttons, and the reward and level-up art.
#include <cmath>

#include "tools/uiart/Drawing.h"
#include "tools/uiart/Picture.h"

namespace uiart {

namespace {

// 15 × 15 with caps of 7: the corners and borders stretch around a one-point centre.
void drawPopupCard(Canvas& c) { creamPanel(c, 0, 0, 15, 15, 6, 2); }

// The white disc is 1.5 points wider than the button (14 against 12.5), which leaves a pale rim
// around it. The pressed state changes only the tone, so both pictures line up exactly when one
// replaces the other.
void drawClose(Canvas& c, bool pressed) {
    Tone tone = pressed ? pressedTone(redTone()) : redTone();
    c.fill(Path().ellipse({15, 15}, 14, 14), hex(0xffffff));
    roundButton(c, {15, 15}, 12.5, tone);
    Path cross;
    cross.moveTo({10.5, 10.5}).lineTo({19.5, 19.5}).moveTo({19.5, 10.5}).lineTo({10.5, 19.5});
    c.stroke(cross, 3.2, hex(0xffffff));
    // dropShadow is given no shape, only the canvas, so it follows the last fill and stroke;
    // anything painted after it would get no shadow.
    dropShadow(c, 2, 1, hex(0x7a2a55, 0.3));
}

void drawBack(Canvas& c, bool pressed) {
    Tone tone = pressed ? pressedTone(pinkTone()) : pinkTone();
    c.fill(Path().ellipse({20, 20}, 19, 19), hex(0xffffff));
    roundButton(c, {20, 20}, 17, tone);
    // The head spans x 10 to 20 and the shaft 20 to 29. The outline is mirrored about y = 20, the
    // button's centre: 11 and 29 for the head, 16.5 and 23.5 for the shaft.
    Path arrow = Path().polygon({{10, 20}, {20, 11}, {20, 16.5}, {29, 16.5}, {29, 23.5}, {20, 23.5}, {20, 29}});
    c.fill(arrow, hex(0xffffff));
    dropShadow(c, 2, 1.2, hex(0x7a2a55, 0.3));
}

// A ribbon banner with folded tails, the label of the panel's title sits on its middle.
void drawRewardTitle(Canvas& c) {
    // Must equal the width given for this picture in addPopupPictures, since the right-hand points
    // are measured back from it.
    const double w = 290;
    Tone tails = pressedTone(pinkTone());
    Path left = Path().polygon({{2, 10}, {40, 10}, {40, 36}, {2, 36}, {12, 23}});
    Path right = Path().polygon({{w - 2, 10}, {w - 40, 10}, {w - 40, 36}, {w - 2, 36}, {w - 12, 23}});
    // Tails, folds and band are painted back to front. Each tail runs to x = 40 while the band
    // starts at 28, so 12 points of it lie hidden under the band.
    c.fill(left, tails.base);
    c.fill(right, tails.base);
    // The small triangles fill the step between the band's foot at y = 32 and the tails' foot at
    // 36; the darker rim colour makes them look like the ribbon turning back.
    c.fill(Path().polygon({{28, 32}, {40, 36}, {40, 32}}).polygon({{w - 28, 32}, {w - 40, 36}, {w - 40, 32}}),
           tails.rim);
    Path band;
    // The control points 100 and 190 are mirror images only for a width of 290 (290 - 100 = 190),
    // so they have to move if w changes. Both long edges rise 3 points in the middle: the top one
    // goes from 4 to 4 × 0.25 + 0 × 0.75 = 1.
    band.moveTo({28, 4})
        .cubicTo({100, 0}, {190, 0}, {w - 28, 4})
        .lineTo({w - 28, 32})
        .cubicTo({190, 28}, {100, 28}, {28, 32})
        .close();
    captionFace(c, band, 1, 32, pinkTone(), 1.4);
    sparkle(c, {48, 14}, 4);
    sparkle(c, {w - 48, 14}, 4);
    dropShadow(c, 2.5, 1.5, hex(0x7a2a55, 0.3));
}

// A plate under a reward amount: the icon in the upper part, and the lower band, from 25 points
// down, white so the coloured "+n" (or "Free") the game writes there reads.
void drawRewardIcon(Canvas& c, void (*icon)(Canvas&)) {
    // The glow fades to nothing at its own edge, so no rim shows around the icon. `icon` is a
    // plain function pointer, so only lambdas without captures can be passed for it.
    c.fill(
        Path().ellipse({30, 19}, 20, 19),
        Paint::radial({30, 19}, 20, 19, {{0, hex(0xffffff, 0.95)}, {0.75, hex(0xffe9f2, 0.8)}, {1, hex(0xffe9f2, 0)}}));
    // Painted between glow and plate: any part of the icon below y = 25 ends up under the nearly
    // opaque plate.
    icon(c);
    c.fill(Path().roundRect(5, 25, 50, 17, 8.5), hex(0xffffff, 0.92));
}

void drawLevelGlow(Canvas& c) {
    const Point centre{70, 70};
    for (int i = 0; i < 12; ++i) {
        // Twelve rays stand 30 degrees apart and each is 16 wide, which leaves gaps of 14. For i =
        // 1 the outer corners lie at 22 and 38 degrees.
        double a = i * 30 * M_PI / 180, spread = 8 * M_PI / 180;
        Path ray = Path().polygon({centre,
                                   {centre.x + 70 * std::cos(a - spread), centre.y + 70 * std::sin(a - spread)},
                                   {centre.x + 70 * std::cos(a + spread), centre.y + 70 * std::sin(a + spread)}});
        c.fill(ray, Paint::radial(centre, 70, 70, {{0, hex(0xfff3a8, 0.9)}, {1, hex(0xffd6e8, 0)}}));
    }
    // Painted last to soften the middle, where the points of all the rays meet.
    c.fill(Path().ellipse(centre, 40, 40),
           Paint::radial(centre, 40, 40, {{0, hex(0xffffff, 0.9)}, {1, hex(0xfff3c0, 0)}}));
}

void drawLevelIcon(Canvas& c) {
    Path s = star({60, 34}, 32, 15);
    // The star and ribbon go on a layer of the canvas's own size and transform, so the same point
    // coordinates hold on both. The shadow is then made from these two alone, and the sparkles,
    // added to the canvas afterwards, get none.
    Canvas layer(c.width(), c.height());
    layer.setTransform(c.transform());
    glossy(layer, s, 2, 62, goldTone(), 2);
    Path arrow = Path().polygon({{60, 20}, {71, 33}, {65, 33}, {65, 45}, {55, 45}, {55, 33}, {49, 33}});
    layer.fill(arrow, hex(0xffffff));
    // The "LEVEL UP!" ribbon across the star's feet.
    Path band;
    band.moveTo({8, 56})
        .cubicTo({40, 50}, {80, 50}, {112, 56})
        .lineTo({108, 78})
        .cubicTo({80, 72}, {40, 72}, {12, 78})
        .close();
    glossy(layer, band, 50, 78, pinkTone(), 1.4);
    caption(layer, titleFont(), "LEVEL UP!", {60, 64.5}, 16, hex(0xffffff), hex(0xb4306c), 3);
    dropShadow(layer, 3, 2, hex(0x7a2a55, 0.3));
    c.draw(layer, 0, 0);
    sparkle(c, {20, 16}, 6);
    sparkle(c, {102, 22}, 5);
}

}  // namespace

void addPopupPictures(Pictures& out) {
    out.push_back({"popup/popup_bg.png", 15, 15, drawPopupCard});
    // The plate under "Connecting...": nine slices of 10 points around a 4-point centre.
    out.push_back({"popup/connecting_bg.png", 24, 24, [](Canvas& c) {
                       // Inset 0.5 plus radius 9.5 ends the corner exactly at 10, the slice line,
                       // so no part of the curve falls in the stretched centre. The stroke keeps
                       // to the same limit with 1 + 9.
                       c.fill(Path().roundRect(0.5, 0.5, 23, 23, 9.5), hex(0x3a0f2a, 0.82));
                       c.stroke(Path().roundRect(1, 1, 22, 22, 9), 1, hex(0xffffff, 0.5));
                   }});
    // The size stands twice, once for the picture and once for the pill painted into it; change
    // both together or the pill no longer fills its canvas.
    out.push_back({"popup/okbtn.png", 110, 40, [](Canvas& c) { captionPill(c, 110, 40, pinkTone()); }});
    out.push_back({"general/button_blue.png", 52, 21, [](Canvas& c) { captionPill(c, 52, 21, blueTone()); }});
    out.push_back({"general/button_red.png", 52, 21, [](Canvas& c) { captionPill(c, 52, 21, redTone()); }});
    out.push_back({"general/close_00.png", 30, 30, [](Canvas& c) { drawClose(c, false); }});
    out.push_back({"general/close_01.png", 30, 30, [](Canvas& c) { drawClose(c, true); }});
    out.push_back({"general/back_00.png", 40, 40, [](Canvas& c) { drawBack(c, false); }});
    out.push_back({"general/back_01.png", 40, 40, [](Canvas& c) { drawBack(c, true); }});
    out.push_back({"popup/reward_title.png", 290, 40, drawRewardTitle});
    out.push_back({"popup/quest_reward_icon_coins.png", 60, 48, [](Canvas& c) {
                       drawRewardIcon(c, [](Canvas& k) { coinIcon(k, {30, 13}, 11); });
                   }});
    out.push_back({"popup/quest_reward_icon_cash.png", 60, 48, [](Canvas& c) {
                       drawRewardIcon(c, [](Canvas& k) { cashIcon(k, {29, 13}, 28, -12); });
                   }});
    out.push_back({"popup/quest_reward_icon_exp.png", 60, 48, [](Canvas& c) {
                       drawRewardIcon(c, [](Canvas& k) { expIcon(k, {30, 13}, 12.5); });
                   }});
    out.push_back({"popup/lvup_glow.png", 140, 140, drawLevelGlow});
    out.push_back({"popup/lvup_icon.png", 120, 82, drawLevelIcon});
}

}  // namespace uiart
