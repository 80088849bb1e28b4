#pragma once
#include <vector>

#include "geometry.h"
#include "image.h"

namespace Bookc {

// The polygon collider of a sticker traced from its own silhouette (alpha 0.5): the largest
// outer outline first, then other islands of a useful size; holes are filled. Points are in
// world units around `anchor` (a pixel position in the mask), y up, counter-clockwise, with
// concave parts kept.
std::vector<Polygon> TraceColliderPaths(const Plane& alpha, Point anchor, double pixelsPerUnit);

}  // namespace Bookc
