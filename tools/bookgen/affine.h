#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "bookgen/vec2.h"

namespace BookGen {

// A 2D affine map as SVG writes it, matrix(a b c d e f): x' = a x + c y + e, y' = b x + d y + f.
struct Affine {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

  static Affine Translate(double x, double y) { return {1, 0, 0, 1, x, y}; }
  static Affine Scale(double x, double y) { return {x, 0, 0, y, 0, 0}; }
  // An SVG transform attribute (a list of matrix, translate, scale, rotate, skewX, skewY);
  // nullopt when it cannot be read.
  static std::optional<Affine> Parse(std::string_view text);

  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
  // The map that applies `inner` first, then this one.
  Affine Then(const Affine& inner) const;
  // How much lengths grow, on average over directions (strokes are scaled by it).
  double Stretch() const;
  std::string Svg() const;
};

}  // namespace BookGen
