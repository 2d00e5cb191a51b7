#pragma once
// The shared look of the interface art: the pastel palette, glossy buttons, cream panels, the
// little icons (coin, cash, energy, star, heart) and captions, all drawn in points with y down.
#include <string>
#include <vector>

#include "tools/art/kit/Canvas.h"
#include "tools/art/kit/Font.h"

namespace uiart {

using artkit::Canvas;
using artkit::Color;
using artkit::Paint;
using artkit::Path;
using artkit::Point;

inline Color hex(uint32_t rgb, double alpha = 1.0) { return Color::hex(rgb, alpha); }

// The four shades a glossy shape is painted with, light at the top to the dark rim.
struct Tone {
    Color light, base, dark, rim;
};
Tone pinkTone();
Tone blueTone();
Tone redTone();
Tone goldTone();
Tone mintTone();
Tone lavenderTone();
Tone greyTone();
// The tone of a pressed button: the same hue, a step darker.
Tone pressedTone(const Tone& tone);

// A top-to-bottom gradient between two heights.
Paint vertical(double top, double bottom, std::vector<artkit::GradientStop> stops);

// Puts a soft shadow, `dy` points below, under everything drawn so far.
void dropShadow(Canvas& c, double blur, double dy, Color colour = hex(0x7a2a55, 0.35));

// A rounded, glossy shape (button face, badge): gradient body, darker rim and a shine on top.
void glossy(Canvas& c, const Path& shape, double top, double bottom, const Tone& tone, double rim = 1.2);
void glossyRect(Canvas& c, double x, double y, double w, double h, double radius, const Tone& tone, double rim = 1.2);
// Relative luminance (0 black to 1 white), as contrast ratios are computed from it.
double luminance(Color colour);
// The colour darkened towards black, keeping its hue, until its luminance is at most `most`.
Color deepened(Color colour, double most);
// The darkest a face under white or pale-yellow (pressed) captions may be in its middle: 0.15
// gives white 7:1 and the pressed caption colour 4:1.
constexpr double kCaptionFaceLuminance = 0.15;
// A glossy face that captions are written on: the tone deepened to kCaptionFaceLuminance, the
// shine kept to the top fifth so it never lies behind the letters.
void captionFace(Canvas& c, const Path& shape, double top, double bottom, const Tone& tone, double rim = 1.2);
// A pill-shaped caption button of w × h points with a soft shadow.
void captionPill(Canvas& c, double w, double h, const Tone& tone);
// A round button face; the caller draws its white symbol on top.
void roundButton(Canvas& c, Point centre, double radius, const Tone& tone);
// The cream card of popups and panels with its pink border.
void creamPanel(Canvas& c, double x, double y, double w, double h, double radius, double border = 2.5);

Path star(Point centre, double outer, double inner, int points = 5, double rotation = -90);
Path heart(Point centre, double size);
void sparkle(Canvas& c, Point centre, double radius, Color colour = hex(0xffffff, 0.95));

void coinIcon(Canvas& c, Point centre, double radius);
void cashIcon(Canvas& c, Point centre, double width, double angle = 0);
void boltIcon(Canvas& c, Point centre, double height);
void expIcon(Canvas& c, Point centre, double radius);

const artkit::Font& titleFont();    // bold italic, for titles and logos
const artkit::Font& captionFont();  // bold, for captions on buttons

// A caption centred on `centre` (its capital letters' middle), filled and outlined.
void caption(Canvas& c, const artkit::Font& font, const std::string& text, Point centre, double size, const Paint& fill,
             Color outline, double outlineWidth, double tracking = 0);
// The same text path, for callers that paint it in several layers.
Path captionPath(const artkit::Font& font, const std::string& text, Point centre, double size, double tracking = 0);

}  // namespace uiart
