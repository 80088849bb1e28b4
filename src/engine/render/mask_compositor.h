#pragma once
#include <functional>
#include <map>
#include <vector>

#include "engine/render/draw_target.h"
#include "engine/render/renderer.h"

namespace Engine {

class Camera;
class SortingGroup;
class SpriteMask;

// Applies sprite masks while one camera draws. On targets with layers the masked renderers
// draw into an off-screen layer that is then multiplied by the masks' alpha; elsewhere they
// are clipped to the masks' screen rectangles (or to the area around them).
class MaskCompositor {
 public:
  using MaskSet = std::vector<const SpriteMask*>;

  MaskCompositor(const RenderContext& context, const Camera& camera, RectInt cameraClip);
  // The masks that shape `renderer`, in creation order.
  MaskSet MasksFor(const Renderer& renderer, const SortingGroup* group) const;
  // Runs `draw` shaped by the masks: visible inside any of them, or outside all of them.
  void Draw(SpriteMaskInteraction interaction, const MaskSet& masks, const std::function<void()>& draw);

 private:
  const std::vector<uint8_t>& Coverage(const MaskSet& masks, bool& supported);
  RectInt ScreenRect(const MaskSet& masks) const;
  void DrawClipped(SpriteMaskInteraction interaction, const MaskSet& masks, const std::function<void()>& draw);

  const RenderContext& context_;
  RectInt cameraClip_;
  MaskSet visible_;
  std::map<MaskSet, std::vector<uint8_t>> coverage_;
};

}  // namespace Engine
