// The job centre: its office background and the job card in its three states, with the time
// plate, the start, skip, cancel, collect and expired buttons, the time bar and the lock.
#include <cmath>
#include <string>

#include "tools/uiart/Footings.h"
#include "tools/uiart/Picture.h"
#include "tools/uiart/Scenery.h"

namespace uiart {

namespace {

// The picture is as wide as the row (230) but the list runs 24 points past the right edge of a
// 320-point screen, so the card itself stops at 204 and everything on it sits left of that. Its
// left edge leaves room for the time plate, which overlaps the corner.
constexpr double kCardWidth = 230, kCardHeight = 120;
constexpr double kCardLeft = 14, kCardRight = 204;

Path cardShape() { return Path().roundRect(kCardLeft, 1.5, kCardRight - kCardLeft, kCardHeight - 3, 12); }

// A job card: title band on top, a well for the job's picture, the reward column on the right.
void drawCard(Canvas& c, Color body, Color border, Color band) {
    Path card = cardShape();
    c.fill(card, vertical(0, kCardHeight, {{0, mix(body, hex(0xffffff), 0.5)}, {1, body}}));
    c.stroke(card, 2.4, border);
    c.fill(Path().roundRect(60, 10, kCardRight - 66, 22, 11), band);
    c.fill(Path().ellipse({89, 62}, 30, 26), hex(0xffffff, 0.9));
    c.stroke(Path().ellipse({89, 62}, 30, 26), 1.4, border.withAlpha(0.6));
    c.fill(Path().roundRect(134, 36, 66, 34, 8), hex(0xffffff, 0.7));
    dropShadow(c, 2.5, 1.5, hex(0x6a3a5a, 0.25));
}

void drawTimePlate(Canvas& c) {
    roundButton(c, {22, 22}, 21, lavenderTone());
    c.stroke(Path().ellipse({22, 22}, 16, 16), 1.2, hex(0xffffff, 0.9));
    for (int i = 0; i < 12; ++i) {
        double a = i * M_PI / 6;
        c.fill(Path().ellipse({22 + 17.5 * std::cos(a), 22 + 17.5 * std::sin(a)}, 0.9, 0.9), hex(0xffffff));
    }
}

// The buttons carry no words of their own: the game writes the caption in the player's language,
// in white, on a face deep enough for it (captionPill).
Tone collectTone() { return {hex(0x86e0b0), hex(0x2fb36f), hex(0x1f8a52), hex(0x166b3f)}; }

// A pale face so the black gem price written on its left half reads; the arrows say "now".
void drawSkip(Canvas& c, bool pressed) {
    Tone tone = pressed ? pressedTone(goldTone()) : goldTone();
    glossyRect(c, 1, 1, 64, 18, 9, tone, 1.2);
    Color arrows = hex(0x2f5fb3);
    c.fill(Path().polygon({{46, 5}, {53, 10}, {46, 15}}).polygon({{53, 5}, {60, 10}, {53, 15}}), arrows);
    cashIcon(c, {10, 10}, 11, -10);
}

void drawExpired(Canvas& c, int frame) {
    c.fill(Path().roundRect(0, 0, 100, 34, 15), hex(0xff7a93, 0.12 + 0.12 * frame));
    captionPill(c, 100, 34, redTone());
    sparkle(c, {14 + frame * 34.0, 8}, 3.5);
}

void drawLockOverlay(Canvas& c) {
    // Dark enough that the pink level (255, 56, 184) reads 3:1 over the pale card and the job's
    // picture beneath.
    c.fill(cardShape(), hex(0x2e2240, 0.88));
}

void drawLock(Canvas& c) {
    c.stroke(Path().moveTo({9, 22}).lineTo({9, 14}).cubicTo({9, 3}, {27, 3}, {27, 14}).lineTo({27, 22}), 4,
             hex(0xe6d9ff));
    glossyRect(c, 3, 19, 30, 23, 5, pinkTone(), 1.4);
    c.fill(Path().ellipse({18, 28}, 3, 3).rect(16.8, 28, 2.4, 7), hex(0xb4306c));
}

void drawJobCentre(Canvas& c) {
    // She waits on a round mat, the wall meeting the floor a little behind it.
    const double w = 320, h = 568, matX = footing::kJobMatX, matY = footing::kFarView,
                 matWidth = footing::kJobMatHalfWidth, matDepth = footing::kJobMatDepth, floor = matY - matDepth - 10;
    c.fill(Path().rect(0, 0, w, floor), vertical(0, floor, {{0, hex(0xe6f4ff)}, {1, hex(0xcfe6f7)}}));
    for (double x = 0; x < w; x += 40) c.fill(Path().rect(x, 0, 1.2, floor), hex(0xffffff, 0.6));
    c.fill(Path().rect(0, floor, w, h - floor), vertical(floor, h, {{0, hex(0xd9e3ef)}, {1, hex(0xbccbdc)}}));
    for (double y = floor + 10, step = 10; y < h; step *= 1.3, y += step)
        c.fill(Path().rect(0, y, w, 1), hex(0xaebdd0, 0.5));
    c.fill(Path().rect(0, floor - 4, w, 6), hex(0xffffff));
    // Windows with the town outside, high on the wall.
    for (int i = 0; i < 3; ++i) {
        double x = 20 + i * 100.0;
        c.fill(Path().roundRect(x, 100, 80, 70, 6), vertical(100, 170, {{0, hex(0xbfe4ff)}, {1, hex(0xffe6f0)}}));
        c.fill(Path().rect(x + 10, 140, 18, 30).rect(x + 34, 130, 16, 40).rect(x + 56, 146, 16, 24),
               hex(0xf5d6e6, 0.9));
        c.stroke(Path().roundRect(x, 100, 80, 70, 6), 4, hex(0xffffff));
    }
    // A notice board with job notes on the left, behind the back button's column.
    c.fill(Path().roundRect(14, 190, 80, 110, 6), hex(0xd9b38c));
    c.stroke(Path().roundRect(14, 190, 80, 110, 6), 4, hex(0xa8845e));
    const Color notes[] = {hex(0xfff6a0), hex(0xffd6e8), hex(0xd8fbe9), hex(0xe6d9ff)};
    for (int i = 0; i < 4; ++i) {
        double x = 24 + (i % 2) * 34.0, y = 202 + (i / 2) * 46.0;
        c.fill(Path().rect(x, y, 28, 34), notes[i]);
        c.fill(Path().ellipse({x + 14, y + 2}, 2.4, 2.4), hex(0xff6fa8));
        for (int l = 0; l < 3; ++l) c.fill(Path().rect(x + 5, y + 10 + l * 7.0, 18, 1.4), hex(0x8c8ca0, 0.6));
    }
    // A low cabinet by the wall under the board, a plant at its end.
    c.fill(Path().roundRect(-10, floor - 44, 64, 46, 6),
           vertical(floor - 44, floor, {{0, hex(0xffffff)}, {1, hex(0xe3ecf6)}}));
    c.fill(Path().rect(-10, floor - 48, 66, 6), hex(0x6cc4f5));
    pottedPlant(c, {30, floor - 46}, 40);
    pottedPlant(c, {296, floor + 4}, 56);
    // The mat: a pale blue oval with a white border and its shadow on the floor.
    c.fill(Path().ellipse({matX, matY + 2}, matWidth + 2, matDepth + 2), hex(0x5a6c88, 0.18));
    c.fill(Path().ellipse({matX, matY}, matWidth, matDepth),
           vertical(matY - matDepth, matY + matDepth, {{0, hex(0xcfe9fb)}, {1, hex(0x9fd2f2)}}));
    c.stroke(Path().ellipse({matX, matY}, matWidth - 6, matDepth - 3), 1.6, hex(0xffffff, 0.9));
    // The name on a stand in the foreground, below the mat: the one part of the floor left of
    // the list that she never covers and no screen height hides.
    const double signY = matY + matDepth + 30;
    c.fill(Path().rect(20, signY, 3, 26).rect(89, signY, 3, 26), hex(0x8c9bb0));
    c.fill(Path().ellipse({21.5, signY + 26}, 7, 2).ellipse({90.5, signY + 26}, 7, 2), hex(0x5a6c88, 0.25));
    signBoard(c, {56, signY}, 104, 24, "JOB CENTER", blueTone(), 11);
}

}  // namespace

void addJobPictures(Pictures& out) {
    out.push_back({"scene_bg/job_center_bg.png", 320, 568, drawJobCentre});
    out.push_back({"task/job_bg_a.png", kCardWidth, kCardHeight,
                   [](Canvas& c) { drawCard(c, hex(0xffeef5), hex(0xf78fb7), hex(0xffc2da)); }});
    out.push_back({"task/job_bg_b.png", kCardWidth, kCardHeight, [](Canvas& c) {
                       drawCard(c, hex(0xe2f9ee), hex(0x4cc291), hex(0xb8ecd4));
                       sparkle(c, {20, 104}, 6);
                       sparkle(c, {192, 104}, 5);
                   }});
    out.push_back({"task/job_bg_c.png", kCardWidth, kCardHeight,
                   [](Canvas& c) { drawCard(c, hex(0xeeeaee), hex(0xaaa0a8), hex(0xd8d2d6)); }});
    out.push_back({"task/lock_bg.png", kCardWidth, kCardHeight, drawLockOverlay});
    out.push_back({"task/lock.png", 36, 44, drawLock});
    out.push_back({"task/job_time_bg.png", 44, 44, drawTimePlate});
    out.push_back({"task/exp_icon.png", 18, 18, [](Canvas& c) { expIcon(c, {9, 9.5}, 8.5); }});
    out.push_back({"task/start_00.png", 86, 32, [](Canvas& c) { captionPill(c, 86, 32, pinkTone()); }});
    out.push_back({"task/start_01.png", 86, 32, [](Canvas& c) { captionPill(c, 86, 32, pressedTone(pinkTone())); }});
    out.push_back({"task/skip_00.png", 66, 20, [](Canvas& c) { drawSkip(c, false); }});
    out.push_back({"task/skip_01.png", 66, 20, [](Canvas& c) { drawSkip(c, true); }});
    out.push_back({"task/job_finish_00.png", 100, 34, [](Canvas& c) { captionPill(c, 100, 34, collectTone()); }});
    for (int frame = 0; frame < 3; ++frame)
        out.push_back({"task/expired_0" + std::to_string(frame) + ".png", 100, 34,
                       [frame](Canvas& c) { drawExpired(c, frame); }});
    out.push_back({"task/close_00.png", 22, 22, [](Canvas& c) {
                       roundButton(c, {11, 11}, 10, redTone());
                       c.stroke(Path().moveTo({7.5, 7.5}).lineTo({14.5, 14.5}).moveTo({14.5, 7.5}).lineTo({7.5, 14.5}),
                                2.4, hex(0xffffff));
                   }});
    out.push_back({"task/time_bar.png", 108, 16, [](Canvas& c) {
                       Path bar = Path().roundRect(1, 1, 106, 14, 7);
                       c.fill(bar, hex(0x6a4a7a, 0.85));
                       c.stroke(bar, 1.4, hex(0xffffff));
                   }});
    // The yellow time left is written across the filling: it is as deep as a caption's face.
    out.push_back({"task/time_bar_b.png", 100, 10, [](Canvas& c) {
                       captionFace(c, Path().roundRect(0.3, 0.3, 99.4, 9.4, 4.7), 0, 10, pinkTone(), 0.6);
                   }});
    out.push_back({"task/time_bar_dot.png", 8, 8, [](Canvas& c) {
                       c.fill(Path().ellipse({4, 4}, 3.5, 3.5), hex(0xffffff));
                       c.fill(Path().ellipse({4, 4}, 2, 2), hex(0xff6fa8));
                   }});
}

}  // namespace uiart
