/*
 * Pointer events take and drop a lock on the level's sticker input, and a press counter tells a
 * delayed release whether it is out of date. Disabling or destroying the widget skips the delay
 * and releases at once.
 */
#include "playscreen/hud/ui_touch_blocker.h"

#include "board/game_controller.h"
#include "engine/core/sequence.h"

namespace Sticker::UI {

void UITouchBlocker::OnPointerEnter(Engine::PointerEventData&) { Hold(); }

void UITouchBlocker::OnPointerDown(Engine::PointerEventData&) { Hold(); }

void UITouchBlocker::OnPointerUp(Engine::PointerEventData&) { ReleaseNextFrame(); }

void UITouchBlocker::OnPointerExit(Engine::PointerEventData&) { ReleaseNextFrame(); }

void UITouchBlocker::OnDisable() { Release(); }

void UITouchBlocker::OnDestroy() { Release(); }

void UITouchBlocker::Hold() {
  GameController* level = GameController::Instance();
  if (!level || level->HasSimulationCompleted()) return;
  // If a press at generation 4 is lifted and a new one makes it 5 within the frame, the release
  // carrying 4 does nothing.
  ++pressGeneration_;
  level->LockTouchStickerInput(this);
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

// Lifting and leaving can both schedule a release; the flag lets only the first one unlock.
void UITouchBlocker::Release() {
  if (!isHolding_) return;
  isHolding_ = false;
  if (GameController* level = GameController::Instance()) level->UnlockTouchStickerInput(this);
}

}  // namespace Sticker::UI
