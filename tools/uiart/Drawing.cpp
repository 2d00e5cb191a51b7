/*
 * Provides the shared look of the pictures: colour tones, shaded button faces, panels, small icons
 * and outlined lettering, all painted onto a Canvas. A tone goes into `glossy` or `captionFace`,
 * which shade the shape on a separate layer with the canvas's size and transform and then lay it
 * over the canvas. Callers work in drawing units, and the transform turns these into pixels.
 * `dropShadow` rebuilds the canvas from what is already on it, so it belongs after the painting
 * that should cast the shadow. The two fonts are loaded on first use and shared by all captions.
 */
#include "tools/uiart/Drawing.h"

#include <algorithm>
#include <cmath>

namespace uiart {

using artkit::Affine;
using artkit::Blend;

// The four colours are given by position: light, base, dark, rim. The shading runs through the
// first three from top to bottom, and the fourth draws the outline.
Tone pinkTone() { return {hex(0xffd3e6), hex(0xff8fbd), hex(0xf0609c), hex(0xc93f7c)}; }
Tone blueTone() { return {hex(0xc9ecff), hex(0x6cc4f5), hex(0x3d9ce0), hex(0x2a76b8)}; }
Tone redTone() { return {hex(0xffc8d2), hex(0xff7a93), hex(0xee4a6c), hex(0xb92c4d)}; }
Tone goldTone() { return {hex(0xfff4b8), hex(0xffcf4d), hex(0xf5a623), hex(0xc07710)}; }
Tone mintTone() { return {hex(0xd8fbe9), hex(0x84e0b6), hex(0x4cc291), hex(0x2c9368)}; }
Tone lavenderTone() { return {hex(0xefe4ff), hex(0xc6a8f5), hex(0xa07ee6), hex(0x7655c0)}; }
Tone greyTone() { return {hex(0xf4f0f3), hex(0xcfc6cc), hex(0xaaa0a8), hex(0x857b83)}; }

// Mixes the same 16 % of black into all four colours, so the shading keeps its steps and only gets
// darker.
Tone pressedTone(const Tone& t) {
    auto darker = [](Color c) { return mix(c, hex(0x000000), 0.16); };
    return {darker(t.light), darker(t.base), darker(t.dark), darker(t.rim)};
}

// The radius shrinks by 0.7, half the rim, so that the outer edge of the stroke lands on `r`.
void roundButton(Canvas& c, Point p, double r, const Tone& tone) {
    glossy(c, Path().ellipse(p, r - 0.7, r - 0.7), p.y - r, p.y + r, tone, 1.4);
}

Paint vertical(double top, double bottom, std::vector<artkit::GradientStop> stops) {
    return Paint::linear({0, top}, {0, bottom}, std::move(stops));
}

void dropShadow(Canvas& c, double blur, double dy, Color colour) {
    double k = c.transform().meanScale();
    Canvas shadow = c.shadow(blur * k, colour);
    Canvas out(c.width(), c.height());
    // `out` replaces `c` at the end, so without this line the caller would lose its transform.
    out.setTransform(c.transform());
    // The offset is given in whole pixels, hence the rounding; at a scale of 1 a `dy` of 1.5
    // becomes 2.
    out.draw(shadow, 0, static_cast<int>(std::lround(dy * k)));
    out.draw(c, 0, 0);
    c = out;
}

// `top` and `bottom` place the shading and are not measured from the shape, so callers must pass
// its real extent.
void glossy(Canvas& c, const Path& shape, double top, double bottom, const Tone& tone, double rim) {
    double h = bottom - top;
    // Painted apart first, so that the shine lands only on this shape and not on what lies below.
    Canvas layer(c.width(), c.height());
    layer.setTransform(c.transform());
    layer.fill(shape, vertical(top, bottom, {{0, tone.light}, {0.5, tone.base}, {1, tone.dark}}));
    // The band is far wider than any button, and the Atop blend trims it to the pixels already
    // painted. It covers the upper 46 %: for a face from 1 to 35 it ends at about 16.6.
    Path band = Path().rect(-1e4, top - 1, 2e4, h * 0.46 + 1);
    layer.fill(band, vertical(top, top + h * 0.46, {{0, hex(0xffffff, 0.7)}, {1, hex(0xffffff, 0.1)}}), Blend::Atop);
    Path lower = Path().rect(-1e4, bottom - h * 0.18, 2e4, h * 0.18 + 1);
    layer.fill(lower, vertical(bottom - h * 0.18, bottom, {{0, hex(0xffffff, 0)}, {1, tone.light.withAlpha(0.35)}}),
               Blend::Atop);
    // Comes after both shines, so the outline keeps its plain colour. A rim of 0 leaves it out.
    if (rim > 0) layer.stroke(shape, rim, tone.rim);
    c.draw(layer, 0, 0);
}

// Relative luminance of an sRGB colour, as used for contrast ratios: 0 for black, 1 for white. The
// channels are expected in the range 0 to 1.
double luminance(Color colour) {
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.r) + 0.7152 * channel(colour.g) + 0.0722 * channel(colour.b);
}

