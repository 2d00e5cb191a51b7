// The settings popup: its panel and title, the row icons, the language and support buttons.
#include <cmath>

#include "tools/uiart/Drawing.h"
#include "tools/uiart/Picture.h"

namespace uiart {

namespace {

// The panel is inset by 2 points on each side of the 244 × 340 picture, which leaves room for the
// border and the shadow.
void drawSettingPanel(Canvas& c) {
    creamPanel(c, 2, 2, 240, 336, 18, 3);
    // Rows for sound, music and language on pale stripes.
    for (double y : {82.0, 121.0, 165.0}) c.fill(Path().roundRect(18, y, 208, 30, 15), hex(0xffe1ec, 0.8));
    // Eleven hearts, from x = 30 to 210.
    for (double x = 30; x < 220; x += 18) c.fill(heart({x, 318}, 6), hex(0xffc2da, 0.7));
    dropShadow(c, 4, 2.5);
}

void drawSettingTitle(Canvas& c) {
    Path band;
    // The points at x = 12 and 138 lie halfway down the ends and cut the notches of a ribbon.
    band.moveTo({6, 4})
        .cubicTo({50, 1}, {100, 1}, {144, 4})
        .lineTo({138, 17})
        .lineTo({144, 30})
        .cubicTo({100, 27}, {50, 27}, {6, 30})
        .lineTo({12, 17})
        .close();
    glossy(c, band, 1, 30, lavenderTone(), 1.4);
    caption(c, titleFont(), "Settings", {75, 16}, 17, hex(0xffffff), hex(0x7655c0), 3, 0.5);
    dropShadow(c, 2, 1.5, hex(0x4a2a7a, 0.3));
}

// Shared base of the row icons, with a margin of one point in the 30-point square. It has to come
// first, since the white symbol is painted over it.
void iconDisc(Canvas& c, const Tone& tone) { roundButton(c, {15, 15}, 14, tone); }

void drawSoundIcon(Canvas& c) {
    iconDisc(c, pinkTone());
    Path speaker = Path().polygon({{7, 12}, {11, 12}, {16, 7.5}, {16, 22.5}, {11, 18}, {7, 18}});
    c.fill(speaker, hex(0xffffff));
    Path waves;
    // Both waves are open curves in one path, so a single stroke gives them the same weight.
    waves.moveTo({19, 11.5}).cubicTo({21, 13.5}, {21, 16.5}, {19, 18.5});
    waves.moveTo({21.5, 9}).cubicTo({25, 12.5}, {25, 17.5}, {21.5, 21});
    c.stroke(waves, 1.6, hex(0xffffff));
}

void drawMusicIcon(Canvas& c) {
    iconDisc(c, blueTone());
    c.fill(Path().ellipse({11, 20.5}, 3.6, 2.8).ellipse({20, 18.5}, 3.6, 2.8), hex(0xffffff));
    // Each stem overlaps the right edge of its note head: the first head reaches 11 + 3.6 = 14.6
    // and its stem starts at 13.4. The beam then runs from the first stem's left side to the
    // second's right side, 2 points higher.
    c.fill(Path().rect(13.4, 8.5, 1.8, 12).rect(22.4, 6.5, 1.8, 12), hex(0xffffff));
    c.fill(Path().polygon({{13.4, 8.5}, {24.2, 6.5}, {24.2, 9.5}, {13.4, 11.5}}), hex(0xffffff));
}

void drawLanguageIcon(Canvas& c) {
    iconDisc(c, mintTone());
    Path globe = Path().ellipse({15, 15}, 8.5, 8.5);
    c.stroke(globe, 1.5, hex(0xffffff));
    Path lines;
    // The narrow ellipse is as tall as the globe, so it meets the outline at both poles.
    lines.append(Path().ellipse({15, 15}, 3.8, 8.5));
    // At 4.5 points from the centre the circle is 7.2 wide to either side; the short lines stop at
    // 6.5 to stay inside it.
    lines.moveTo({6.5, 15})
        .lineTo({23.5, 15})
        .moveTo({8.5, 10.5})
        .lineTo({21.5, 10.5})
        .moveTo({8.5, 19.5})
        .lineTo({21.5, 19.5});
    c.stroke(lines, 1.1, hex(0xffffff));
}

}  // namespace

void addSettingPictures(Pictures& out) {
    out.push_back({"setting/setting_popup.png", 244, 340, drawSettingPanel});
    out.push_back({"setting/setting_title.png", 150, 32, drawSettingTitle});
    out.push_back({"setting/sound_icon_on.png", 30, 30, drawSoundIcon});
    out.push_back({"setting/music_icon_on.png", 30, 30, drawMusicIcon});
    out.push_back({"setting/language_icon.png", 30, 30, drawLanguageIcon});
    // As for the other pills, the size in the entry and in the call must agree.
    out.push_back({"setting/setting_laug.png", 82, 25, [](Canvas& c) { captionPill(c, 82, 25, lavenderTone()); }});
    out.push_back(
        {"setting/customer_support_button.png", 152, 33, [](Canvas& c) { captionPill(c, 152, 33, mintTone()); }});
}

}  // namespace uiart
