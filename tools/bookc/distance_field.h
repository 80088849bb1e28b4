#pragma once
#include <cstdint>
#include <vector>

#include "image.h"

namespace Bookc {

// Exact Euclidean distance, in pixels, from every pixel to the nearest seed pixel (0 on
// seeds). With `edgeIsSeed` the space around the grid counts as seeds. Without any seed
// every distance is a large number.
Plane DistanceField(int width, int height, const std::vector<uint8_t>& seeds, bool edgeIsSeed);

// Seeds where the mask is below 0.5 (outside a shape) or at least 0.5 (inside).
std::vector<uint8_t> OutsideSeeds(const Plane& mask);
std::vector<uint8_t> InsideSeeds(const Plane& mask);

}  // namespace Bookc
