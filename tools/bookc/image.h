#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Bookc {

// A pixel rectangle; x0/y0 inclusive, x1/y1 exclusive, rows run down.
struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  int width() const { return x1 - x0; }
  int height() const { return y1 - y0; }
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  bool operator==(const PixelRect&) const = default;
};

// A grid of floats, one per pixel: alpha masks and distance fields.
struct Plane {
  int width = 0, height = 0;
  std::vector<float> v;

  Plane() = default;
  Plane(int w, int h, float fill = 0.0f) : width(w), height(h), v(static_cast<size_t>(w) * h, fill) {}
  float& at(int x, int y) { return v[static_cast<size_t>(y) * width + x]; }
  float at(int x, int y) const { return v[static_cast<size_t>(y) * width + x]; }
  // 0 outside the grid, so masks read as empty around their edges.
  float get(int x, int y) const { return x < 0 || y < 0 || x >= width || y >= height ? 0.0f : at(x, y); }
};

// Straight (not premultiplied) 8-bit RGBA, the form every look is computed in.
struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;

  Image() = default;
  Image(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}
  uint8_t* px(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
  const uint8_t* px(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
  float alpha(int x, int y) const { return px(x, y)[3] / 255.0f; }

  Plane AlphaPlane() const;
  // Bounds of the pixels whose alpha is above zero; empty when there are none.
  PixelRect OpaqueBounds() const;
  // A copy of `rect` (which may reach past the edges; the outside is transparent).
  Image Crop(PixelRect rect) const;
  // Draws `src` over this image with its top-left at (x, y), straight-alpha "over".
  void Over(const Image& src, int x, int y);
};

}  // namespace Bookc
