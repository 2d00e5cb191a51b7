#pragma once
// What a fill puts down: one colour, or a linear or elliptical radial gradient defined in the
// same user space as the path it fills.
#include <vector>

#include "tools/art/kit/Color.h"
#include "tools/art/kit/Geometry.h"

namespace artkit {

struct GradientStop {
    double offset;  // 0..1 along the gradient
    Color color;
};

class Paint {
public:
    Paint(Color c = {}) : kind_(Kind::Solid), color_(c) {}  // NOLINT: a colour is a paint

    static Paint linear(Point from, Point to, std::vector<GradientStop> stops);
    // Ellipse of radii rx, ry about centre: offset 0 at the centre, 1 on the rim.
    static Paint radial(Point centre, double rx, double ry, std::vector<GradientStop> stops);

    // The colour at a user-space point.
    Color at(Point user) const;
    bool isSolid() const { return kind_ == Kind::Solid; }

private:
    enum class Kind { Solid, Linear, Radial };
    Color sample(double t) const;

    Kind kind_;
    Color color_;
    Point p0_{}, p1_{};
    double rx_ = 1, ry_ = 1;
    std::vector<GradientStop> stops_;
};

}  // namespace artkit
