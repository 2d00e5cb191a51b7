// The closet panel: the strips behind its three tables, the category tabs, the item cells'
// frames, price tags, lock and buy button, the colour swatch, and the confirm and zoom buttons.
#include <cmath>

#include "tools/uiart/CategoryIcons.h"
#include "tools/uiart/Picture.h"

namespace uiart {

namespace {

constexpr double kCellWidth = 75, kCellHeight = 80;  // the item icon's size
constexpr double kTabWidth = 38, kTabHeight = 36;
constexpr double kSwatchSide = 30;

// A tall rounded strip with a soft inner well, behind a scrolling table.
void drawRoll(Canvas& c, double w, double h, Color body, Color rim) {
    Path strip = Path().roundRect(1.5, 1.5, w - 3, h - 3, std::min(w, h) * 0.3);
    c.fill(strip, vertical(0, h, {{0, mix(body, hex(0xffffff), 0.35)}, {1, body}}));
    c.stroke(strip, 2, rim);
    c.stroke(Path().roundRect(4.5, 4.5, w - 9, h - 9, std::min(w, h) * 0.26), 1, hex(0xffffff, 0.85));
}

void drawCategoryTab(Canvas& c, const std::string& category, bool chosen) {
    Path tab = Path().roundRect(1, 1, kTabWidth - 2, kTabHeight - 2, 9);
    if (chosen) {
        glossy(c, tab, 1, kTabHeight - 1, pinkTone(), 1.2);
        categoryPictogram(c, category, hex(0xffffff), hex(0xfff08a));
    } else {
        c.fill(tab, vertical(1, kTabHeight - 1, {{0, hex(0xffffff)}, {1, hex(0xfbeaf2)}}));
        c.stroke(tab, 1.2, hex(0xf4bcd3));
        categoryPictogram(c, category, hex(0xd0769e), hex(0xffb3cf));
    }
}

void drawSelectionFrame(Canvas& c) {
    Path frame = Path().roundRect(2, 2, kCellWidth - 4, kCellHeight - 4, 9);
    Canvas glow(c.width(), c.height());
    glow.setTransform(c.transform());
    glow.stroke(frame, 4, hex(0xff6fa8));
    c.draw(glow.shadow(3 * c.transform().meanScale(), hex(0xff9fc6, 0.9)), 0, 0);
    c.stroke(frame, 3, hex(0xff6fa8));
    c.stroke(Path().roundRect(4, 4, kCellWidth - 8, kCellHeight - 8, 7), 1, hex(0xffffff));
    sparkle(c, {kCellWidth - 8, 8}, 5);
    c.fill(heart({10, kCellHeight - 10}, 9), hex(0xff6fa8));
}

// The ring around the chosen colour swatch: the swatch's own size, so the colour table (as tall as
// a swatch and a little more) never cuts it; a white line keeps it apart from any swatch colour.
void drawSwatchRing(Canvas& c) {
    const Point centre{kSwatchSide / 2, kSwatchSide / 2};
    c.stroke(Path().ellipse(centre, kSwatchSide / 2 - 1.6, kSwatchSide / 2 - 1.6), 3.2, hex(0xe8337f));
    c.stroke(Path().ellipse(centre, kSwatchSide / 2 - 3.9, kSwatchSide / 2 - 3.9), 1.2, hex(0xffffff));
}

void drawDressOff(Canvas& c) {
    Path card = Path().roundRect(1.5, 1.5, kCellWidth - 3, kCellHeight - 3, 9);
    c.fill(card, vertical(0, kCellHeight, {{0, hex(0xffffff)}, {1, hex(0xf0e8f4)}}));
    c.stroke(card, 2, hex(0xd6bede));
    // An empty hanger under a "no" sign.
    Path hook;
    hook.moveTo({37.5, 30}).lineTo({37.5, 27}).cubicTo({37.5, 22}, {44, 22}, {44, 26.5});
    c.stroke(hook, 2.2, hex(0xa88bb8));
    c.stroke(Path().moveTo({37.5, 30}).lineTo({18, 44}).lineTo({57, 44}).close(), 2.2, hex(0xa88bb8));
    Path ring = Path().ellipse({37.5, 38}, 22, 22);
    c.stroke(ring, 3, hex(0xff7a93, 0.9));
    c.stroke(Path().moveTo({22, 53.5}).lineTo({53, 22.5}), 3, hex(0xff7a93, 0.9));
}

void drawPriceTag(Canvas& c, bool gem) {
    Path tag = Path().roundRect(0.5, 0.5, 59, 14, 7);
    c.fill(tag, vertical(0, 15, {{0, hex(0xffffff)}, {1, hex(0xffeef5)}}));
    c.stroke(tag, 1, gem ? hex(0x4cc291) : hex(0xf5a623));
    if (gem)
        cashIcon(c, {9, 8}, 13, -10);
    else
        coinIcon(c, {8.5, 7.5}, 6);
}

void drawBuyButton(Canvas& c) {
    captionFace(c, Path().roundRect(1.7, 2.7, 56.6, 32.6, 11.3), 2, 36, goldTone(), 1.4);
    dropShadow(c, 2, 1.5, hex(0x7a4a10, 0.35));
}

void drawLock(Canvas& c) {
    // The shackle and body of a padlock above the band the "LV n" label sits on.
    c.stroke(Path().moveTo({14, 16}).lineTo({14, 10}).cubicTo({14, 3}, {26, 3}, {26, 10}).lineTo({26, 16}), 3,
             hex(0xa88bb8));
    glossyRect(c, 9, 13, 22, 12, 3, lavenderTone(), 1);
    c.fill(Path().ellipse({20, 18}, 2, 2).rect(19.2, 18, 1.6, 4), hex(0x6246a0));
    // The band the white "LV n" is written on.
    captionFace(c, Path().roundRect(1.5, 22.5, 37, 12, 6), 22, 35, pinkTone(), 1);
}

void drawSwatch(Canvas& c) {
    // Mid grey (128) is the colour the swatch shader replaces; the ring around it is white, so it
    // takes the swatch colour too, and the rim is a darker grey.
    const Point centre{kSwatchSide / 2, kSwatchSide / 2};
    c.fill(Path().ellipse(centre, 14, 14), Color::grey(240));
    c.stroke(Path().ellipse(centre, 14, 14), 1, Color::grey(150));
    c.fill(Path().ellipse(centre, 11, 11), Color::grey(128));
}

void drawConfirm(Canvas& c, bool pressed) {
    roundButton(c, {25, 25}, 23, pressed ? pressedTone(mintTone()) : mintTone());
    c.stroke(Path().moveTo({14, 25}).lineTo({22, 33}).lineTo({36, 17}), 5, hex(0xffffff));
    dropShadow(c, 2, 1.5);
}

void drawZoom(Canvas& c, bool pressed) {
    roundButton(c, {22, 22}, 20, pressed ? pressedTone(blueTone()) : blueTone());
    c.stroke(Path().ellipse({19.5, 19.5}, 7.5, 7.5), 2.6, hex(0xffffff));
    c.stroke(Path().moveTo({25, 25}).lineTo({31, 31}), 3.6, hex(0xffffff));
    c.fill(Path().rect(16, 18.7, 7, 1.6).rect(18.7, 16, 1.6, 7), hex(0xffffff));
    dropShadow(c, 2, 1.5);
}

}  // namespace

void addClosetPictures(Pictures& out) {
    out.push_back({"closet/closet_catalog_roll.png", 46, 340,
                   [](Canvas& c) { drawRoll(c, 46, 340, hex(0xffd9e8), hex(0xf78fb7)); }});
    out.push_back(
        {"closet/closet_roll_bg.png", 84, 352, [](Canvas& c) { drawRoll(c, 84, 352, hex(0xf3ecff), hex(0xc6a8f5)); }});
    out.push_back({"closet/closet_colour_select_roll.png", 152, 40,
                   [](Canvas& c) { drawRoll(c, 152, 40, hex(0xffe9f2), hex(0xf78fb7)); }});
    for (const std::string& category : closetCategories()) {
        out.push_back({"closet/icon_" + category + "_00.png", kTabWidth, kTabHeight,
                       [category](Canvas& c) { drawCategoryTab(c, category, false); }});
        out.push_back({"closet/icon_" + category + "_01.png", kTabWidth, kTabHeight,
                       [category](Canvas& c) { drawCategoryTab(c, category, true); }});
    }
    out.push_back({"closet/color_select01.png", kCellWidth, kCellHeight, drawSelectionFrame});
    out.push_back({"closet/undress_icon.png", kCellWidth, kCellHeight, drawDressOff});
    out.push_back({"closet/price_tag_coin.png", 60, 15, [](Canvas& c) { drawPriceTag(c, false); }});
    out.push_back({"closet/price_tag_gem.png", 60, 15, [](Canvas& c) { drawPriceTag(c, true); }});
    out.push_back({"closet/btn_buy_base.png", 60, 40, drawBuyButton});
    out.push_back({"general/icon_lock01.png", 40, 36, drawLock});
    out.push_back({"closet/closet_colour_select_icon.png", kSwatchSide, kSwatchSide, drawSwatch});
    out.push_back({"closet/color_select_swatch.png", kSwatchSide, kSwatchSide, drawSwatchRing});
    out.push_back({"closet/closet_00.png", 50, 50, [](Canvas& c) { drawConfirm(c, false); }});
    out.push_back({"closet/closet_01.png", 50, 50, [](Canvas& c) { drawConfirm(c, true); }});
    out.push_back({"closet/btn_zoom00.png", 44, 44, [](Canvas& c) { drawZoom(c, false); }});
    out.push_back({"closet/btn_zoom01.png", 44, 44, [](Canvas& c) { drawZoom(c, true); }});
}

}  // namespace uiart
