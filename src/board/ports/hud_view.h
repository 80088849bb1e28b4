#pragma once
#include <functional>
#include <vector>

#include "board/model/game_mechanic_mode.h"

namespace Engine {
class Object;
}

namespace Sticker {

class TrayTile;

// The play screen's HUD as the board drives it: the tray, the counter, the home button and
// the hint and compass buttons. Nothing is drawn when no HUD is there.
class HudView {
 public:
  // The tray's tiles, left to right.
  virtual std::vector<TrayTile*> TrayTiles() const = 0;
  // The tray's top edge in world units: a slot not above it lies behind the tray.
  virtual float TrayTopY() const = 0;
  // The drawing order of a dragged sticker: over the tray, under the HUD's fly-ins.
  virtual int DragSortingOrder() const = 0;

  virtual void SetIconTextBoard(GameMechanicMode mode) = 0;
  virtual void SetCurrentPlacedSticker(int amount) = 0;
  virtual void SetTargetPlacedSticker(int amount) = 0;
  // A finished picture viewed again: shown without the tray and the powerup buttons.
  virtual void ShowFinishedPreview() = 0;
  virtual void UpdateSortingLayer(bool isNestedBookActive) = 0;

  // Each listener lives as long as its owner.
  virtual void OnHomeClicked(const Engine::Object* owner, std::function<void()> fn) = 0;
  virtual void OnHintClicked(const Engine::Object* owner, std::function<void()> fn) = 0;
  virtual void OnCompassClicked(const Engine::Object* owner, std::function<void()> fn) = 0;
  // The hint button's wobble that reminds an idle player of it.
  virtual void PlayHintPrompt() = 0;
  virtual void StopHintPrompt() = 0;
  // Win or loss: both powerup buttons stay off.
  virtual void ForceDisablePowerups() = 0;

 protected:
  ~HudView() = default;
};

}  // namespace Sticker
