#pragma once
#include <functional>
#include <optional>

#include "engine/tween/tween_sequence.h"

namespace Engine {
class Button;
}

namespace Sticker {

class InGameUIController;

// How far the slides move the bars, in canvas units.
struct HudSlideDistances {
  float top = 0, bottom = 0, extra = 0;
};

// The slide of the HUD's bars out of the way after a win and back after a revive: the top
// bar (with the hearts and the welcome-gift button under it) up, the bottom bar and the tray
// down, on real time. The way back returns everything by the distances of the last hide.
class HudSlides {
 public:
  explicit HudSlides(InGameUIController& hud) : hud_(hud) {}

  HudSlideDistances Distances() const;
  void Hide(float duration);
  void Show(float duration, std::function<void()> onStart, std::function<void()> onComplete);
  bool IsHiding() const { return isHiding_; }
  void SetButtonWelcomeGift(Engine::Button* button) { buttonWelcomeGift_ = button; }
  // The HUD is going away: no slide may run on.
  void Stop();

 private:
  bool IsWelcomeGiftVisible() const;

  InGameUIController& hud_;
  Engine::TweenSequence showSequence_, hideSequence_;
  Engine::Button* buttonWelcomeGift_ = nullptr;
  bool healthPointsSlid_ = false;
  // The distances of the last hide, so the slide back returns everything where it was.
  std::optional<HudSlideDistances> lastSlide_;
  bool isHiding_ = false;
};

}  // namespace Sticker
