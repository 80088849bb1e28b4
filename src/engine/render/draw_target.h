#pragma once
#include <optional>
#include <span>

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
};

}  // namespace Engine
