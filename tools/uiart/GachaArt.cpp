// The fashion-fortune gacha: its carnival background, the machine with its reel window, title,
// glow and star lamps, the lever and its base, and the start and rewards popups' pictures.
#include <cmath>
#include <string>

#include "tools/uiart/Footings.h"
#include "tools/uiart/Picture.h"
#include "tools/uiart/Scenery.h"

namespace uiart {

namespace {

constexpr double kMachineWidth = 300, kMachineHeight = 220;

void drawBackground(Canvas& c) {
    const double w = 320, h = 568;
    skyGradient(c, w, h, hex(0xd9c2ff), hex(0xffd6e8));
    // Rays from behind the machine.
    Point centre{160, 250};
    for (int i = 0; i < 16; ++i) {
        double a = i * M_PI / 8, s = M_PI / 26;
        c.fill(Path().polygon({centre,
                               {centre.x + 600 * std::cos(a - s), centre.y + 600 * std::sin(a - s)},
                               {centre.x + 600 * std::cos(a + s), centre.y + 600 * std::sin(a + s)}}),
               hex(0xffffff, 0.16));
    }
    bokeh(c, 0, 0, w, h, 26, 5);
    for (int i = 0; i < 14; ++i)
        sparkle(c, {20 + (i * 73 % 290) * 1.0, 60 + (i * 131 % 420) * 1.0}, 3 + i % 3, hex(0xfff6c8));
    // The stage floor, its back edge a little behind her, and the machine's pedestal standing on
    // it (the machine, placed over the picture, hangs its lower edge 352 points down).
    const double spotY = footing::kGacha, spotDepth = footing::kGachaSpotDepth, stage = spotY - spotDepth - 12;
    c.fill(Path().rect(0, stage, w, h - stage), vertical(stage, h, {{0, hex(0xc6a8f5)}, {1, hex(0xa07ee6)}}));
    c.fill(Path().rect(0, stage - 4, w, 6), hex(0xffffff, 0.9));
    c.fill(Path().roundRect(52, 340, 222, stage - 340, 6),
           vertical(340, stage, {{0, hex(0xe6d9ff)}, {1, hex(0xb59be8)}}));
    c.fill(Path().rect(52, stage - 6, 222, 6), hex(0x8f74cc, 0.5));
    // Her spot: a pool of light on the stage where she stands, beside the machine.
    const double spotX = footing::kGachaSpotX, spotWidth = footing::kGachaSpotHalfWidth;
    c.fill(Path().ellipse({spotX, spotY}, spotWidth, spotDepth + 3),
           Paint::radial({spotX, spotY}, spotWidth, spotDepth + 3,
                         {{0, hex(0xffffff, 0.85)}, {0.7, hex(0xfff6ff, 0.5)}, {1, hex(0xffffff, 0)}}));
    c.stroke(Path().ellipse({spotX, spotY}, spotWidth - 10, spotDepth - 1), 1.4, hex(0xffffff, 0.9));
}

void drawMachine(Canvas& c) {
    const double w = kMachineWidth, h = kMachineHeight;
    Path body;
    body.moveTo({30, h - 4})
        .lineTo({30, 40})
        .cubicTo({30, 10}, {w - 30, 10}, {w - 30, 40})
        .lineTo({w - 30, h - 4})
        .close();
    glossy(c, body, 10, h - 4, pinkTone(), 2.4);
    // Side columns the star lamps sit on.
    for (double x : {4.0, w - 30}) {
        glossyRect(c, x, 40, 26, h - 44, 10, lavenderTone(), 1.6);
    }
    // The reel window, in the middle of the face.
    // Centred on the reel, whose 75 x 80 icons stand 116 points below the picture's top.
    Path window = Path().roundRect(w / 2 - 45.5, 68, 88, 96, 12);
    c.fill(window, hex(0xffffff));
    c.stroke(window, 5, hex(0xffcf4d));
    c.stroke(Path().roundRect(w / 2 - 50.5, 63, 98, 106, 15), 1.4, hex(0xc07710));
    for (int i = 0; i < 10; ++i) {
        double x = 52 + i * 21.8;
        c.fill(Path().ellipse({x, 178}, 4, 4), i % 2 ? hex(0xfff08a) : hex(0xffffff));
    }
    c.fill(heart({w / 2, 30}, 22), hex(0xffffff, 0.9));
    dropShadow(c, 4, 3);
}

void drawStar(Canvas& c, bool lit) {
    if (lit)
        c.fill(Path().ellipse({9, 9}, 9, 9),
               Paint::radial({9, 9}, 9, 9, {{0, hex(0xfff6a0, 0.9)}, {1, hex(0xfff6a0, 0)}}));
    Path s = star({9, 9.5}, 7.5, 3.4);
    c.fill(s, lit ? Paint(hex(0xffe04a)) : Paint(hex(0xd8c8e8)));
    c.stroke(s, 1, lit ? hex(0xf5a623) : hex(0xa89ab8));
}

void drawTitle(Canvas& c, bool lit) {
    Tone tone = lit ? goldTone() : Tone{hex(0xfff1d6), hex(0xf0c98a), hex(0xd9a441), hex(0xa8742a)};
    glossyRect(c, 2, 2, 196, 36, 18, tone, 1.6);
    caption(c, titleFont(), "FASHION FORTUNE", {100, 20}, 16, hex(0xffffff), tone.rim, 3, 0.6);
    if (lit) {
        sparkle(c, {16, 10}, 5);
        sparkle(c, {186, 30}, 5);
    }
}

void drawGlow(Canvas& c) {
    c.fill(Path().ellipse({120, 40}, 118, 38),
           Paint::radial({120, 40}, 118, 38, {{0, hex(0xfff6c8, 0.85)}, {1, hex(0xffe0f0, 0)}}));
}

void drawControlBase(Canvas& c) {
    glossyRect(c, 4, 14, 172, 44, 14, lavenderTone(), 1.8);
    // The slot the lever moves in and the prize chute.
    c.fill(Path().roundRect(20, 22, 34, 12, 6), hex(0x6246a0));
    c.fill(Path().roundRect(110, 26, 50, 24, 8), hex(0x4a3a5e));
    c.fill(Path().roundRect(114, 30, 42, 8, 4), hex(0xffffff, 0.25));
}

// The lever: a chrome arm whose pivot is a third of the way in from the left at the bottom.
void drawLever(Canvas& c) {
    const double pivotX = 100 * 0.334, h = 148;
    c.fill(Path().roundRect(pivotX - 4, 30, 8, h - 36, 4),
           Paint::linear({pivotX - 4, 0}, {pivotX + 4, 0},
                         {{0, hex(0xb8b0c0)}, {0.5, hex(0xffffff)}, {1, hex(0x9890a8)}}));
    Path ball = Path().ellipse({pivotX, 22}, 18, 18);
    c.fill(ball,
           Paint::radial({pivotX - 6, 16}, 24, 24, {{0, hex(0xffd6e8)}, {0.5, hex(0xff6fa8)}, {1, hex(0xc93f7c)}}));
    c.fill(Path().ellipse({pivotX - 6, 15}, 5, 3.5), hex(0xffffff, 0.8));
    c.fill(Path().roundRect(pivotX - 10, h - 12, 20, 12, 4), hex(0x8a6cc4));
}

void drawShadow(Canvas& c) {
    c.fill(Path().ellipse({100, 15}, 98, 13),
           Paint::radial({100, 15}, 98, 13, {{0, hex(0x4a2a6a, 0.45)}, {1, hex(0x4a2a6a, 0)}}));
}

void drawStartPage(Canvas& c) {
    creamPanel(c, 2, 2, 286, 396, 20, 3);
    c.fill(Path().roundRect(20, 12, 250, 44, 22), vertical(12, 56, {{0, hex(0xe6d9ff)}, {1, hex(0xc6a8f5)}}));
    // Capsules around the middle of the card.
    const Color tops[] = {hex(0xff8fbd), hex(0x9fdcf2), hex(0xfff08a), hex(0x84e0b6), hex(0xc6a8f5)};
    for (int i = 0; i < 5; ++i) {
        Point p{50 + i * 48.0, 190 + (i % 2) * 24.0};
        c.fill(Path().ellipse(p, 18, 18), hex(0xffffff));
        Path half;
        half.moveTo({p.x - 18, p.y}).cubicTo({p.x - 18, p.y - 24}, {p.x + 18, p.y - 24}, {p.x + 18, p.y}).close();
        c.fill(half, tops[i]);
        c.stroke(Path().ellipse(p, 18, 18), 1.2, hex(0x000000, 0.12));
    }
    for (int i = 0; i < 6; ++i) sparkle(c, {30 + i * 46.0, 150 + (i % 2) * 100.0}, 4, hex(0xffd23a));
    dropShadow(c, 4, 3);
}

void drawStartButton(Canvas& c) {
    // The white "start" and the pale price are written on it: a caption face, and a strip darker
    // still behind the gem and "100".
    captionFace(c, Path().roundRect(1.8, 1.8, 96.4, 42.4, 16), 1, 45, pinkTone(), 1.6);
    c.fill(Path().roundRect(8, 4, 84, 18, 9), hex(0x4a0f2e, 0.6));
    dropShadow(c, 2, 1.5);
}

void drawSeeRewards(Canvas& c, bool pressed) {
    Tone tone = pressed ? pressedTone(goldTone()) : goldTone();
    glossyRect(c, 1, 1, 58, 28, 12, tone, 1.4);
    c.fill(star({18, 15}, 8, 3.6), hex(0xffffff));
    c.fill(Path().polygon({{34, 9}, {44, 15}, {34, 21}}), hex(0xffffff));
    dropShadow(c, 2, 1.5);
}

void drawItemsCover(Canvas& c) {
    Path band;
    band.moveTo({6, 10})
        .cubicTo({90, 4}, {170, 4}, {254, 10})
        .lineTo({246, 30})
        .lineTo({254, 50})
        .cubicTo({170, 44}, {90, 44}, {6, 50})
        .lineTo({14, 30})
        .close();
    glossy(c, band, 6, 50, lavenderTone(), 1.6);
    caption(c, titleFont(), "PRIZES", {130, 28}, 20, hex(0xffffff), hex(0x7655c0), 3.2, 1);
    sparkle(c, {40, 28}, 6);
    sparkle(c, {220, 28}, 6);
}

}  // namespace

void addGachaPictures(Pictures& out) {
    out.push_back({"scene_bg/fashion_fotune_bg_v2.png", 320, 568, drawBackground});
    out.push_back({"minigame/gacha/lucky_draw_machine.png", kMachineWidth, kMachineHeight, drawMachine});
    out.push_back({"minigame/gacha/lucky_draw_machine_star_l_00.png", 18, 18, [](Canvas& c) { drawStar(c, false); }});
    out.push_back({"minigame/gacha/lucky_draw_machine_star_l_01.png", 18, 18, [](Canvas& c) { drawStar(c, true); }});
    out.push_back({"minigame/gacha/lucky_draw_machine_title_00.png", 200, 40, [](Canvas& c) { drawTitle(c, false); }});
    out.push_back({"minigame/gacha/lucky_draw_machine_title_01.png", 200, 40, [](Canvas& c) { drawTitle(c, true); }});
    out.push_back({"minigame/gacha/lucky_draw_machine_glow.png", 240, 80, drawGlow});
    out.push_back({"minigame/gacha/machine_shadow.png", 200, 30, drawShadow});
    out.push_back({"minigame/gacha/fashion_fotune_contrl_bottom.png", 180, 60, drawControlBase});
    out.push_back({"minigame/gacha/fashion_fotune_contrl_middle.png", 100, 148, drawLever});
    out.push_back({"minigame/gacha/fashion_fotune_start_page.png", 290, 400, drawStartPage});
    out.push_back({"minigame/gacha/fashion_fotune_start.png", 100, 46, drawStartButton});
    out.push_back(
        {"minigame/gacha/fashion_fotune_see_reward_00.png", 60, 30, [](Canvas& c) { drawSeeRewards(c, false); }});
    out.push_back(
        {"minigame/gacha/fashion_fotune_see_reward_01.png", 60, 30, [](Canvas& c) { drawSeeRewards(c, true); }});
    out.push_back({"minigame/gacha/items_cover.png", 260, 56, drawItemsCover});
}

}  // namespace uiart
