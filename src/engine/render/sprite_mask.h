#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace Engine {

class Sprite;
class SortingGroup;
class Renderer;
struct RenderContext;

// A sprite whose alpha decides where masked renderers show: renderers set to
// VisibleInsideMask appear only where some mask covers them, VisibleOutsideMask only where
// none does. The mask itself is never seen. A mask inside a sorting group affects only that
// group's renderers. With a custom range it affects only renderers sorting after
// (backLayer, backOrder) and up to (frontLayer, frontOrder).
class SpriteMask : public Component {
 public:
  SpriteMask();
  ~SpriteMask() override;

  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }

  bool isCustomRangeActive() const { return customRange_; }
  void SetCustomRangeActive(bool active) { customRange_ = active; }
  const std::string& frontSortingLayerName() const { return frontLayer_; }
  int frontSortingOrder() const { return frontOrder_; }
  void SetFrontSorting(std::string layerName, int order);
  const std::string& backSortingLayerName() const { return backLayer_; }
  int backSortingOrder() const { return backOrder_; }
  void SetBackSorting(std::string layerName, int order);

  Bounds bounds() const;
  // Whether this mask shapes `renderer` (given the renderer's enclosing group).
  bool Affects(const Renderer& renderer, const SortingGroup* rendererGroup) const;
  // Draws the sprite's coverage in white.
  void DrawCoverage(const RenderContext& context) const;
  uint64_t creationOrder() const { return creationOrder_; }

  static const std::vector<SpriteMask*>& All();

 private:
  std::shared_ptr<Sprite> sprite_;
  bool customRange_ = false;
  std::string frontLayer_ = "Default";
  int frontOrder_ = 0;
  std::string backLayer_ = "Default";
  int backOrder_ = 0;
  uint64_t creationOrder_;
};

}  // namespace Engine
