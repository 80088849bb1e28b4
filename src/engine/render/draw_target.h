#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/math.h"

namespace Engine {

class Texture;

// A vertex in the target's pixels (origin top-left, y down).
struct Vertex2D {
  Vector2 position;
  Color color;
  Vector2 uv;
};

enum class BlendMode { Alpha, Additive, Multiply };

struct RectInt {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const RectInt&) const = default;
  int xMax() const { return x + width; }
  int yMax() const { return y + height; }
  bool empty() const { return width <= 0 || height <= 0; }
  // The overlap of two rectangles; empty (zero size) when they do not meet.
  static RectInt Intersect(const RectInt& a, const RectInt& b);
};

// Where draw calls land: a window, an off-screen surface or a render texture. Every layer
// that draws (sprites, meshes, UI, text) speaks only this.
class DrawTarget {
 public:
  virtual ~DrawTarget() = default;
  virtual int width() const = 0;
  virtual int height() const = 0;
  virtual void Clear(Color color) = 0;
  // A null texture draws flat vertex colours.
  virtual void DrawGeometry(const Texture* texture, std::span<const Vertex2D> vertices, std::span<const int> indices,
                            BlendMode blend = BlendMode::Alpha) = 0;
  virtual void SetClip(std::optional<RectInt> clip) = 0;
  virtual std::optional<RectInt> clip() const = 0;

  // Off-screen layers, used by sprite masks. Between PushLayer and a Pop, draws land in a
  // transparent layer the size of the target. Targets that cannot read pixels back answer
  // false and the caller falls back to clipping.
  virtual bool PushLayer() { return false; }
  // Ends the top layer and composites it onto what lies beneath, its alpha multiplied by
  // `coverage` (one byte per target pixel, row-major) or by its complement when `invert`.
  virtual void PopLayer(std::span<const uint8_t> coverage, bool invert) { (void)coverage; (void)invert; }
  // Ends the top layer without drawing it and returns its alpha, one byte per pixel.
  virtual std::vector<uint8_t> PopLayerAlpha() { return {}; }
  // A copy of what has been drawn so far (the whole target when `rect` is empty), or null
  // when this target cannot be read back.
  virtual std::shared_ptr<Texture> ReadPixels(std::optional<RectInt> rect = {}) {
    (void)rect;
    return nullptr;
  }
};

}  // namespace Engine
