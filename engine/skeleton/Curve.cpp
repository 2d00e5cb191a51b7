#include "engine/skeleton/Curve.h"

#include <algorithm>
#include <cmath>

namespace qe {

namespace {
float cubic(float s, float p1, float p2) {
    float inverse = 1 - s;
    return 3 * inverse * inverse * s * p1 + 3 * inverse * s * s * p2 + s * s * s;
}
float cubicSlope(float s, float p1, float p2) {
    float inverse = 1 - s;
    return 3 * inverse * inverse * p1 + 6 * inverse * s * (p2 - p1) + 3 * s * s * (1 - p2);
}
}  // namespace

Curve Curve::bezier(float cx1, float cy1, float cx2, float cy2) {
    Curve curve;
    curve.type = Bezier;
    // Control x values outside [0, 1] would make time run backwards along the curve.
    curve.cx1 = std::clamp(cx1, 0.f, 1.f);
    curve.cy1 = cy1;
    curve.cx2 = std::clamp(cx2, 0.f, 1.f);
    curve.cy2 = cy2;
    return curve;
}

float Curve::apply(float t) const {
    switch (type) {
        case Linear: return t;
        case Stepped: return t >= 1 ? 1 : 0;
        case Bezier: break;
    }
    // Find the s whose x is t. Newton steps converge in a few rounds on these gentle curves;
    // where the slope vanishes or a step leaves [0, 1], bisection (x rises monotonically with
    // clamped control points) takes over.
    float s = t;
    for (int i = 0; i < 6; ++i) {
        float error = cubic(s, cx1, cx2) - t;
        if (std::fabs(error) < 1e-6f) return cubic(s, cy1, cy2);
        float slope = cubicSlope(s, cx1, cx2);
        if (std::fabs(slope) < 1e-4f) break;
        s -= error / slope;
        if (s < 0 || s > 1) break;
    }
    float low = 0, high = 1;
    for (int i = 0; i < 24; ++i) {
        s = (low + high) / 2;
        if (cubic(s, cx1, cx2) < t)
            low = s;
        else
            high = s;
    }
    return cubic(s, cy1, cy2);
}

}  // namespace qe
