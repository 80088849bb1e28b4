/*
 * Keeps a box as its smallest and largest coordinates, with reversed limits standing for a box
 * that holds nothing yet.
 */
#pragma once
#include <algorithm>
#include <limits>

#include "bookgen/vec2.h"

namespace BookGen {

// Axis-aligned box in picture pixels; starts empty and grows around what it is given.
struct Bounds {
  // Reversed infinities let the first added point replace these four values without a special
  // case.
  double minX = std::numeric_limits<double>::infinity();
  double minY = std::numeric_limits<double>::infinity();
  double maxX = -std::numeric_limits<double>::infinity();
  double maxY = -std::numeric_limits<double>::infinity();

  // Corners are not sorted: x0 > x1 or y0 > y1 gives a box that counts as empty.
  static Bounds Of(double x0, double y0, double x1, double y1) { return {x0, y0, x1, y1}; }

  bool Empty() const { return minX > maxX || minY > maxY; }
  double Width() const { return Empty() ? 0.0 : maxX - minX; }
  double Height() const { return Empty() ? 0.0 : maxY - minY; }
  // Needs a non-empty box; in a default one the opposite infinities add up to NaN.
  Vec2 Center() const { return {(minX + maxX) / 2, (minY + maxY) / 2}; }

  void Add(Vec2 p) {
    minX = std::min(minX, p.x);
    minY = std::min(minY, p.y);
    maxX = std::max(maxX, p.x);
    maxY = std::max(maxY, p.y);
  }
  void Add(const Bounds& b) {
    if (b.Empty()) return;
    Add(Vec2{b.minX, b.minY});
    Add(Vec2{b.maxX, b.maxY});
  }
  Bounds Grown(double margin) const {
    if (Empty()) return *this;
    return {minX - margin, minY - margin, maxX + margin, maxY + margin};
  }
  bool Contains(const Bounds& b) const {
    return b.minX >= minX && b.minY >= minY && b.maxX <= maxX && b.maxY <= maxY;
  }
  // Boxes that just touch do not overlap, and a default box overlaps nothing.
  bool Overlaps(const Bounds& b) const {
    return !(b.minX >= maxX || b.maxX <= minX || b.minY >= maxY || b.maxY <= minY);
  }
};

}  // namespace BookGen
