#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace Engine {

class DrawTarget;
class Material;
class TextureVariants;

// How a renderer meets sprite masks.
enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

// What a renderer needs to draw itself for one camera.
struct RenderContext {
  DrawTarget& target;
  // World space to the target's pixels (origin top-left, y down).
  Matrix4x4 worldToScreen;
  TextureVariants& variants;
};

// Base of everything the render pipeline sorts and draws in world space: sorted by sorting
// layer, then order, then distance from the camera (farther first), then creation order.
class Renderer : public Component {
 public:
  ~Renderer() override;

  const std::string& sortingLayerName() const { return sortingLayerName_; }
  void SetSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }
  // Position in SortingLayers; an unknown name sorts as "Default".
  int sortingLayerIndex() const;
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  SpriteMaskInteraction maskInteraction() const { return maskInteraction_; }
  void SetMaskInteraction(SpriteMaskInteraction m) { maskInteraction_ = m; }

  // This renderer's own material, made on first use as a copy of the shared one (or a
  // default material) and destroyed with the renderer. Changing it changes only this renderer.
  Material* material();
  // May be null: the renderer then draws plainly.
  const std::shared_ptr<Material>& sharedMaterial() const { return sharedMaterial_; }
  // Also drops this renderer's own material, so the new shared one takes effect.
  void SetSharedMaterial(std::shared_ptr<Material> material);
  // The material drawing uses: the renderer's own if made, else the shared one.
  const Material* activeMaterial() const;
  bool hasOwnMaterial() const { return ownMaterial_ != nullptr; }

  // World-space box of what this renderer draws.
  virtual Bounds bounds() const = 0;
  // False when there is nothing to draw (no sprite, empty mesh).
  virtual bool HasContent() const = 0;
  virtual void Draw(const RenderContext& context) const = 0;

  // Ties in sorting go to the renderer made first.
  uint64_t creationOrder() const { return creationOrder_; }
  static uint64_t NextCreationOrder();
  // Every renderer that exists, in no particular order.
  static const std::vector<Renderer*>& All();

 protected:
  Renderer();

 private:
  std::string sortingLayerName_ = "Default";
  int sortingOrder_ = 0;
  SpriteMaskInteraction maskInteraction_ = SpriteMaskInteraction::None;
  std::shared_ptr<Material> sharedMaterial_;
  std::unique_ptr<Material> ownMaterial_;
  uint64_t creationOrder_;
  size_t registryIndex_ = 0;
};

}  // namespace Engine
