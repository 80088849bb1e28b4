/*
 * Keeps the render pipeline's draw callbacks matched to the canvases and turns canvas items into
 * clipped screen-space geometry. Sync compares the current sort roots with the list kept from its
 * last run, and replaces every registration when the two differ or the pipeline has dropped the
 * callbacks. Each callback holds its canvas weakly and calls Canvas::Draw when the pipeline runs
 * it. EnsureHooked puts Sync in the late update phase, while Forget removes a single canvas
 * between syncs.
 */
#include "engine/ui/canvas_rendering.h"

#include <cmath>
#include <memory>
#include <optional>

#include "engine/core/event.h"
#include "engine/core/module_hook.h"
#include "engine/render/camera.h"
#include "engine/render/draw_target.h"
#include "engine/render/material_passes.h"
#include "engine/render/render_pipeline.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_mesh.h"

namespace Engine {

namespace {

struct Registration {
  const Canvas* canvas;
  bool overlay;
  const Camera* camera;
  int layer;
  int order;
  bool operator==(const Registration&) const = default;
};

// The first two lists run in parallel: subscriptions[i] belongs to registered[i], which Forget
// relies on to find the right one.
struct State {
  std::vector<Registration> registered;
  std::vector<Subscription> subscriptions;
  // Shared by every draw callback: expires if the pipeline is reset and drops them.
  std::weak_ptr<const void> pipelineAlive;
  ModuleHook hook;
};

State& Get() {
  static State state;
  return state;
}

// Rounds the edges, not the size, so rectangles that share an edge meet on the same pixel. An x
// range of 10.4 to 20.6 becomes 10 to 21, 11 wide, though its own width of 10.2 would round to 10.
RectInt ToPixels(const Rect& r) {
  int x0 = static_cast<int>(std::lround(r.xMin())), y0 = static_cast<int>(std::lround(r.yMin()));
  int x1 = static_cast<int>(std::lround(r.xMax())), y1 = static_cast<int>(std::lround(r.yMax()));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Checked at draw time because the canvas may have been destroyed or switched off since Sync
// registered it.
void DrawCanvas(const Weak<Canvas>& weak, DrawTarget& target) {
  if (Canvas* c = weak.get(); c && c->isActiveAndEnabled()) c->Draw(target);
}

}  // namespace

void CanvasRendering::DrawItems(const Canvas& sortRoot, const std::vector<CanvasItem>& items, DrawTarget& target) {
  // The clip found on entry bounds every item and is put back at the end, so the caller's clipping
  // survives.
  std::optional<RectInt> outer = target.clip();
  std::optional<RectInt> current = outer;
  UIMesh mesh;
  for (const CanvasItem& item : items) {
    Graphic* g = item.graphic;
    RectTransform* rt = g->rectTransform();
    if (!item.visible || !rt || !g->isActiveAndEnabled()) continue;
    std::optional<RectInt> clip = outer;
    if (item.clip) {
      RectInt r = ToPixels(*item.clip);
      clip = outer ? RectInt::Intersect(*outer, r) : r;
      if (clip->empty()) continue;
    }
    mesh.Clear();
    g->PopulateMesh(mesh, item.alpha);
    if (mesh.empty()) continue;
    const Matrix4x4& toWorld = rt->localToWorldMatrix();
    // Vertices go from local to world to screen through the sort root, whichever nested canvas the
    // graphic belongs to.
    for (Vertex2D& v : mesh.vertices)
      v.position = sortRoot.WorldToScreenPoint(toWorld.MultiplyPoint({v.position.x, v.position.y, 0}));
    // Neighbouring items under the same mask share one SetClip call.
    if (clip != current) {
      target.SetClip(clip);
      current = clip;
    }
    if (const Material* material = g->material().get())
      MaterialPasses::Draw(target, mesh.texture, mesh.vertices, mesh.indices, material,
                           RenderPipeline::Instance().variants());
    else
      target.DrawGeometry(mesh.texture, mesh.vertices, mesh.indices);
  }
  if (current != outer) target.SetClip(outer);
}

void CanvasRendering::Sync() {
  State& s = Get();
  std::vector<Registration> wanted;
  for (Canvas* c : Canvas::SortRootsBackToFront()) {
    const Camera* cam = c->eventCamera();
    // Overlays record layer 0 because AddOverlay takes no layer; a change to their sorting layer
    // then causes no needless registration.
    wanted.push_back({c, cam == nullptr, cam, cam ? c->sortingLayerIndex : 0, c->sortingOrder});
  }
  if (wanted == s.registered && (wanted.empty() || !s.pipelineAlive.expired())) return;
  // Overlays that tie on order draw in the order added, so all are added again in order.
  s.subscriptions.clear();
  s.registered = wanted;
  // Once Sync returns, only the callbacks hold this token, so the weak copy expires when the last
  // of them is dropped.
  auto alive = std::make_shared<char>(0);
  s.pipelineAlive = alive;
  RenderPipeline& pipeline = RenderPipeline::Instance();
  for (const Registration& r : wanted) {
    Weak<Canvas> weak(const_cast<Canvas*>(r.canvas));
    if (r.overlay) {
      s.subscriptions.push_back(
          pipeline.AddOverlay(r.order, [weak, alive](DrawTarget& target) { DrawCanvas(weak, target); }));
    } else {
      s.subscriptions.push_back(pipeline.AddCameraPass(
          r.camera, r.layer, r.order, [weak, alive](DrawTarget& target, const Camera&) { DrawCanvas(weak, target); }));
    }
  }
}

void CanvasRendering::EnsureHooked() {
  Get().hook.Ensure(FramePhase::LateUpdate, [] { Sync(); });
}

void CanvasRendering::Forget(const Canvas* canvas) {
  State& s = Get();
  for (size_t i = 0; i < s.registered.size(); ++i)
    if (s.registered[i].canvas == canvas) {
      s.subscriptions[i].Reset();
      // Leave a hole so the next sync sees a change and registers afresh.
      s.registered[i].canvas = nullptr;
    }
}

}  // namespace Engine
