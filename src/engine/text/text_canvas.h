#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"

namespace Engine {

class Texture;

// The box text is composed into: premultiplied colour, so layers blend without fringes.
class TextCanvas {
 public:
  TextCanvas(int width, int height);

  // Draws glyph coverage (the alpha byte of 0xAARRGGBB pixels, `pitch` pixels per row) at
  // (x, y) in `color`; whatever falls outside the canvas is clipped.
  void BlendCoverage(int x, int y, int width, int height, const uint32_t* argb, int pitch, Color color);
  // Draws `image` scaled to the rectangle, averaging the source pixels each target pixel covers.
  void DrawImage(const Texture& image, int x, int y, int width, int height);

  bool blank() const { return blank_; }
  std::shared_ptr<Texture> ToTexture() const;

 private:
  void Blend(int x, int y, float r, float g, float b, float a);

  int width_;
  int height_;
  std::vector<float> rgba_;
  bool blank_ = true;
};

}  // namespace Engine
