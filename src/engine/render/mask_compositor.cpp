/*
 * Shapes masked drawing for one camera by one of two routes. Draw asks for the masks' combined
 * alpha, rendered once per set of masks and cached, and multiplies an off-screen layer by it. If
 * the target refuses a layer, it runs the same callback under clip rectangles built from the
 * masks' screen bounds.
 */
#include "engine/render/mask_compositor.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_mask.h"

namespace Engine {

// The context is held by reference and must outlive this object. Masks are filtered once here, so
// one enabled later is not picked up.
MaskCompositor::MaskCompositor(const RenderContext& context, const Camera& camera, RectInt cameraClip)
    : context_(context), cameraClip_(cameraClip) {
  for (const SpriteMask* m : SpriteMask::All()) {
    if (!m->isActiveAndEnabled() || m->IsDestroyRequested() || !m->sprite() || !m->sprite()->texture()) continue;
    const GameObject* go = m->gameObject();
    if (!camera.Sees(go->layer()) || !go->scene() || !go->scene()->isLoaded()) continue;
    visible_.push_back(m);
  }
}

MaskCompositor::MaskSet MaskCompositor::MasksFor(const Renderer& renderer, const SortingGroup* group) const {
  MaskSet out;
  for (const SpriteMask* m : visible_)
    if (m->Affects(renderer, group)) out.push_back(m);
  return out;
}

const std::vector<uint8_t>& MaskCompositor::Coverage(const MaskSet& masks, bool& supported) {
  // Sets taken from MasksFor follow the order of visible_, so the same masks give the same key. A
  // refused layer is not cached and is tried again on the next call.
  auto it = coverage_.find(masks);
  if (it != coverage_.end()) {
    supported = true;
    return it->second;
  }
  static const std::vector<uint8_t> none;
  supported = context_.target.PushLayer();
  if (!supported) return none;
  for (const SpriteMask* m : masks) m->DrawCoverage(context_);
  // Popping here ends the layer pushed above, so the caller's own layer starts from a balanced
  // stack. References into a std::map survive later insertions, so the returned one stays usable.
  return coverage_[masks] = context_.target.PopLayerAlpha();
}

void MaskCompositor::Draw(SpriteMaskInteraction interaction, const MaskSet& masks, const std::function<void()>& draw) {
  bool inside = interaction == SpriteMaskInteraction::VisibleInsideMask;
  if (masks.empty()) {
    // Nothing to be inside of; everything is outside.
    if (!inside) draw();
    return;
  }
  bool supported = false;
  const std::vector<uint8_t>& coverage = Coverage(masks, supported);
  if (!supported) {
    DrawClipped(interaction, masks, draw);
    return;
  }
  // A second layer, this time for the masked drawing itself; the coverage layer has already been
  // popped.
  if (!context_.target.PushLayer()) {
    DrawClipped(interaction, masks, draw);
    return;
  }
  draw();
  context_.target.PopLayer(coverage, !inside);
}

RectInt MaskCompositor::ScreenRect(const MaskSet& masks) const {
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (const SpriteMask* m : masks) {
    Bounds b = m->bounds();
    Vector3 lo = b.min(), hi = b.max();
    for (Vector3 corner : {Vector3{lo.x, lo.y, lo.z}, Vector3{hi.x, lo.y, lo.z}, Vector3{lo.x, hi.y, lo.z},
                           Vector3{hi.x, hi.y, lo.z}}) {
      Vector3 p = context_.worldToScreen.MultiplyPoint(corner);
      x0 = std::min(x0, p.x);
      y0 = std::min(y0, p.y);
      x1 = std::max(x1, p.x);
      y1 = std::max(y1, p.y);
    }
  }
  // Bounds without area on screen yield an empty rectangle: nothing is drawn inside it, and
  // everything in the camera's clip counts as outside.
  if (!(x1 > x0 && y1 > y0)) return {};
  // Rounds outwards so partly covered pixels count: 10.2 to 19.5 becomes x = 10, width 10.
  RectInt r{static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)), 0, 0};
  r.width = static_cast<int>(std::ceil(x1)) - r.x;
  r.height = static_cast<int>(std::ceil(y1)) - r.y;
  return RectInt::Intersect(r, cameraClip_);
}

void MaskCompositor::DrawClipped(SpriteMaskInteraction interaction, const MaskSet& masks,
                                 const std::function<void()>& draw) {
  DrawTarget& target = context_.target;
  RectInt u = ScreenRect(masks);
  std::vector<RectInt> areas;
  if (interaction == SpriteMaskInteraction::VisibleInsideMask) {
    areas.push_back(u);
  } else if (u.empty()) {
    areas.push_back(cameraClip_);
  } else {
    const RectInt& c = cameraClip_;
    // Four strips around u that do not overlap, so translucent drawing is not blended twice. For a
    // clip of 100 by 100 at the origin and u = {20, 30, 40, 50}, they are 100 by 30 above, 100 by
    // 20 below, 20 by 50 left and 40 by 50 right.
    areas.push_back({c.x, c.y, c.width, u.y - c.y});
    areas.push_back({c.x, u.yMax(), c.width, c.yMax() - u.yMax()});
    areas.push_back({c.x, u.y, u.x - c.x, u.height});
    areas.push_back({u.xMax(), u.y, c.xMax() - u.xMax(), u.height});
  }
  for (const RectInt& a : areas) {
    if (a.empty()) continue;
    target.SetClip(a);
    // May run up to four times for one Draw, so the callback has to be repeatable.
    draw();
  }
  // Puts the camera's own clip back for whatever is drawn next.
  target.SetClip(cameraClip_);
}

}  // namespace Engine
