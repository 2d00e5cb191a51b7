/*
 * Maps each pixel's brightness to a shade around the target colour and keeps its alpha.
 */
#include "tools/art/avatar/Recolour.h"

#include <algorithm>

namespace avatar {

artkit::Canvas recoloured(const artkit::Canvas& grey, uint32_t rgb) {
    artkit::Canvas out(grey.width(), grey.height());
    const double target[3] = {double((rgb >> 16) & 255), double((rgb >> 8) & 255), double(rgb & 255)};
    for (int y = 0; y < grey.height(); ++y) {
        for (int x = 0; x < grey.width(); ++x) {
            artkit::Color c = grey.pixel(x, y);
            if (c.a <= 0.f) continue;
            // The weights add up to 1, so a grey pixel yields its own level. Level 127.5 gives the
            // target itself; 147.5 turns a target channel of 200 into 240.
            double e = (0.299 * c.r + 0.587 * c.g + 0.114 * c.b) * 255;
            float ch[3];
            for (int k = 0; k < 3; ++k)
                ch[k] = static_cast<float>(std::clamp(std::clamp(target[k], 5.0, 250.0) + 2 * (e - 127.5), 0.0, 255.0) /
                                           255);
            out.setPixel(x, y, {ch[0], ch[1], ch[2], c.a});
        }
    }
    return out;
}

}  // namespace avatar