// Adds black in steps of 1/40 until the luminance is at most `most`. Each step mixes from the
// original colour, not from the last result, so step 10 is exactly a quarter black. A colour that
// is dark enough already comes back unchanged, and the alpha is always the original one.
Color deepened(Color colour, double most) {
    Color out = colour;
    for (int step = 1; step <= 40 && luminance(out) > most; ++step) out = mix(colour, hex(0x000000), step / 40.0);
    return out.withAlpha(colour.a);
}

// A darker relative of `glossy` for faces that carry white words. The tone is deepened to a
// luminance limit, with stricter limits for the lower end (0.6 of it) and the rim (0.5 of it).
void captionFace(Canvas& c, const Path& shape, double top, double bottom, const Tone& tone, double rim) {
    const double h = bottom - top;
    const Color face = deepened(tone.base, kCaptionFaceLuminance);
    const Color dark = deepened(tone.dark, kCaptionFaceLuminance * 0.6);
    Canvas layer(c.width(), c.height());
    layer.setTransform(c.transform());
    // Only the top edge leans back towards the bright tone. From 30 % down, where the words sit,
    // the face is at the limit or darker.
    layer.fill(shape, vertical(top, bottom, {{0, mix(face, tone.base, 0.6)}, {0.3, face}, {1, dark}}));
    // The shine takes just the upper fifth and fades to nothing, so that it does not lighten the
    // face behind the words.
    Path band = Path().rect(-1e4, top - 1, 2e4, h * 0.2 + 1);
    layer.fill(band, vertical(top, top + h * 0.2, {{0, hex(0xffffff, 0.55)}, {1, hex(0xffffff, 0)}}), Blend::Atop);
    if (rim > 0) layer.stroke(shape, rim, deepened(tone.rim, kCaptionFaceLuminance * 0.5));
    c.draw(layer, 0, 0);
}

void captionPill(Canvas& c, double w, double h, const Tone& tone) {
    // Half of the 1.2 rim. With it the pill spans 0.5 to w - 0.5 and 0.5 to h - 1, which leaves a
    // little more room below for the shadow. The radius is half the path's height, so the ends are
    // full half circles.
    const double inset = 0.6;
    captionFace(
        c, Path().roundRect(0.5 + inset, 0.5 + inset, w - 1 - 2 * inset, h - 1.5 - 2 * inset, (h - 1.5) / 2 - inset),
        0.5, h - 1, tone, 1.2);
    dropShadow(c, 1.5, 1, hex(0x7a2a55, 0.3));
}

// `x`, `y`, `w` and `h` describe the outside including the rim. A box at 1 with width 80 and a rim
// of 1.4 gets a path from 1.7 to 80.3.
void glossyRect(Canvas& c, double x, double y, double w, double h, double radius, const Tone& tone, double rim) {
    double inset = rim / 2;
    glossy(c, Path().roundRect(x + inset, y + inset, w - 2 * inset, h - 2 * inset, radius), y, y + h, tone, rim);
}

