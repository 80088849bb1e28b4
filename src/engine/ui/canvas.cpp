/*
 * Keeps a registry of enabled canvases, fits root canvases to the screen or their camera's view,
 * and flattens the object tree under a canvas into an ordered list for drawing or hit testing.
 * Drawing lays out the root first, then one recursive walk carries group alpha, raycast blocking
 * and the clip rectangle down to the graphics. The walk stops at a nested canvas with its own
 * sorting, which SortRootsBackToFront lists as a separate batch. Clip rectangles depend on the
 * root's transform, so layout has to run before items are collected.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/input/screen.h"
#include "engine/render/camera.h"
#include "engine/render/draw_target.h"
#include "engine/render/sorting_layers.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_rendering.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"

namespace Engine {

namespace {

// Enabled canvases in the order they were enabled. A function-local static exists by the time the
// first canvas uses it.
std::vector<Canvas*>& Enabled() {
  static std::vector<Canvas*> canvases;
  return canvases;
}

struct WalkState {
  float alpha = 1;
  bool blocks = true;
  std::optional<Rect> clip;
};

// No clip means unlimited. Boxes that don't overlap give a zero-sized rectangle, not an empty
// optional, which would mean unclipped: spans 0 to 10 and 20 to 30 give x 20, width 0.
std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b) {
  if (!a) return b;
  float x0 = std::max(a->xMin(), b.xMin()), y0 = std::max(a->yMin(), b.yMin());
  float x1 = std::min(a->xMax(), b.xMax()), y1 = std::min(a->yMax(), b.yMax());
  return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

template <class T>
bool HasEnabled(const GameObject* go) {
  for (T* c : go->GetComponents<T>())
    if (c->enabled()) return true;
  return false;
}

void ApplyGroups(const GameObject* go, WalkState& s) {
  for (CanvasGroup* g : go->GetComponents<CanvasGroup>()) {
    if (!g->enabled()) continue;
    // Starts afresh from this group: under a parent at 0.5, its own 0.8 gives 0.8 here and 0.4
    // otherwise.
    if (g->ignoreParentGroups) {
      s.alpha = g->alpha;
      s.blocks = g->blocksRaycasts;
    } else {
      s.alpha *= g->alpha;
      s.blocks = s.blocks && g->blocksRaycasts;
    }
  }
}

bool Clips(const GameObject* go) { return HasEnabled<RectMask2D>(go) || HasEnabled<Mask>(go); }

void ApplyClip(const Canvas& root, const GameObject* go, WalkState& s) {
  if (!Clips(go)) return;
  if (auto* rt = dynamic_cast<RectTransform*>(go->transform())) s.clip = Intersect(s.clip, root.ScreenRectOf(rt));
}

// What the ancestors of `go` (not `go` itself) do to it.
WalkState Inherited(const Canvas& root, const GameObject* go) {
  // Gathered upwards, then applied from the top down, since ignoreParentGroups discards what came
  // before it. `go` is left out because Walk applies its groups itself; counting them twice would
  // turn an alpha of 0.5 into 0.25.
  std::vector<const GameObject*> chain;
  for (Transform* t = go->transform()->parent(); t; t = t->parent()) chain.push_back(t->gameObject());
  WalkState s;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    ApplyGroups(*it, s);
    ApplyClip(root, *it, s);
  }
  return s;
}

struct WalkOutput {
  std::vector<CanvasItem>* items = nullptr;
  std::vector<GameObject*>* objects = nullptr;
};

// `s` is passed by value, so changes made for one branch don't reach its siblings. The order of
// steps matters: groups affect the object's own graphics, but its clip is applied after they are
// listed and so limits just the children. Parents are listed before children, which puts children
// on top.
void Walk(const Canvas& root, const Canvas& self, GameObject* go, WalkState s, const WalkOutput& out) {
  if (!go->activeSelf()) return;
  // The starting canvas is exempt, or a sort root that overrides sorting would end its own walk at
  // once.
  if (go != self.gameObject()) {
    // A nested canvas that sorts on its own is drawn (and hit) as its own batch.
    for (Canvas* c : go->GetComponents<Canvas>())
      if (c->enabled() && c->overrideSorting) return;
  }
  ApplyGroups(go, s);
  bool showOwn = true;
  for (Mask* m : go->GetComponents<Mask>())
    if (m->enabled() && !m->showMaskGraphic) showOwn = false;
  if (out.objects) out.objects->push_back(go);
  if (out.items)
    for (Graphic* g : go->GetComponents<Graphic>())
      if (g->enabled()) out.items->push_back({g, s.alpha, s.blocks, showOwn, s.clip});
  ApplyClip(root, go, s);
  for (Transform* child : go->transform()->children()) Walk(root, self, child->gameObject(), s, out);
}

// Depth-first position in the loaded scenes, for ties in sorting.
std::vector<int> HierarchyPath(const Canvas* c) {
  std::vector<int> path;
  for (const Transform* t = c->transform(); t; t = t->parent()) path.push_back(t->GetSiblingIndex());
  // The scene index goes on last and the reversal puts it first, so scenes compare before sibling
  // positions. A parent's path is a prefix of its child's and sorts first: {0, 2} before {0, 2,
  // 1}.
  auto scenes = World::Get().scenes().loadedScenes();
  auto it = std::find(scenes.begin(), scenes.end(), c->gameObject()->scene());
  path.push_back(static_cast<int>(it - scenes.begin()));
  std::reverse(path.begin(), path.end());
  return path;
}

// A camera canvas whose camera is missing or inactive counts as an overlay; sizing, coordinate
// conversion and sorting all follow this one test.
bool IsOverlay(const Canvas* root) {
  return root->renderMode == RenderMode::ScreenSpaceOverlay || !root->worldCamera() ||
         !root->worldCamera()->isActiveAndEnabled();
}

}  // namespace

RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

Canvas* Canvas::rootCanvas() const {
  // Overwritten at each enabled canvas on the way up, so the topmost wins; with none above, the
  // canvas is its own root.
  Canvas* root = const_cast<Canvas*>(this);
  for (Transform* t = transform()->parent(); t; t = t->parent())
    for (Canvas* c : t->gameObject()->GetComponents<Canvas>())
      if (c->enabled()) root = c;
  return root;
}

bool Canvas::isRootCanvas() const { return rootCanvas() == this; }

bool Canvas::isSortRoot() const { return overrideSorting || isRootCanvas(); }

Camera* Canvas::worldCamera() const { return worldCamera_.get(); }
void Canvas::SetWorldCamera(Camera* camera) { worldCamera_ = camera; }

void Canvas::SetSortingLayerName(std::string_view name) { sortingLayerIndex = SortingLayers::SortIndexOf(name); }

float Canvas::effectiveScaleFactor() const {
  const Canvas* root = rootCanvas();
  if (auto* scaler = root->GetComponent<CanvasScaler>(); scaler && scaler->enabled())
    return scaler->ComputeScaleFactor({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
  // Zero or negative falls back to 1, as UpdateRootTransform divides by the result.
  return root->scaleFactor > 0 ? root->scaleFactor : 1;
}

const Camera* Canvas::eventCamera() const {
  const Canvas* root = rootCanvas();
  return IsOverlay(root) ? nullptr : root->worldCamera();
}

Vector2 Canvas::WorldToScreenPoint(Vector3 world) const {
  if (const Camera* cam = eventCamera()) {
    Vector3 s = cam->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  // Overlay world units are pixels with y up, so y is flipped: on a 1080-pixel screen, world y
  // 1000 becomes 80.
  return {world.x, static_cast<float>(Screen::height()) - world.y};
}

bool Canvas::ScreenToWorldPoint(Vector2 screen, Vector3& world) const {
  const Canvas* root = rootCanvas();
  float z = root->transform()->position().z;
  if (const Camera* cam = eventCamera()) {
    Vector3 w = cam->ScreenToWorldPoint({screen.x, screen.y, z - cam->transform()->position().z});
    world = {w.x, w.y, z};
    return true;
  }
  world = {screen.x, static_cast<float>(Screen::height()) - screen.y, z};
  return true;
}

Rect Canvas::ScreenRectOf(const RectTransform* rect) const {
  auto corners = rect->GetWorldCorners();
  // Starts inverted so the first corner sets both ends. A rotated rectangle gets its enclosing
  // upright box, which makes clips upright too.
  Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  for (const Vector3& c : corners) {
    Vector2 s = WorldToScreenPoint(c);
    lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
    hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void Canvas::CollectItems(std::vector<CanvasItem>& out) const {
  const Canvas& root = *rootCanvas();
  Walk(root, *this, gameObject(), Inherited(root, gameObject()), {&out, nullptr});
}

void Canvas::CollectObjects(std::vector<GameObject*>& out) const {
  const Canvas& root = *rootCanvas();
  Walk(root, *this, gameObject(), Inherited(root, gameObject()), {nullptr, &out});
}

void Canvas::UpdateRootTransform() {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  float scale = effectiveScaleFactor();
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  Vector3 origin{0, 0, 0};
  float unit = 1;  // world units per screen pixel
  if (const Camera* cam = eventCamera()) {
    // Fill the camera's view, planeDistance in front of it.
    Rect px = cam->pixelRect();
    if (px.width > 0 && px.height > 0) {
      w = px.width;
      h = px.height;
    }
    Vector3 bottomLeft = cam->ScreenToWorldPoint({px.xMin(), px.yMax(), planeDistance});
    Vector3 topRight = cam->ScreenToWorldPoint({px.xMax(), px.yMin(), planeDistance});
    unit = (topRight.y - bottomLeft.y) / h;
    origin = {bottomLeft.x, bottomLeft.y, bottomLeft.z};
  }
  // Size divides by the scale and localScale multiplies it back: 1920 pixels at scale 2 give a
  // width of 960 units drawn twice as large.
  rt->SetSizeDelta({w / scale, h / scale});
  Vector2 pivot = rt->pivot();
  // The origin is the bottom-left corner, so the pivot's share of the size is added: pivot 0.5 on
  // 1920 pixels at unit 1 adds 960.
  Vector3 position{origin.x + w * unit * pivot.x, origin.y + h * unit * pivot.y, origin.z};
  if (!(rt->position() == position)) rt->SetPosition(position);
  if (!(rt->rotation() == Quaternion::identity())) rt->SetRotation(Quaternion::identity());
  Vector3 parentScale = rt->parent() ? rt->parent()->lossyScale() : Vector3::one();
  float k = scale * unit;
  // Cancels the parent's scale, so a k of 2 under a parent scale of 4 gives 0.5; a parent scale of
  // zero skips the division.
  auto div = [](float a, float b) { return b != 0 ? a / b : a; };
  Vector3 local{div(k, parentScale.x), div(k, parentScale.y), 1};
  if (!(rt->localScale() == local)) rt->SetLocalScale(local);
}

void Canvas::UpdateLayout() {
  UpdateRootTransform();
  if (RectTransform* rt = rectTransform()) {
    rt->ForceUpdateRectTransforms();
    LayoutRebuilder::RebuildTree(rt);
  }
}

void Canvas::ForceUpdateCanvases() {
  // A copy, because canvases enabled or disabled during layout change the list.
  auto canvases = Enabled();
  for (Canvas* c : canvases)
    if (c->isActiveAndEnabled() && c->isRootCanvas()) c->UpdateLayout();
}

std::vector<Canvas*> Canvas::SortRootsBackToFront() {
  struct Key {
    Canvas* canvas;
    bool overlay;
    int layer;
    int order;
    std::vector<int> path;
  };
  std::vector<Key> keys;
  for (Canvas* c : Enabled()) {
    if (!c->isActiveAndEnabled() || !c->isSortRoot()) continue;
    bool overlay = IsOverlay(c->rootCanvas());
    // Overlays get layer 0 so that sortingLayerIndex plays no part between them.
    keys.push_back({c, overlay, overlay ? 0 : c->sortingLayerIndex, c->sortingOrder, HierarchyPath(c)});
  }
  std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
    if (a.overlay != b.overlay) return !a.overlay;  // overlays draw over every camera
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    return a.path < b.path;
  });
  std::vector<Canvas*> out;
  for (auto& k : keys) out.push_back(k.canvas);
  return out;
}

void Canvas::Draw(DrawTarget& target) {
  Canvas* root = rootCanvas();
  // A nested sort root takes its scale and placement from the root, so the root's layout has to be
  // current before clips are computed.
  if (root->isActiveAndEnabled()) root->UpdateLayout();
  std::vector<CanvasItem> items;
  CollectItems(items);
  CanvasRendering::DrawItems(*this, items, target);
}

void Canvas::OnEnable() {
  Enabled().push_back(this);
  CanvasRendering::EnsureHooked();
  EventSystem::Get().EnsureHooked();
}

void Canvas::OnDisable() {
  // Takes the canvas out of forced layout and the draw order.
  std::erase(Enabled(), this);
  CanvasRendering::Forget(this);
}

}  // namespace Engine
