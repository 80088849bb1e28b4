#pragma once
#include <span>

#include "engine/render/draw_target.h"

namespace Engine {

class Material;
class TextureVariants;

// Draws one piece of geometry the way its material asks (see material.h), as one or more
// passes over the target. A null material draws the geometry as it is.
class MaterialPasses {
 public:
  static void Draw(DrawTarget& target, const Texture* texture, std::span<const Vertex2D> vertices,
                   std::span<const int> indices, const Material* material, TextureVariants& variants);
};

}  // namespace Engine