void creamPanel(Canvas& c, double x, double y, double w, double h, double radius, double border) {
    double i = border / 2;
    Path card = Path().roundRect(x + i, y + i, w - 2 * i, h - 2 * i, radius);
    c.fill(card, vertical(y, y + h, {{0, hex(0xfffafc)}, {0.6, hex(0xfff1f6)}, {1, hex(0xffe4ee)}}));
    c.stroke(card, border, hex(0xf78fb7));
    double j = border + 1.5;
    // Small panels go without the white inner line, whose width or height would otherwise shrink
    // to nothing or below. With a border of 2, `j` is 3.5 and both sides must exceed 9.
    if (w > 2 * j + 2 && h > 2 * j + 2)
        c.stroke(Path().roundRect(x + j, y + j, w - 2 * j, h - 2 * j, std::max(radius - j, 1.0)), border * 0.4,
                 hex(0xffffff, 0.9));
}

// Walks around the centre in half steps, taking the outer and inner radius in turn: five points
// give ten corners 36 degrees apart. The first corner is an outer one at `rotation`, and as y
// grows downwards, -90 points it straight up.
Path star(Point centre, double outer, double inner, int points, double rotation) {
    std::vector<Point> pts;
    for (int i = 0; i < points * 2; ++i) {
        double r = i % 2 ? inner : outer, a = (rotation + i * 180.0 / points) * M_PI / 180;
        pts.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
    }
    return Path().polygon(pts);
}

// `s` is roughly the width. The tip lies 0.45 s below the centre and the notch 0.25 s above it, so
// a heart of 16 at y 14 has its tip at 21.2. The two halves mirror each other, so any change must
// be made on both sides.
Path heart(Point c, double s) {
    Path p;
    p.moveTo({c.x, c.y + s * 0.45})
        .cubicTo({c.x - s * 0.2, c.y + s * 0.25}, {c.x - s * 0.55, c.y + s * 0.05}, {c.x - s * 0.5, c.y - s * 0.2})
        .cubicTo({c.x - s * 0.45, c.y - s * 0.5}, {c.x - s * 0.08, c.y - s * 0.52}, {c.x, c.y - s * 0.25})
        .cubicTo({c.x + s * 0.08, c.y - s * 0.52}, {c.x + s * 0.45, c.y - s * 0.5}, {c.x + s * 0.5, c.y - s * 0.2})
        .cubicTo({c.x + s * 0.55, c.y + s * 0.05}, {c.x + s * 0.2, c.y + s * 0.25}, {c.x, c.y + s * 0.45})
        .close();
    return p;
}

void sparkle(Canvas& c, Point p, double r, Color colour) {
    c.fill(star(p, r, r * 0.2, 4, -90), colour);
    // The white core takes the alpha of `colour`, so a faint sparkle fades as a whole.
    c.fill(Path().ellipse(p, r * 0.22, r * 0.22), hex(0xffffff, colour.a));
}

// Every measure is a fraction of `r`, so the coin keeps its proportions at any size. The gradient
// starts up and to the left of the centre, on the same side as the highlight.
void coinIcon(Canvas& c, Point p, double r) {
    Path rimShape = Path().ellipse(p, r, r);
    c.fill(rimShape, Paint::radial({p.x - r * 0.35, p.y - r * 0.4}, r * 1.5, r * 1.5,
                                   {{0, hex(0xfff6b8)}, {0.45, hex(0xffcf45)}, {1, hex(0xd98c12)}}));
    c.stroke(rimShape, r * 0.1, hex(0xb86e0c));
    c.stroke(Path().ellipse(p, r * 0.74, r * 0.74), r * 0.08, hex(0xe09a20));
    Path emblem = star({p.x, p.y + r * 0.04}, r * 0.5, r * 0.22);
    c.fill(emblem, hex(0xe39a22));
    c.stroke(emblem, r * 0.05, hex(0xfff0a0));
    c.fill(Path().ellipse({p.x - r * 0.42, p.y - r * 0.45}, r * 0.2, r * 0.13), hex(0xffffff, 0.8));
}

