#pragma once
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace Engine {

class Camera;

// One pointer's press as the event system tracks it, handed to every handler it reaches.
// Positions are screen pixels, origin top-left, y down.
class PointerEventData {
 public:
  int pointerId = 0;
  Vector2 position;
  // Movement since the last event for this pointer.
  Vector2 delta;
  Vector2 pressPosition;
  // Beyond the drag threshold: a drag is under way and the press will not click.
  bool dragging = false;
  bool eligibleForClick = false;
  // A handler may clear this at OnInitializePotentialDrag to start dragging on the first
  // movement (a slider follows the finger at once).
  bool useDragThreshold = true;
  // The camera of the canvas under the pointer at the press (null for overlays).
  const Camera* pressEventCamera = nullptr;
  const Camera* enterEventCamera = nullptr;

  // The handler that took the press, the object first hit by it, the drag handler, and
  // what the pointer is over now. Null once destroyed.
  GameObject* pointerPress() const { return pointerPress_.get(); }
  GameObject* rawPointerPress() const { return rawPointerPress_.get(); }
  GameObject* pointerDrag() const { return pointerDrag_.get(); }
  GameObject* pointerEnter() const { return pointerEnter_.get(); }
  GameObject* pointerCurrentRaycast() const { return current_.get(); }
  const Camera* camera() const { return pressEventCamera ? pressEventCamera : enterEventCamera; }

 private:
  friend class EventSystem;
  Weak<GameObject> pointerPress_;
  Weak<GameObject> rawPointerPress_;
  Weak<GameObject> pointerDrag_;
  Weak<GameObject> pointerEnter_;
  Weak<GameObject> current_;
  std::vector<Weak<GameObject>> hovered_;  // the entered object and its ancestors, deepest first
};

}  // namespace Engine
