#pragma once
// A vector outline: sub-paths of lines and cubic béziers, plus builders for the common shapes.
// Paths live in user space; a Canvas maps them to pixels with its transform when filling.
#include <vector>

#include "tools/art/kit/Geometry.h"

namespace artkit {

class Path {
public:
    Path& moveTo(Point p);
    Path& lineTo(Point p);
    Path& quadTo(Point control, Point end);
    Path& cubicTo(Point c1, Point c2, Point end);
    Path& close();

    // Whole closed shapes, appended as new sub-paths (counter-clockwise in y-up space).
    Path& polygon(const std::vector<Point>& points);
    Path& ellipse(Point centre, double rx, double ry);
    Path& rect(double x, double y, double w, double h);
    Path& roundRect(double x, double y, double w, double h, double radius);
    // A closed shape through the points, smoothed with Catmull-Rom tangents ("tension" 0..1).
    Path& smoothClosed(const std::vector<Point>& points, double tension = 1.0);
    Path& append(const Path& other);

    // The outline as closed polygons, in the space of `transform`, curves flattened so that no
    // chord strays more than `tolerance` from the curve.
    std::vector<std::vector<Point>> flatten(const Affine& transform, double tolerance = 0.05) const;
    // Flattened open polylines (for strokes): sub-paths stay open unless closed explicitly.
    struct Polyline {
        std::vector<Point> points;
        bool closed = false;
    };
    std::vector<Polyline> polylines(const Affine& transform, double tolerance = 0.05) const;

    bool empty() const { return commands_.empty(); }

private:
    enum class Verb { Move, Line, Cubic, Close };
    struct Command {
        Verb verb;
        Point p[3];
    };
    std::vector<Command> commands_;
    Point current_{}, start_{};
};

}  // namespace artkit