// The notes are drawn around the origin and then turned and moved to `p`. The back note is painted
// first and slightly offset, so that only its edge shows behind the front one.
void cashIcon(Canvas& c, Point p, double w, double angle) {
    double h = w * 0.56;
    Affine saved = c.transform();
    c.setTransform(saved * Affine::translate(p.x, p.y) * Affine::rotate(angle));
    Path back = Path().roundRect(-w / 2 + w * 0.08, -h / 2 - h * 0.16, w, h, h * 0.12);
    c.fill(back, hex(0x4aa862));
    c.stroke(back, w * 0.03, hex(0x2c7a40));
    Path note = Path().roundRect(-w / 2, -h / 2, w, h, h * 0.12);
    c.fill(note, vertical(-h / 2, h / 2, {{0, hex(0xb8f0a8)}, {1, hex(0x5cbf6e)}}));
    c.stroke(note, w * 0.035, hex(0x2c7a40));
    c.stroke(Path().roundRect(-w / 2 + h * 0.14, -h / 2 + h * 0.14, w - h * 0.28, h * 0.72, h * 0.08), w * 0.02,
             hex(0xe6ffdc));
    c.fill(Path().ellipse({0, 0}, h * 0.28, h * 0.28), hex(0xe6ffdc));
    Path gem = Path().polygon({{0, -h * 0.2}, {h * 0.17, -h * 0.03}, {0, h * 0.21}, {-h * 0.17, -h * 0.03}});
    c.fill(gem, hex(0x2f9a4c));
    // Without this the caller's later drawing would be shifted and tilted as well.
    c.setTransform(saved);
}

void boltIcon(Canvas& c, Point p, double h) {
    // `w` scales the corner offsets and is not the full width: the corners reach 0.45 w to each
    // side, so a bolt of height 10 is about 5.6 wide.
    double w = h * 0.62;
    Path bolt = Path().polygon({{p.x + w * 0.12, p.y - h / 2},
                                {p.x - w * 0.45, p.y + h * 0.08},
                                {p.x - w * 0.02, p.y + h * 0.08},
                                {p.x - w * 0.18, p.y + h / 2},
                                {p.x + w * 0.45, p.y - h * 0.12},
                                {p.x + w * 0.04, p.y - h * 0.12}});
    c.fill(bolt, vertical(p.y - h / 2, p.y + h / 2, {{0, hex(0xfff6a0)}, {0.5, hex(0xffd23a)}, {1, hex(0xf59a12)}}));
    c.stroke(bolt, h * 0.07, hex(0xc46f0a));
}

void expIcon(Canvas& c, Point p, double r) {
    Path s = star(p, r, r * 0.5);
    c.fill(s, Paint::radial({p.x - r * 0.2, p.y - r * 0.3}, r * 1.3, r * 1.3,
                            {{0, hex(0xe4f6ff)}, {0.5, hex(0x7fcdf7)}, {1, hex(0x3a8fd0)}}));
    c.stroke(s, r * 0.09, hex(0x276fa8));
    // The lettering grows with the star: at a radius of 10 the text size is 6.2 and its outline
    // 1.2.
    caption(c, captionFont(), "EXP", {p.x, p.y + r * 0.12}, r * 0.62, hex(0xffffff), hex(0x276fa8), r * 0.12);
}

namespace {
// Free faces that scripts/setup.sh installs (fonts-cabin).
constexpr const char* kTitleFontFile = "/usr/share/fonts/opentype/cabin/Cabin-BoldItalic.otf";
constexpr const char* kCaptionFontFile = "/usr/share/fonts/opentype/cabin/Cabin-Bold.otf";
}  // namespace

// The static is created on the first call and lives until the program ends, so the file is read
// once and the returned reference stays valid.
const artkit::Font& titleFont() {
    static const artkit::Font font(kTitleFontFile);
    return font;
}

const artkit::Font& captionFont() {
    static const artkit::Font font(kCaptionFontFile);
    return font;
}

// Centres the text by its measured width and by the height of its capitals, so descenders do not
// push it up. The width has to be measured with the same size and tracking as the layout, or the
// text drifts off centre.
Path captionPath(const artkit::Font& font, const std::string& text, Point centre, double size, double tracking) {
    double w = font.width(text, size, tracking);
    return font.text(text, {centre.x - w / 2, centre.y + font.capHeight() * size / 2}, size, tracking);
}

void caption(Canvas& c, const artkit::Font& font, const std::string& text, Point centre, double size, const Paint& fill,
             Color outline, double outlineWidth, double tracking) {
    Path glyphs = captionPath(font, text, centre, size, tracking);
    // The stroke goes first and the fill then covers its inner half, so an outline width of 4
    // shows as about 2 around the letters and never thins them.
    if (outlineWidth > 0) c.stroke(glyphs, outlineWidth, outline);
    c.fill(glyphs, fill);
}

}  // namespace uiart
