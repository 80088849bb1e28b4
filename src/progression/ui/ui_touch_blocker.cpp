/*
 * Turns pointer events into a hold on the current TouchLock, with this object as the owner. Enter
 * and down both take it; up and exit release it a frame later, while disabling or destroying the
 * widget releases at once.
 */
#include "progression/ui/ui_touch_blocker.h"

#include "engine/core/sequence.h"
#include "progression/ui/touch_lock.h"

namespace Sticker::UI {

void UITouchBlocker::OnPointerEnter(Engine::PointerEventData&) { Hold(); }

void UITouchBlocker::OnPointerDown(Engine::PointerEventData&) { Hold(); }

void UITouchBlocker::OnPointerUp(Engine::PointerEventData&) { ReleaseNextFrame(); }

void UITouchBlocker::OnPointerExit(Engine::PointerEventData&) { ReleaseNextFrame(); }

void UITouchBlocker::OnDisable() { Release(); }

void UITouchBlocker::OnDestroy() { Release(); }

void UITouchBlocker::Hold() {
  TouchLock* lock = TouchLock::Current();
  if (!lock || !lock->Hold(this)) return;
  // Entering and then pressing moves the count from 1 to 2, so a release still waiting with 1 does
  // nothing.
  ++pressGeneration_;
  isHolding_ = true;
}

void UITouchBlocker::ReleaseNextFrame() {
  if (!isHolding_) return;
  Engine::StartSequence(this, ReleaseAfterAFrame(pressGeneration_));
}

Engine::Routine UITouchBlocker::ReleaseAfterAFrame(int generation) {
  co_await Engine::NextFrame{};
  if (generation == pressGeneration_) Release();
}

void UITouchBlocker::Release() {
  // Up and exit may each queue a release for the same press; the second ends here.
  if (!isHolding_) return;
  isHolding_ = false;
  if (TouchLock* lock = TouchLock::Current()) lock->Release(this);
}

}  // namespace Sticker::UI
