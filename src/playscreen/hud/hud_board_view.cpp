/*
 * Forwards the board's calls to whichever HUD exists at that moment. No HUD pointer is kept here:
 * each method that needs the HUD looks it up again, so a missing one makes the call do nothing or
 * return a neutral value. Presses travel the other way, through handlers subscribed on the HUD's
 * own events.
 */
#include "playscreen/hud/hud_board_view.h"

#include <limits>
#include <utility>

#include "playscreen/hud/in_game_ui_controller.h"
#include "playscreen/powerups/powerup_ui.h"
#include "playscreen/tray/sticker_ui.h"

namespace Sticker {

// A fresh list on each call, so it doesn't follow later changes to the tray.
std::vector<TrayTile*> HudBoardView::TrayTiles() const {
  std::vector<TrayTile*> tiles;
  if (auto* hud = InGameUIController::Instance())
    for (UI::StickerUI* tile : hud->StickerUIs()) tiles.push_back(tile);
  return tiles;
}

float HudBoardView::TrayTopY() const {
  auto* hud = InGameUIController::Instance();
  // With no HUD the tray top lies at minus infinity, so every finite height counts as above it.
  return hud ? hud->GetTopBoardYPosition() : -std::numeric_limits<float>::infinity();
}

// A constant of the controller class, so it holds without a HUD too.
int HudBoardView::DragSortingOrder() const { return InGameUIController::DragSortingOrder; }

void HudBoardView::SetIconTextBoard(GameMechanicMode mode) {
  if (auto* hud = InGameUIController::Instance()) hud->SetIconTextBoard(mode);
}

void HudBoardView::SetCurrentPlacedSticker(int amount) {
  if (auto* hud = InGameUIController::Instance()) hud->SetCurrentPlacedSticker(amount);
}

void HudBoardView::SetTargetPlacedSticker(int amount) {
  if (auto* hud = InGameUIController::Instance()) hud->SetTargetPlacedSticker(amount);
}

void HudBoardView::ShowFinishedPreview() {
  if (auto* hud = InGameUIController::Instance()) {
    hud->ShowFinishedPreview();
    hud->ShowDownloadButton();
  }
}

void HudBoardView::UpdateSortingLayer(bool isNestedBookActive) {
  if (auto* hud = InGameUIController::Instance()) hud->UpdateSortingLayer(isNestedBookActive);
}

// Without a HUD the handler is dropped, not kept for later, so subscribe once the HUD exists. The
// same goes for the two power-up handlers below, which also need their button to exist.
void HudBoardView::OnHomeClicked(const Engine::Object* owner, std::function<void()> fn) {
  if (auto* hud = InGameUIController::Instance()) hud->onButtonHomeClicked.Subscribe(owner, std::move(fn));
}

void HudBoardView::OnHintClicked(const Engine::Object* owner, std::function<void()> fn) {
  if (auto* hud = InGameUIController::Instance())
    if (UI::PowerupUI* hint = hud->PowerUpHint()) hint->onPowerupClicked.Subscribe(owner, std::move(fn));
}

void HudBoardView::OnCompassClicked(const Engine::Object* owner, std::function<void()> fn) {
  if (auto* hud = InGameUIController::Instance())
    if (UI::PowerupUI* compass = hud->PowerUpCompass()) compass->onPowerupClicked.Subscribe(owner, std::move(fn));
}

void HudBoardView::PlayHintPrompt() {
  if (auto* hud = InGameUIController::Instance())
    if (UI::PowerupUI* hint = hud->PowerUpHint()) hint->PlayAnimation();
}

void HudBoardView::StopHintPrompt() {
  if (auto* hud = InGameUIController::Instance())
    if (UI::PowerupUI* hint = hud->PowerUpHint()) hint->StopAnimation();
}

void HudBoardView::ForceDisablePowerups() {
  if (auto* hud = InGameUIController::Instance()) {
    hud->ForceDisablePowerUpHint();
    hud->ForceDisablePowerUpCompass();
  }
}

}  // namespace Sticker
