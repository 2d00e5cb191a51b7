// The top status bar: its strip, the level badge and gauge, the boxes for coins, gems and
// energy, the "+" buttons, the settings button and the three currency icons beside the numbers.
#include <cmath>
#include <string>

#include "tools/uiart/Drawing.h"
#include "tools/uiart/Picture.h"

namespace uiart {

namespace {

constexpr double kBadgeWidth = 44, kBadgeHeight = 40;
// The strip is centred at x 181 in the bar: twice that wide, it starts at the screen's left edge
// and closes the top-left corner; its right end lies past the 320-point screen.
constexpr double kStripWidth = 362, kStripHeight = 32;
// The settings button is centred at x 310 and drawn at 0.8: 25 points keep it on the screen.
constexpr double kGearSide = 25;

// The gauge window of the level badge, shared by frame, fill and gloss so that they line up.
Path badgeWindow() { return Path().roundRect(4.5, 4.5, kBadgeWidth - 9, kBadgeHeight - 9, 9); }

void drawMainBar(Canvas& c) {
    const double w = kStripWidth, h = kStripHeight;
    Path strip;
    strip.moveTo({0, 0})
        .lineTo({w, 0})
        .lineTo({w, h - 6})
        .cubicTo({w, h - 2}, {w - 3, h}, {w - 8, h})
        .lineTo({0, h})
        .close();
    c.fill(strip, vertical(0, h, {{0, hex(0xffffff, 0.92)}, {0.6, hex(0xffe3ee, 0.92)}, {1, hex(0xffc6dc, 0.95)}}));
    c.fill(Path().rect(0, h - 2.5, w, 2.5), hex(0xf78fb7));
    for (double x = 8; x < w; x += 10) c.fill(Path().ellipse({x, h - 1}, 1, 1), hex(0xffffff, 0.9));
    dropShadow(c, 3, 1.5, hex(0x9c2d66, 0.25));
}

void drawBadgeFrame(Canvas& c) {
    Path outer = Path().roundRect(1, 1, kBadgeWidth - 2, kBadgeHeight - 2, 12);
    glossy(c, outer, 1, kBadgeHeight - 1, pinkTone(), 1.4);
    c.fill(badgeWindow(), vertical(4, kBadgeHeight - 4, {{0, hex(0xb37b98)}, {1, hex(0xd8a8c0)}}));
}

void drawBadgeFill(Canvas& c) {
    c.fill(badgeWindow(),
           vertical(4, kBadgeHeight - 4, {{0, hex(0xfff0a0)}, {0.5, hex(0xffc640)}, {1, hex(0xff9a3a)}}));
}

void drawBadgeTop(Canvas& c) {
    Path window = badgeWindow();
    Canvas gloss(c.width(), c.height());
    gloss.setTransform(c.transform());
    gloss.fill(window, hex(0xffffff, 0.0001));
    gloss.fill(Path().rect(0, 0, kBadgeWidth, kBadgeHeight * 0.42),
               vertical(4, kBadgeHeight * 0.42, {{0, hex(0xffffff, 0.55)}, {1, hex(0xffffff, 0.05)}}),
               artkit::Blend::Atop);
    c.draw(gloss, 0, 0);
    c.stroke(window, 1.2, hex(0xc93f7c));
}

void drawLevelIcon(Canvas& c) {
    const artkit::Font& font = captionFont();
    caption(c, font, "L", {7, 6.5}, 11, hex(0xffffff), hex(0xc93f7c), 2.6);
    caption(c, font, "V", {7, 17.5}, 11, hex(0xffffff), hex(0xc93f7c), 2.6);
}

// The character map of the level number: "0" to "9" in cells of 12 × 16.
void drawLevelDigits(Canvas& c) {
    for (int d = 0; d < 10; ++d)
        caption(c, captionFont(), std::string(1, char('0' + d)), {6.0 + 12 * d, 8}, 15, hex(0xffffff), hex(0xb4306c),
                2.6);
}

void drawDataBar(Canvas& c) {
    // Deep plum: the white coin and gem numbers and the orange energy text, where the energy
    // strip is empty, all read on it.
    Path box = Path().roundRect(1, 1, 58, 16, 8);
    c.fill(box, vertical(1, 17, {{0, hex(0x3a0f2a)}, {0.4, hex(0x4a1536)}, {1, hex(0x5c1d44)}}));
    c.stroke(box, 1.4, hex(0xffffff));
}

void drawEnergyFill(Canvas& c) {
    // Pale enough for the orange energy text written across it.
    glossyRect(c, 0.5, 0.5, 53, 11, 5.5, {hex(0xfffef2), hex(0xfff8cc), hex(0xfff1b0), hex(0xe8b040)}, 0.8);
}

void drawPlus(Canvas& c, const Tone& tone) {
    glossy(c, Path().ellipse({9, 9}, 8, 8), 1, 17, tone, 1.2);
    Path plus = Path().roundRect(7.4, 4, 3.2, 10, 1.4).roundRect(4, 7.4, 10, 3.2, 1.4);
    c.fill(plus, hex(0xffffff));
}

Path gear(Point p, double r, int teeth = 8) {
    std::vector<Point> pts;
    for (int i = 0; i < teeth; ++i) {
        double a = 2 * M_PI * i / teeth, half = M_PI / teeth;
        const double angles[] = {a - half * 0.95, a - half * 0.45, a + half * 0.45, a + half * 0.95};
        const double radii[] = {r * 0.78, r, r, r * 0.78};
        for (int k = 0; k < 4; ++k)
            pts.push_back({p.x + radii[k] * std::cos(angles[k]), p.y + radii[k] * std::sin(angles[k])});
    }
    return Path().smoothClosed(pts, 0.25);
}

void drawSettingButton(Canvas& c, bool pressed) {
    Tone tone = pressed ? Tone{hex(0xd9c8f0), hex(0xa88bd8), hex(0x8a6cc4), hex(0x6246a0)} : lavenderTone();
    const double r = kGearSide / 2;
    glossy(c, Path().ellipse({r, r}, r - 0.8, r - 0.8), 0.8, kGearSide - 0.8, tone, 1.2);
    c.fill(gear({r, r}, r * 0.66), hex(0xffffff));
    c.fill(Path().ellipse({r, r}, r * 0.24, r * 0.24), tone.base);
}

}  // namespace

void addStatusBarPictures(Pictures& out) {
    out.push_back({"topbar/main_bar.png", kStripWidth, kStripHeight, drawMainBar});
    out.push_back({"topbar/lv_bar.png", kBadgeWidth, kBadgeHeight, drawBadgeFrame});
    out.push_back({"topbar/lv_bar_fill.png", kBadgeWidth, kBadgeHeight, drawBadgeFill});
    out.push_back({"topbar/lv_bar_top.png", kBadgeWidth, kBadgeHeight, drawBadgeTop});
    out.push_back({"topbar/lv_icon.png", 14, 24, drawLevelIcon});
    out.push_back({"topbar/lv_number.png", 120, 16, drawLevelDigits});
    out.push_back({"topbar/data_bar.png", 60, 18, drawDataBar});
    out.push_back({"topbar/ep_bar.png", 54, 12, drawEnergyFill});
    out.push_back({"topbar/add_00.png", 18, 18, [](Canvas& c) { drawPlus(c, mintTone()); }});
    out.push_back({"topbar/add_01.png", 18, 18, [](Canvas& c) {
                       drawPlus(c, {hex(0xa8e6c8), hex(0x5cc494), hex(0x3aa078), hex(0x23794f)});
                   }});
    out.push_back({"general/coins_icon.png", 22, 22, [](Canvas& c) { coinIcon(c, {11, 11}, 9.5); }});
    out.push_back({"general/gem_icon.png", 22, 22, [](Canvas& c) { cashIcon(c, {10.5, 12.2}, 18, -10); }});
    out.push_back({"general/energy_icon.png", 22, 22, [](Canvas& c) {
                       glossy(c, Path().ellipse({11, 11}, 10, 10), 1, 21, goldTone(), 1);
                       boltIcon(c, {11, 11}, 15);
                   }});
    out.push_back(
        {"general/setting_button_00.png", kGearSide, kGearSide, [](Canvas& c) { drawSettingButton(c, false); }});
    out.push_back(
        {"general/setting_button_01.png", kGearSide, kGearSide, [](Canvas& c) { drawSettingButton(c, true); }});
}

}  // namespace uiart
