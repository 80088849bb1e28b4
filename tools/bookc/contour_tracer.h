#pragma once
#include <vector>

#include "geometry.h"
#include "image.h"

namespace Bookc {

struct Contour {
  Polygon points;  // pixel coordinates, y down; pixel (x, y) is sampled at its centre
  bool hole = false;
  double area = 0;  // unsigned, in square pixels
};

// Marching squares: the closed lines where `mask` crosses `level`, interpolated between
// pixel centres. The grid is surrounded by empty space, so every line closes. Outer
// boundaries run clockwise on screen, holes the other way.
std::vector<Contour> TraceContours(const Plane& mask, float level);

}  // namespace Bookc
