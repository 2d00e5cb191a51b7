#pragma once
#include <cstdint>

#include "engine/base/Types.h"

// Hue in degrees (0 <= h < 360, or -1 for black), saturation and value in percent.
struct HSVColor3B {
    float h = 0, s = 0, v = 0;
};

// Hue in degrees (0-360), saturation and lightness in percent.
struct HSLColor3B {
    float h = 0, s = 0, l = 0;
};

// Channels 0-1 in and out; h in degrees, s and v 0-1.
void RGBtoHSV(float r, float g, float b, float& h, float& s, float& v);
void HSVtoRGB(float& r, float& g, float& b, float h, float s, float v);
void RGBtoHSL(const qe::Color3B& colour, HSLColor3B& hsl);
void HSLtoRGB(const HSLColor3B& hsl, qe::Color3B& colour);

HSVColor3B colorToHSV(const qe::Color3B& colour);
// Channels are truncated toward zero, never rounded.
qe::Color3B hsvToColor(const HSVColor3B& hsv);
HSLColor3B colorToHSL(const qe::Color3B& colour);
qe::Color3B hslToColor(const HSLColor3B& hsl);

// The packed 0xRRGGBB form in which the catalogue, the profile and the closet carry colours.
// Bits above 23 are ignored when unpacking.
qe::Color3B int444ToColor3B(int packed);
int color3BToint444(const qe::Color3B& colour);
