#pragma once
#include "board/ports/hud_view.h"

namespace Sticker {

// The board's view of the game screen's HUD (the scene's InGameUIController); with no HUD
// in the scene it shows nothing and has no tiles.
class HudBoardView final : public HudView {
 public:
  std::vector<TrayTile*> TrayTiles() const override;
  float TrayTopY() const override;
  int DragSortingOrder() const override;
  void SetIconTextBoard(GameMechanicMode mode) override;
  void SetCurrentPlacedSticker(int amount) override;
  void SetTargetPlacedSticker(int amount) override;
  void ShowFinishedPreview() override;
  void UpdateSortingLayer(bool isNestedBookActive) override;
  void OnHomeClicked(const Engine::Object* owner, std::function<void()> fn) override;
  void OnHintClicked(const Engine::Object* owner, std::function<void()> fn) override;
  void OnCompassClicked(const Engine::Object* owner, std::function<void()> fn) override;
  void PlayHintPrompt() override;
  void StopHintPrompt() override;
  void ForceDisablePowerups() override;
};

}  // namespace Sticker
