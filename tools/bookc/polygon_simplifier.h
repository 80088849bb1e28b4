#pragma once
#include "geometry.h"

namespace Bookc {

// Douglas–Peucker on a closed polygon: drops points that lie within `tolerance` of the line
// through their kept neighbours. Keeps at least the two points farthest apart, so a
// polygon may come back with fewer than three points when it is thinner than tolerance.
Polygon SimplifyClosed(const Polygon& polygon, double tolerance);

}  // namespace Bookc
