#pragma once
// Drawing helpers shared by the avatar painters: limb capsules, the trunk silhouette, shaded
// fills and the fabric patterns, all in figure units.
#include <functional>
#include <initializer_list>
#include <vector>

#include "tools/art/kit/Canvas.h"

namespace avatar {

using artkit::Canvas;
using artkit::Color;
using artkit::Paint;
using artkit::Path;
using artkit::Point;

// A rounded tube from a (radius ra) to b (radius rb): a limb, a sleeve, a trouser leg.
Path capsule(Point a, double ra, Point b, double rb);
// A closed shape from half-widths along y, symmetric about x = cx: (y, half width) pairs from
// bottom to top, smoothed between samples.
Path symmetricShape(const std::vector<std::pair<double, double>>& profile, double cx = 0);
// Half-width of the girl's trunk at height y (neck to crotch), widened by `inflate`.
double trunkHalfWidth(double y);
// The trunk between two heights, `inflate` units wider than the skin.
Path trunk(double bottom, double top, double inflate);

// Mid-grey fill with soft side shading and a darker outline: the look of every recolourable part.
struct Shade {
    double base = 128;     // palette shade of the lit middle
    double edge = -26;     // added at the silhouette's sides
    double outline = -62;  // outline grey relative to base
    double outlineWidth = 1.8;
    double openBelow = -1e9, openAbove = 1e9;  // heights outside which the outline is left off
};
void fillShaded(Canvas& canvas, const Path& path, double x0, double x1, const Shade& shade = {});
// The same with the light falling from above (for horizontal pieces such as shoes and hats).
void fillShadedVertical(Canvas& canvas, const Path& path, double y0, double y1, const Shade& shade = {});
void outline(Canvas& canvas, const Path& path, double grey, double width);
// An outline left open where the piece joins the next one: no line below `below` or above `above`.
void outlineBetween(Canvas& canvas, const Path& path, double grey, double width, double below, double above);
void line(Canvas& canvas, std::vector<Point> points, double grey, double width, double alpha = 1.0);
void curve(Canvas& canvas, Point a, Point c1, Point c2, Point b, double grey, double width, double alpha = 1.0);

// A relaxed hand hanging from the wrist at (79·side, 306), seen from the side: the fingers held
// together in one soft shape and the thumb resting along it, so that small on screen it reads as
// a hand, not a claw. `breadth` widens it about the hand's middle (1 for the girl).
void paintHand(Canvas& canvas, int side, double breadth, const Shade& shade);

enum class Pattern { Plain, Stripes, Dots, Checks, Flowers, Hearts, Lace };
// Paints the pattern inside what the canvas already holds (Atop), over the box given.
void applyPattern(Canvas& canvas, Pattern pattern, double x0, double y0, double x1, double y1, double scale = 1.0);

// Deterministic choice for item variations: the same item always draws the same.
int pick(int itemNumber, int choices, int salt);
// Digit `index` of (itemNumber - 1) in a mixed radix: items 1 .. product of the radices never share
// every digit, so no two of them draw the same picture.
int digit(int itemNumber, std::initializer_list<int> radices, size_t index);

}  // namespace avatar
