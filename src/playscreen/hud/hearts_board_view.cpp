/*
 * Passes the level's life calls on to the hearts of the current HUD, looked up afresh on each
 * call, and reports the final loss to the game controller. Without a HUD or its hearts the calls
 * do nothing and the count is 0.
 */
#include "playscreen/hud/hearts_board_view.h"

#include "board/game_controller.h"
#include "playscreen/hud/health_point_ui.h"
#include "playscreen/hud/in_game_ui_controller.h"

namespace Sticker {

namespace {

UI::HealthPointUI* Hearts() {
  auto* hud = InGameUIController::Instance();
  return hud ? hud->HealthPointUI() : nullptr;
}

}  // namespace

void HeartsBoardView::Reset(bool shown) {
  auto* hud = InGameUIController::Instance();
  UI::HealthPointUI* hearts = Hearts();
  if (!hud || !hearts) return;
  hearts->Reset();
  // The controller is looked up only when this runs, after the last shake, so it may be gone by
  // then.
  hearts->onEmptied = [] {
    if (auto* controller = GameController::Instance()) controller->OnLose();
  };
  if (shown)
    hud->ShowHealthPointUI();
  else
    hud->HideHealthPointUI();
}

int HeartsBoardView::Count() const {
  UI::HealthPointUI* hearts = Hearts();
  return hearts ? hearts->HealthPoint() : 0;
}

void HeartsBoardView::LoseLife() {
  if (UI::HealthPointUI* hearts = Hearts()) hearts->DecreaseHealthPoint();
}

void HeartsBoardView::RestoreLife() {
  if (UI::HealthPointUI* hearts = Hearts()) hearts->IncreaseHealthPoint();
}

}  // namespace Sticker
