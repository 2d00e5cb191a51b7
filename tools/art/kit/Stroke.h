#pragma once
// Turns open or closed polylines into fillable polygons: one quad per segment plus joins and round
// caps, all wound the same way so that a non-zero fill unites them without seams.
#include <vector>

#include "tools/art/kit/Geometry.h"
#include "tools/art/kit/Path.h"

namespace artkit {

std::vector<std::vector<Point>> strokePolygons(const std::vector<Path::Polyline>& lines, double halfWidth);

}  // namespace artkit
