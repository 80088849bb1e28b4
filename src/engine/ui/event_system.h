#pragma once
#include <map>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/module_hook.h"
#include "engine/ui/pointer_event_data.h"

namespace Engine {

class Camera;
class Canvas;
class GameObject;
class Graphic;

struct UIRaycastHit {
  GameObject* gameObject = nullptr;
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;  // the sort root it was drawn in
  const Camera* camera = nullptr;
};

// Where a named UI object is on screen.
struct UIObjectLocation {
  GameObject* object = nullptr;
  Rect screenRect;
  Vector2 screenCenter;
  explicit operator bool() const { return object != nullptr; }
};

// Turns the input pointer stream into UI events, once per frame at the input phase: press,
// release, click, enter, exit and drags, sent to the widgets under each pointer.
// One per process; tests call Reset().
class EventSystem {
 public:
  static EventSystem& Get();
  // Forgets every pointer and restores the defaults.
  static void Reset();

  // How far (in pixels) a pointer may move before a press becomes a drag and stops being
  // a click.
  float pixelDragThreshold = 10;

  // Runs the frame's events; the input phase calls it.
  void Process();
  // Hooks Process into the current world (canvases do this when they turn on).
  void EnsureHooked();

  // Everything under a screen point that takes hits, the topmost first.
  std::vector<UIRaycastHit> Raycast(Vector2 screenPx);
  std::vector<GameObject*> RaycastAll(Vector2 screenPx);
  // Whether the point is over a widget on one of the layers in the mask.
  bool IsPointerOverUI(Vector2 screenPx, int layerMask = ~0);
  // The active object with this name drawn on top of all others by that name, if any.
  UIObjectLocation FindTopmostByName(std::string_view name);

  // The press a pointer is making, or null.
  const PointerEventData* GetPointer(int pointerId) const;

 private:
  EventSystem() = default;
  void Press(PointerEventData& d, GameObject* hit, const Camera* camera);
  void Drag(PointerEventData& d);
  void Release(PointerEventData& d, GameObject* hit, bool canceled);
  void EnterExit(PointerEventData& d, GameObject* target);
  UIRaycastHit Top(Vector2 screenPx);

  std::map<int, PointerEventData> pointers_;
  PointerEventData hover_;
  ModuleHook hook_;
};

}  // namespace Engine
