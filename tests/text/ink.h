/*
 * Finds the visible pixels of a rendered image and their bounding box, so that text tests can
 * check place, size and colour without comparing whole images.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "engine/render/texture.h"

// Where a rendered text image has visible pixels, optionally only those of one colour.
struct Ink {
  int count = 0;
  // These starting values lie outside any image, so the first pixel found sets all four bounds.
  // The centres mean something only when count is above zero.
  int minX = std::numeric_limits<int>::max(), maxX = -1;
  int minY = std::numeric_limits<int>::max(), maxY = -1;
  // Both ends are inclusive: columns 3 to 5 are 3 wide.
  int width() const { return count ? maxX - minX + 1 : 0; }
  int height() const { return count ? maxY - minY + 1 : 0; }
  float centerX() const { return (minX + maxX) / 2.0f; }
  float centerY() const { return (minY + maxY) / 2.0f; }
};

inline Ink FindInk(const Engine::Texture& t, const std::function<bool(const Engine::Color&)>& wanted = {}) {
  Ink ink;
  for (int y = 0; y < t.height(); ++y)
    for (int x = 0; x < t.width(); ++x) {
      Engine::Color c = t.GetPixel(x, y);
      if (c.a < 0.5f || (wanted && !wanted(c))) continue;
      ++ink.count;
      ink.minX = std::min(ink.minX, x);
      ink.maxX = std::max(ink.maxX, x);
      ink.minY = std::min(ink.minY, y);
      ink.maxY = std::max(ink.maxY, y);
    }
  return ink;
}

// Alpha is not compared; FindInk has already dropped pixels under half opacity.
inline bool Near(const Engine::Color& c, const Engine::Color& want, float tolerance = 0.1f) {
  return std::fabs(c.r - want.r) <= tolerance && std::fabs(c.g - want.g) <= tolerance &&
         std::fabs(c.b - want.b) <= tolerance;
}
