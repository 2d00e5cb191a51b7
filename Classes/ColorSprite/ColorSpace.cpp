/*
 * Converts colours between 8-bit RGB, HSV, HSL and a packed integer, without shared state. The
 * wrappers on structs scale bytes and percentages to the 0-1 floats of the formulas and back.
 * Float results become bytes through truncateToByte, so a round trip may come back one step darker
 * in a channel.
 */
#include "Classes/ColorSprite/ColorSpace.h"

#include <algorithm>
#include <cmath>

namespace {

// Out-of-range inputs (a hand-made HSV record, say) must not reach a float-to-byte conversion,
// whose result would be undefined; in range this is plain truncation toward zero.
uint8_t truncateToByte(float value) {
    // Written as a negated test so that a NaN, which fails every comparison, also ends as 0.
    if (!(value > 0)) return 0;
    if (value > 255) return 255;
    return static_cast<uint8_t>(value);
}

// Here t is a position on the hue circle as a fraction of a turn. The channel climbs from p to q
// in the first sixth, stays at q up to one half, falls back by two thirds and then rests at p; t =
// 1/12 lies halfway up. One wrap each way is enough for hues of 0-360 shifted by a third.
float hueToChannel(float p, float q, float t) {
    if (t < 0) t += 1;
    if (t > 1) t -= 1;
    if (6 * t < 1) return p + (q - p) * 6 * t;
    if (2 * t < 1) return q;
    if (3 * t < 2) return p + (q - p) * (2.0f / 3.0f - t) * 6;
    return p;
}

}  // namespace

void RGBtoHSV(float r, float g, float b, float& h, float& s, float& v) {
    float max = std::max({r, g, b});
    float min = std::min({r, g, b});
    v = max;
    if (max == 0) {
        s = 0;
        // Black has no hue; the -1 does no harm on the way back, because HSVtoRGB returns before
        // using h when s is 0.
        h = -1;
        return;
    }
    float d = max - min;
    s = d / max;
    if (d == 0) {
        h = 0;
        return;
    }
    // The hue is counted in sixths of a turn from the largest channel. For (1, 0, 0.5) it is -0.5,
    // so -30 degrees, which wraps to 330.
    if (r == max) {
        h = (g - b) / d;
    } else if (g == max) {
        h = 2 + (b - r) / d;
    } else {
        h = 4 + (r - g) / d;
    }
    h *= 60;
    if (h < 0) h += 360;
}

void HSVtoRGB(float& r, float& g, float& b, float h, float s, float v) {
    if (s == 0) {
        r = g = b = v;
        return;
    }
    float sector = h / 60;
    // A hue far outside 0-360 (or not a number) cannot become an int; it takes the last row.
    float whole = std::floor(sector);
    int i = whole >= 0 && whole <= 4 ? static_cast<int>(whole) : 5;
    // The fraction says how far the hue is into its sector: h = 90 with s = v = 1 gives sector 1,
    // f = 0.5 and q = 0.5, so (0.5, 1, 0).
    float f = sector - whole;
    float p = v * (1 - s);
    float q = v * (1 - s * f);
    float t = v * (1 - s * (1 - f));
    // (r, g, b) by sector; any other sector (5, or a negative hue) takes the last row.
    const float sectors[6][3] = {{v, t, p}, {q, v, p}, {p, v, t}, {p, q, v}, {t, p, v}, {v, p, q}};
    const float* rgb = sectors[i];
    r = rgb[0];
    g = rgb[1];
    b = rgb[2];
}

void RGBtoHSL(const qe::Color3B& colour, HSLColor3B& hsl) {
    float r = colour.r / 255.0f, g = colour.g / 255.0f, b = colour.b / 255.0f;
    float max = std::max({r, g, b});
    float min = std::min({r, g, b});
    float d = max - min;

    float h = 0;
    if (max != min) {
        if (max == r && g >= b) {
            h = 60 * (g - b) / d;
        } else if (max == r) {
            h = 60 * (g - b) / d + 360;
        } else if (max == g) {
            h = 60 * (b - r) / d + 120;
        } else {
            h = 60 * (r - g) / d + 240;
        }
        h = std::clamp(h, 0.0f, 360.0f);
    }

    float l = (max + min) / 2;
    float s = 0;
    // The divisor is the widest spread possible at this lightness: (1, 0.5, 0.5) has l = 0.75 and
    // s = 0.5 / (2 - 1.5) = 1. The guard keeps black and white from dividing by zero.
    if (l != 0 && max != min) s = l <= 0.5f ? d / (max + min) : d / (2 - (max + min));

    hsl.h = h;
    hsl.s = std::clamp(100 * s, 0.0f, 100.0f);
    hsl.l = std::clamp(100 * l, 0.0f, 100.0f);
}

void HSLtoRGB(const HSLColor3B& hsl, qe::Color3B& colour) {
    float h = hsl.h / 360, s = hsl.s / 100, l = hsl.l / 100;
    float r, g, b;
    if (s == 0) {
        r = g = b = l;
    } else {
        // These are the highest and lowest channel values, with l as their mean: l = 0.5 and s = 1
        // give 1 and 0.
        float q = l < 0.5f ? l * (1 + s) : l + s - l * s;
        float p = 2 * l - q;
        r = hueToChannel(p, q, h + 1.0f / 3.0f);
        g = hueToChannel(p, q, h);
        b = hueToChannel(p, q, h - 1.0f / 3.0f);
    }
    colour = qe::Color3B(truncateToByte(r * 255), truncateToByte(g * 255), truncateToByte(b * 255));
}

HSVColor3B colorToHSV(const qe::Color3B& colour) {
    HSVColor3B hsv;
    RGBtoHSV(colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f, hsv.h, hsv.s, hsv.v);
    hsv.s *= 100;
    hsv.v *= 100;
    return hsv;
}

qe::Color3B hsvToColor(const HSVColor3B& hsv) {
    float r, g, b;
    HSVtoRGB(r, g, b, hsv.h, hsv.s / 100, hsv.v / 100);
    return qe::Color3B(truncateToByte(r * 255), truncateToByte(g * 255), truncateToByte(b * 255));
}

HSLColor3B colorToHSL(const qe::Color3B& colour) {
    HSLColor3B hsl;
    RGBtoHSL(colour, hsl);
    return hsl;
}

qe::Color3B hslToColor(const HSLColor3B& hsl) {
    qe::Color3B colour;
    HSLtoRGB(hsl, colour);
    return colour;
}

qe::Color3B int444ToColor3B(int packed) {
    // Each cast keeps the low eight bits: 0x336699 unpacks to 51, 102, 153.
    return qe::Color3B(uint8_t(packed >> 16), uint8_t(packed >> 8), uint8_t(packed));
}

int color3BToint444(const qe::Color3B& colour) { return (int(colour.r) << 16) | (int(colour.g) << 8) | int(colour.b); }
