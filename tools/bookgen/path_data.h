#pragma once
#include <string>
#include <vector>

#include "bookgen/polygon.h"
#include "bookgen/vec2.h"

namespace BookGen {

// An SVG path under construction. Besides the `d` text it keeps each subpath as a polyline
// (curves sampled), which is what sizes and silhouettes are measured from.
class PathData {
 public:
  PathData& MoveTo(Vec2 p);
  PathData& LineTo(Vec2 p);
  PathData& QuadTo(Vec2 control, Vec2 p);
  PathData& CubicTo(Vec2 c1, Vec2 c2, Vec2 p);
  // Circular arc around `center` from the current point (which must lie on it at angle a0)
  // to angle a1; a1 > a0 turns clockwise on screen.
  PathData& ArcTo(Vec2 center, double radius, double a0, double a1);
  PathData& Close();

  const std::string& Text() const { return d_; }
  // Every subpath, closed or not, as sampled points.
  std::vector<Polygon> Subpaths() const;

 private:
  void Emit(char command, std::initializer_list<Vec2> points);
  std::string d_;
  std::vector<Polygon> done_;
  Polygon current_;
};

}  // namespace BookGen
