/*
 * Answers what colour a fill has at a point. For gradients, at() reduces the point to a single
 * number t along the gradient, and sample() looks t up in the stops; a solid paint skips both
 * steps.
 */
#include "tools/art/kit/Paint.h"

#include <algorithm>
#include <cmath>

namespace artkit {

Paint Paint::linear(Point from, Point to, std::vector<GradientStop> stops) {
    Paint p;
    p.kind_ = Kind::Linear;
    p.p0_ = from;
    p.p1_ = to;
    p.stops_ = std::move(stops);
    return p;
}

Paint Paint::radial(Point centre, double rx, double ry, std::vector<GradientStop> stops) {
    Paint p;
    p.kind_ = Kind::Radial;
    p.p0_ = centre;
    // A radius of zero or less becomes tiny rather than dividing by zero in at().
    p.rx_ = rx > 0 ? rx : 1e-6;
    p.ry_ = ry > 0 ? ry : 1e-6;
    p.stops_ = std::move(stops);
    return p;
}

// Expects stops in ascending offset order and holds the end colours outside their range. Two stops
// at one offset make a hard edge: with offsets 0, 0.5, 0.5, 1, t = 0.5 gives the second stop,
// while t = 0.6 blends the third and fourth with u = 0.2.
Color Paint::sample(double t) const {
    if (stops_.empty()) return color_;
    if (t <= stops_.front().offset) return stops_.front().color;
    for (size_t i = 1; i < stops_.size(); ++i) {
        if (t <= stops_[i].offset) {
            double span = stops_[i].offset - stops_[i - 1].offset;
            double u = span > 0 ? (t - stops_[i - 1].offset) / span : 1.0;
            return mix(stops_[i - 1].color, stops_[i].color, u);
        }
    }
    return stops_.back().color;
}

Color Paint::at(Point u) const {
    switch (kind_) {
        case Kind::Solid: return color_;
        case Kind::Linear: {
            Point d = p1_ - p0_;
            double len2 = d.x * d.x + d.y * d.y;
            // Projects the point onto the axis: from (0, 0) to (10, 0), the point (5, 7) gives 50
            // / 100 = 0.5. Coinciding ends give 0.
            double t = len2 > 0 ? ((u.x - p0_.x) * d.x + (u.y - p0_.y) * d.y) / len2 : 0;
            return sample(t);
        }
        case Kind::Radial: {
            double dx = (u.x - p0_.x) / rx_, dy = (u.y - p0_.y) / ry_;
            return sample(std::sqrt(dx * dx + dy * dy));
        }
    }
    return color_;
}

}  // namespace artkit
