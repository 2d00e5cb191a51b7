// The currency store: the cash-machine panel, its title, the coin and cash tabs, the pack
// frame and the promotion tag.
#include "tools/uiart/Drawing.h"
#include "tools/uiart/Picture.h"

namespace uiart {

namespace {

constexpr double kPanelWidth = 288, kPanelHeight = 316;

void drawMachinePanel(Canvas& c) {
    const double w = kPanelWidth, h = kPanelHeight;
    // The machine's casing, then the cream face the pack buttons sit on.
    Path body = Path().roundRect(1.5, 1.5, w - 3, h - 3, 16);
    c.fill(body, vertical(0, h, {{0, hex(0xc9f3e0)}, {1, hex(0x8fd9b8)}}));
    c.stroke(body, 3, hex(0x46a880));
    c.stroke(Path().roundRect(5, 5, w - 10, h - 10, 13), 1.2, hex(0xffffff, 0.8));
    creamPanel(c, 12, 50, w - 24, h - 62, 10, 2.2);
    // The screen strip the title plate sits on, with rivets.
    c.fill(Path().roundRect(60, 18, w - 120, 34, 8), hex(0x46a880));
    for (double x : {22.0, w - 22.0}) c.fill(Path().ellipse({x, 24}, 3, 3), hex(0xffffff, 0.85));
    // The card slot between the rows of packs.
    c.fill(Path().roundRect(w / 2 - 40, 168, 80, 5, 2.5), hex(0xe7b6c9));
    dropShadow(c, 4, 2.5, hex(0x2c6a52, 0.3));
}

void drawMachineTitle(Canvas& c) {
    glossyRect(c, 1, 1, 148, 30, 10, goldTone(), 1.4);
    cashIcon(c, {32, 16.5}, 22, -12);
    caption(c, titleFont(), "ATM", {75, 16}, 20, hex(0xffffff), hex(0xc07710), 3.2, 1);
    coinIcon(c, {118, 16}, 9);
}

// A folder tab, rounded on top and open at the bottom where it meets the panel.
void drawTab(Canvas& c, double w, double h, const Tone& tone) {
    Path tab;
    tab.moveTo({1, h})
        .lineTo({1, 10})
        .cubicTo({1, 4}, {4, 1}, {10, 1})
        .lineTo({w - 10, 1})
        .cubicTo({w - 4, 1}, {w - 1, 4}, {w - 1, 10})
        .lineTo({w - 1, h})
        .close();
    glossy(c, tab, 1, h, tone, 1.4);
}

void drawPackFrame(Canvas& c) {
    Path card = Path().roundRect(1.5, 1.5, 59, 89, 9);
    c.fill(card, vertical(0, 92, {{0, hex(0xffffff)}, {0.7, hex(0xfff0f6)}, {1, hex(0xffd9e8)}}));
    c.stroke(card, 2, hex(0xf78fb7));
    // The band the quantity label stands on.
    captionFace(c, Path().roundRect(5, 70, 52, 17, 7), 70, 87, pinkTone(), 0);
    c.fill(Path().ellipse({31, 45}, 24, 20),
           Paint::radial({31, 45}, 24, 20, {{0, hex(0xfff6c8, 0.9)}, {1, hex(0xfff6c8, 0)}}));
    dropShadow(c, 2, 1.5, hex(0x7a2a55, 0.3));
}

void drawPromotionTag(Canvas& c) {
    Path tag;
    // The face runs to x 49 so that a title centred at x 25, where the popup writes it, has room
    // on both sides; the point lies beyond it.
    tag.moveTo({1, 6})
        .cubicTo({1, 3}, {3, 1}, {6, 1})
        .lineTo({49, 1})
        .lineTo({55, 14})
        .lineTo({49, 27})
        .lineTo({6, 27})
        .cubicTo({3, 27}, {1, 25}, {1, 22})
        .close();
    captionFace(c, tag, 1, 27, redTone(), 1.2);
    c.fill(Path().ellipse({50.5, 14}, 1.6, 1.6), hex(0xffffff));
    sparkle(c, {6, 5}, 3.5);
}

}  // namespace

void addStorePictures(Pictures& out) {
    out.push_back({"iap/atm_popup01.png", kPanelWidth, kPanelHeight, drawMachinePanel});
    out.push_back({"iap/title_atm01.png", 150, 32, drawMachineTitle});
    out.push_back({"iap/tag_large01.png", 56, 46, [](Canvas& c) { drawTab(c, 56, 46, pinkTone()); }});
    out.push_back({"iap/tag_small01.png", 44, 32, [](Canvas& c) { drawTab(c, 44, 32, greyTone()); }});
    out.push_back({"iap/coin_large01.png", 30, 30, [](Canvas& c) { coinIcon(c, {15, 15}, 13); }});
    out.push_back({"iap/coin_small01.png", 22, 22, [](Canvas& c) { coinIcon(c, {11, 11}, 9.5); }});
    out.push_back({"iap/money_large01.png", 30, 30, [](Canvas& c) { cashIcon(c, {14.5, 16.5}, 25, -12); }});
    out.push_back({"iap/money_small01.png", 22, 22, [](Canvas& c) { cashIcon(c, {10.5, 12}, 18, -12); }});
    out.push_back({"iap/frame_01.png", 62, 92, drawPackFrame});
    out.push_back({"iap/percentage_tag01.png", 56, 28, drawPromotionTag});
}

}  // namespace uiart
