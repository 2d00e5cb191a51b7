#pragma once
// Pieces of the town the backgrounds are built from: sky, pavement, shop fronts with awnings and
// display windows, dresses on mannequins, plants and lamps. Points, y down; `ground` is the line
// where a front meets the pavement.
#include <string>

#include "tools/uiart/Drawing.h"

namespace uiart {

void skyGradient(Canvas& c, double width, double height, Color top, Color bottom);
// Pale bokeh discs scattered by a fixed seed.
void bokeh(Canvas& c, double x, double y, double width, double height, int count, unsigned seed);
// The pavement from `top` down to `bottom`, its tiles in perspective.
void pavement(Canvas& c, double x, double width, double top, double bottom, double tileOrigin);

struct Awning {
    Color stripe, stripe2;
    double top, depth;  // y of the awning's top edge and its height
};
void scallopedAwning(Canvas& c, double x, double width, const Awning& awning);

// A dress on a mannequin: head at `top`, hem `height` below.
void dressOnMannequin(Canvas& c, Point top, double height, Color dress, Color trim);
// A display window: a frame with glass, its light and whatever stands inside drawn by the caller.
void displayWindow(Canvas& c, double x, double y, double w, double h, Color frame);
// A door with a half-round top; `glass` tints its pane.
void archedDoor(Canvas& c, double x, double y, double w, double h, Color frame, Color glass);
// A pale streak across a pane of glass.
void glassReflection(Canvas& c, double x, double y, double w, double h);
void pottedPlant(Canvas& c, Point base, double height);
void streetLamp(Canvas& c, Point base, double height);
// A shop sign: a rounded plate with its name.
void signBoard(Canvas& c, Point centre, double w, double h, const std::string& text, const Tone& tone, double textSize);

}  // namespace uiart
