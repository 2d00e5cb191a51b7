#pragma once
// Straight (non-premultiplied) colours with channels in 0..1, and the helpers the painters
// use to build greys and blends.
#include <algorithm>
#include <cstdint>

namespace artkit {

struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    static Color grey(double level, double alpha = 1.0) {
        float v = static_cast<float>(level / 255.0);
        return {v, v, v, static_cast<float>(alpha)};
    }
    static Color rgb(int r, int g, int b, double alpha = 1.0) {
        return {r / 255.f, g / 255.f, b / 255.f, static_cast<float>(alpha)};
    }
    static Color hex(uint32_t rrggbb, double alpha = 1.0) {
        return rgb(int((rrggbb >> 16) & 255), int((rrggbb >> 8) & 255), int(rrggbb & 255), alpha);
    }
    Color withAlpha(double alpha) const { return {r, g, b, static_cast<float>(alpha)}; }
};

inline Color mix(const Color& x, const Color& y, double t) {
    float s = static_cast<float>(t);
    return {x.r + (y.r - x.r) * s, x.g + (y.g - x.g) * s, x.b + (y.b - x.b) * s, x.a + (y.a - x.a) * s};
}

}  // namespace artkit
