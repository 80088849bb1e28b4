#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace Engine {

class Camera;
class GameObject;
class DrawTarget;
class Graphic;
class RectTransform;

enum class RenderMode {
  // Drawn over everything, in screen pixels; ordered among overlays by sortingOrder.
  ScreenSpaceOverlay,
  // Placed in front of a camera, drawn in that camera's pass among its sprites by sorting
  // layer and order. Without a camera it behaves as an overlay.
  ScreenSpaceCamera,
};

// One graphic in a canvas's draw list, with what its ancestors do to it.
struct CanvasItem {
  Graphic* graphic = nullptr;
  float alpha = 1;             // every canvas group above, multiplied
  bool blocksRaycasts = true;  // no canvas group above turned it off
  bool visible = true;         // false for a mask's own graphic when it is hidden
  std::optional<Rect> clip;    // screen pixels: the masks above, intersected
};

// The root of a UI tree. A root canvas sizes its rectangle to the screen (divided by the
// scale factor) and maps its world space to screen pixels; nested canvases draw with their
// parent unless they override sorting. Everything below is laid out before it is drawn or hit.
class Canvas : public Component {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  float planeDistance = 100;
  int sortingOrder = 0;
  int sortingLayerIndex = 0;
  // A nested canvas with this set draws (and takes hits) by its own sorting, not its parent's.
  bool overrideSorting = false;
  // Used when there is no CanvasScaler on the root canvas.
  float scaleFactor = 1;
  // Sprite pixels per canvas unit at scale 1 is sprite.pixelsPerUnit / this.
  float referencePixelsPerUnit = 100;

  Camera* worldCamera() const;
  void SetWorldCamera(Camera* camera);
  void SetSortingLayerName(std::string_view name);

  RectTransform* rectTransform() const;
  bool isRootCanvas() const;
  Canvas* rootCanvas() const;
  // Draws as its own batch: a root canvas or a nested one that overrides sorting.
  bool isSortRoot() const;
  // The scale this canvas's units have on screen: the scaler's, or scaleFactor.
  float effectiveScaleFactor() const;
  // The camera pointer positions go through; null for overlays.
  const Camera* eventCamera() const;

  // Screen pixels have their origin at the top-left, y down.
  Vector2 WorldToScreenPoint(Vector3 world) const;
  // The point on this canvas's plane under a screen pixel; false if there is none.
  bool ScreenToWorldPoint(Vector2 screen, Vector3& world) const;
  // The screen-pixel box around a rectangle of this canvas.
  Rect ScreenRectOf(const RectTransform* rect) const;

  // The graphics this sort root draws, back to front.
  void CollectItems(std::vector<CanvasItem>& out) const;
  // The active objects this sort root draws, in drawing order.
  void CollectObjects(std::vector<GameObject*>& out) const;
  // Lays out and draws this sort root (and the nested canvases that sort with it).
  void Draw(DrawTarget& target);

  // Sizes every root canvas to the screen and runs the layout of everything below, so
  // that rectangles, positions and screen rects read right.
  static void ForceUpdateCanvases();
  // Active sort roots, the one drawn first (bottom) first.
  static std::vector<Canvas*> SortRootsBackToFront();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void UpdateRootTransform();
  // Root canvases: sizes the rectangle to the screen and lays out everything below.
  void UpdateLayout();
  Weak<Camera> worldCamera_;
};

}  // namespace Engine
