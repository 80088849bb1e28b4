#pragma once
#include "engine/core/component.h"
#include "engine/core/sequence.h"
#include "engine/ui/event_handlers.h"

namespace Sticker::UI {

// Put on a HUD widget: a touch that starts on it does not also tap the board behind it.
// While the finger is on the widget this blocker holds the level's board taps off; it lets go one frame after the finger lifts or leaves, so the lift itself is not
// taken as a tap. It holds its own lock, so letting go never frees taps another feature
// still holds off. After the level is won it does nothing.
class UITouchBlocker : public Engine::Component,
                       public Engine::IPointerEnterHandler,
                       public Engine::IPointerDownHandler,
                       public Engine::IPointerUpHandler,
                       public Engine::IPointerExitHandler {
 public:
  void OnPointerEnter(Engine::PointerEventData& data) override;
  void OnPointerDown(Engine::PointerEventData& data) override;
  void OnPointerUp(Engine::PointerEventData& data) override;
  void OnPointerExit(Engine::PointerEventData& data) override;
  bool IsHolding() const { return isHolding_; }

 protected:
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Hold();
  void ReleaseNextFrame();
  Engine::Routine ReleaseAfterAFrame(int generation);
  void Release();

  bool isHolding_ = false;
  // A press that comes back before the delayed release runs keeps the lock.
  int pressGeneration_ = 0;
};

}  // namespace Sticker::UI
