#pragma once
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/ui/event_handlers.h"

namespace Engine {
class Transform;
}

namespace Sticker {

// The invisible, full-screen touch surface behind the HUD. Presses, drags and releases that
// reach it (none that land on a HUD widget or a tray tile, which lie above it) are handed on
// with their screen position (pixels, origin top-left) to the board camera; so is the mouse
// wheel, the desktop's only way to zoom.
class CameraTriggerUI : public Engine::Component,
                        public Engine::IPointerDownHandler,
                        public Engine::IInitializePotentialDragHandler,
                        public Engine::IDragHandler,
                        public Engine::IPointerUpHandler,
                        public Engine::IScrollHandler {
 public:
  // The object layer the surface is on, so "is the pointer over the HUD?" can leave it out:
  // IsPointerOverUI(px, ~(1 << CameraTriggerUI::Layer())). Named on first use.
  static constexpr const char* LayerName = "CameraTrigger";
  static constexpr int DefaultLayer = 9;
  static int Layer();

  // Builds the surface as the first (lowest) child of `canvasParent`, stretched over it.
  static CameraTriggerUI* Create(Engine::Transform* canvasParent);

  Engine::Event<Engine::Vector2> OnClicked, OnDragged, OnReleased;
  // Wheel notches; positive is away from the user.
  Engine::Event<float> OnScrolled;

  void OnClickEventTrigger(const Engine::PointerEventData& data);
  void OnDragEventTrigger(const Engine::PointerEventData& data);
  void OnReleasedEventTrigger(const Engine::PointerEventData& data);

  void OnPointerDown(Engine::PointerEventData& data) override;
  // The camera measures its own pan threshold from the press, so every movement is passed on.
  void OnInitializePotentialDrag(Engine::PointerEventData& data) override;
  void OnDrag(Engine::PointerEventData& data) override;
  void OnPointerUp(Engine::PointerEventData& data) override;
  void OnScroll(Engine::PointerEventData& data, float wheelDelta) override;

 protected:
  void Start() override;
  void OnDestroy() override;
};

}  // namespace Sticker
