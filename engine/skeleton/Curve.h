#pragma once
#include <cstdint>

namespace qe {

// How a key eases into the next one: straight, held until the next key, or along a cubic
// bezier from (0, 0) to (1, 1) through the control points (cx1, cy1) and (cx2, cy2).
struct Curve {
    enum Type : uint8_t { Linear, Stepped, Bezier };
    Type type = Linear;
    float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;

    static Curve bezier(float cx1, float cy1, float cx2, float cy2);
    // Eased progress for a linear progress t in [0, 1].
    float apply(float t) const;
};

}  // namespace qe
