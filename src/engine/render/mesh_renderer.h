#pragma once
#include <memory>
#include <vector>

#include "engine/render/draw_target.h"
#include "engine/render/renderer.h"

namespace Engine {

class Mesh;
class Sprite;
class Texture;

// Draws a mesh at its object's transform with a texture or a sprite (a sprite wins when
// both are set), sorted like sprites. The page curl and sticker peel deform its mesh.
class MeshRenderer : public Renderer {
 public:
  const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
  void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  void SetTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }
  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
  // Multiplies the vertex colours.
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }

  Bounds bounds() const override;
  bool HasContent() const override;
  void Draw(const RenderContext& context) const override;
  // The texture drawn with: the sprite's, else the renderer's own.
  const Texture* drawTexture() const;

 private:
  std::shared_ptr<Mesh> mesh_;
  std::shared_ptr<Texture> texture_;
  std::shared_ptr<Sprite> sprite_;
  Color color_ = Color::white();
};

}  // namespace Engine
