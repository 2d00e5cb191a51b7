// The boyfriend list and the presents popup: panels and titles, the list row, the invite and
// leave buttons, the small gift gauges, the three presents, the marker, the collect button and
// the heart the portrait is masked by.

#include "tools/uiart/Drawing.h"
#include "tools/uiart/Picture.h"

namespace uiart {

namespace {

// The ribbon's and the buttons' words are labels of the game, so they read in every language; their
// white is written on caption faces.
void drawRibbon(Canvas& c, double w, double h, const Tone& tone) {
    Path band;
    band.moveTo({6, 4})
        .cubicTo({w * 0.3, 1}, {w * 0.7, 1}, {w - 6, 4})
        .lineTo({w - 14, h / 2})
        .lineTo({w - 6, h - 4})
        .cubicTo({w * 0.7, h - 7}, {w * 0.3, h - 7}, {6, h - 4})
        .lineTo({14, h / 2})
        .close();
    captionFace(c, band, 1, h - 3, tone, 1.4);
    dropShadow(c, 2, 1.5);
}

void drawPanel(Canvas& c, double w, double h) {
    creamPanel(c, 2, 2, w - 4, h - 4, 20, 3);
    for (double x = 26; x < w - 20; x += 22) c.fill(heart({x, h - 14}, 7), hex(0xffc2da, 0.7));
    dropShadow(c, 4, 3);
}

void drawGiftBox(Canvas& c, Point p, double s, const Tone& box, Color ribbon) {
    glossyRect(c, p.x - 12 * s, p.y - 4 * s, 24 * s, 18 * s, 3 * s, box, 1.2 * s);
    glossyRect(c, p.x - 14 * s, p.y - 10 * s, 28 * s, 7 * s, 2 * s, box, 1.2 * s);
    c.fill(Path().rect(p.x - 2.2 * s, p.y - 10 * s, 4.4 * s, 24 * s), ribbon);
    Path bow;
    bow.moveTo({p.x, p.y - 10 * s})
        .cubicTo({p.x - 9 * s, p.y - 19 * s}, {p.x - 12 * s, p.y - 11 * s}, {p.x, p.y - 10 * s});
    bow.moveTo({p.x, p.y - 10 * s})
        .cubicTo({p.x + 9 * s, p.y - 19 * s}, {p.x + 12 * s, p.y - 11 * s}, {p.x, p.y - 10 * s});
    c.stroke(bow, 2.2 * s, ribbon);
}

void drawRow(Canvas& c) {
    Path row = Path().roundRect(1.5, 1.5, 237, 71, 14);
    c.fill(row, vertical(0, 74, {{0, hex(0xffffff)}, {1, hex(0xffeef5)}}));
    c.stroke(row, 1.6, hex(0xf4bcd3));
    c.fill(Path().ellipse({31, 37}, 29, 29), hex(0xffe1ec));
    c.stroke(Path().ellipse({31, 37}, 29, 29), 1.6, hex(0xf78fb7));
}

void drawButton(Canvas& c, double w, double h, const Tone& tone) {
    captionFace(c, Path().roundRect(1.65, 1.65, w - 3.3, h - 4.3, (h - 4.3) / 2), 1, h - 2, tone, 1.3);
}

}  // namespace

void addBoyfriendPictures(Pictures& out) {
    out.push_back({"home/bf_ui/bf_list_popup.png", 300, 404, [](Canvas& c) { drawPanel(c, 300, 404); }});
    out.push_back({"home/bf_ui/bf_list_title.png", 180, 36, [](Canvas& c) { drawRibbon(c, 180, 36, pinkTone()); }});
    out.push_back({"home/bf_ui/bg_roll_bg.png", 240, 74, drawRow});
    out.push_back({"home/bf_ui/bf_list_gift_icon_00.png", 20, 20, [](Canvas& c) {
                       drawGiftBox(c, {10, 11}, 0.62, greyTone(), hex(0xffffff));
                   }});
    out.push_back({"home/bf_ui/bf_list_gift_icon_01.png", 20, 20, [](Canvas& c) {
                       drawGiftBox(c, {10, 11}, 0.62, pinkTone(), hex(0xfff08a));
                   }});
    out.push_back({"home/bf_ui/bf_list_invite_00.png", 66, 28, [](Canvas& c) { drawButton(c, 66, 28, pinkTone()); }});
    out.push_back({"home/bf_ui/bf_list_invite_01.png", 66, 28,
                   [](Canvas& c) { drawButton(c, 66, 28, pressedTone(pinkTone())); }});
    out.push_back({"home/bf_ui/bf_list_leave00.png", 66, 28, [](Canvas& c) { drawButton(c, 66, 28, lavenderTone()); }});
    out.push_back({"home/bf_ui/bf_list_leave01.png", 66, 28,
                   [](Canvas& c) { drawButton(c, 66, 28, pressedTone(lavenderTone())); }});
    out.push_back({"home/bf_ui/bf_gift_popup.png", 312, 336, [](Canvas& c) {
                       drawPanel(c, 312, 336);
                       // The countdown's pale yellow digits need a dark plate on the cream card.
                       c.fill(Path().roundRect(92, 199, 130, 24, 12), hex(0x6a3a6e, 0.9));
                   }});
    out.push_back({"home/bf_ui/gift_title.png", 180, 36, [](Canvas& c) { drawRibbon(c, 180, 36, lavenderTone()); }});
    out.push_back({"home/bf_ui/bf_gift_receive.png", 178, 48, [](Canvas& c) {
                       glossyRect(c, 1, 1, 176, 44, 18, goldTone(), 1.6);
                       dropShadow(c, 2, 1.5);
                   }});
    out.push_back({"home/bf_ui/gift_a.png", 64, 64, [](Canvas& c) {
                       drawGiftBox(c, {32, 36}, 1.4, blueTone(), hex(0xffffff));
                   }});
    out.push_back({"home/bf_ui/gift_b.png", 64, 64, [](Canvas& c) {
                       drawGiftBox(c, {32, 36}, 1.6, lavenderTone(), hex(0xfff08a));
                   }});
    out.push_back({"home/bf_ui/gift_c.png", 64, 64, [](Canvas& c) {
                       drawGiftBox(c, {32, 37}, 1.8, pinkTone(), hex(0xffcf4d));
                   }});
    out.push_back({"home/bf_ui/gift_select_00.png", 72, 72, [](Canvas& c) {
                       c.stroke(Path().ellipse({36, 36}, 32, 32), 4, hex(0xff6fa8));
                       c.fill(Path().ellipse({36, 36}, 30, 30), hex(0xffd6e8, 0.45));
                       for (double x : {8.0, 64.0}) sparkle(c, {x, 10}, 6, hex(0xffd23a));
                   }});
    // Only its alpha matters: the mask node cuts the portrait away where the mask is opaque, so
    // the picture is opaque all round and clear in the heart, where the portrait shows.
    out.push_back({"home/bf_ui/heart_mask.png", 76, 70, [](Canvas& c) {
                       c.fill(Path().rect(0, 0, 76, 70), hex(0xffffff));
                       c.fill(heart({38, 37}, 72), hex(0xffffff), artkit::Blend::Erase);
                   }});
}

}  // namespace uiart
