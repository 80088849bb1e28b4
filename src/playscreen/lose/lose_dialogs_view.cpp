/*
 * Opens the revive and retry dialogs on request and brings the HUD back afterwards. Each dialog is
 * built on first use and found again through a weak pointer, while BringHudBack hands its
 * callbacks to the HUD's slide or runs them itself when nothing has to slide.
 */
#include "playscreen/lose/lose_dialogs_view.h"

#include <utility>

#include "engine/core/object.h"
#include "playscreen/hud/in_game_ui_controller.h"
#include "playscreen/lose/second_chance_dialog.h"

namespace Sticker {

namespace {

constexpr float kHudBackDuration = 0.5f;

// Made once per game screen: a reloaded screen drops the old one with the scene.
UI::SecondChanceDialog* Dialog(const UI::SecondChanceDialog::Look& look, Engine::Weak<UI::SecondChanceDialog>& kept) {
  if (UI::SecondChanceDialog* dialog = kept.get()) return dialog;
  UI::SecondChanceDialog* dialog = UI::SecondChanceDialog::Create(look);
  kept = Engine::Weak<UI::SecondChanceDialog>(dialog);
  return dialog;
}

// These outlive a scene, so they are weak: a destroyed dialog reads as null and the next request
// builds a new one.
Engine::Weak<UI::SecondChanceDialog> revive, retry;

}  // namespace

void LoseDialogsView::ShowRevive(std::function<void()> onAccept, std::function<void()> onDecline) {
  Dialog(UI::SecondChanceDialog::Revive, revive)->Show(std::move(onAccept), std::move(onDecline));
}

void LoseDialogsView::ShowRetry(std::function<void()> onAccept, std::function<void()> onDecline) {
  Dialog(UI::SecondChanceDialog::Retry, retry)->Show(std::move(onAccept), std::move(onDecline));
}

void LoseDialogsView::BringHudBack(std::function<void()> onStart, std::function<void()> onComplete) {
  auto* hud = InGameUIController::Instance();
  if (!hud) {
    if (onStart) onStart();
    if (onComplete) onComplete();
    return;
  }
  // Lifted before the slide check, so the powerup buttons are released even if the bars never
  // left.
  hud->RevokeForceDisablePowerUpHint();
  hud->RevokeForceDisablePowerUpCompass();
  if (hud->IsAllInGameUIHiding()) {
    hud->ShowInGameUIAnimationAfterHiding(kHudBackDuration, std::move(onStart), std::move(onComplete));
    return;
  }
  // With the bars in place there is no slide to wait for, so both callbacks run inside this call.
  if (onStart) onStart();
  if (onComplete) onComplete();
}

}  // namespace Sticker
