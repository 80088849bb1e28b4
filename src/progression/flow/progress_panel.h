#pragma once
#include <string>

#include "engine/core/animation_curve.h"
#include "engine/core/sequence.h"
#include "engine/tween/tween_handle.h"

namespace Engine {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace Engine

namespace Sticker {

// The progress panel of the loading screens: a blinking "Loading..." caption, the bar and
// its percentage. Its fades and fills run on real time, so they play while the game is paused.
class ProgressPanel {
 public:
  static constexpr float FadeDuration = 0.75f;
  static constexpr float CaptionBlinkDuration = 0.75f;

  // Builds the panel, hidden, under `parent`.
  void Build(Engine::RectTransform* parent);
  // Fades in from nothing, the caption blinking for as long as the panel shows.
  void Show();
  void HideNow();
  // Fades out and then goes; nothing when the panel is not shown.
  void FadeOut();
  // Stops the fades and the blink (the panel is going).
  void Stop();

  // Fills the bar along progressCurve over `seconds` of real time.
  Engine::Routine FillByCurve(float seconds);
  // Fills the rest of the bar at one whole bar per second of game time.
  Engine::Routine FillToEnd();

  bool IsShown() const;
  float progress() const { return progress_; }
  const std::string& progressText() const;
  Engine::CanvasGroup* group() const { return group_; }
  Engine::Text* caption() const { return caption_; }

  // Bar value over the share of the loading time gone (0 to 1).
  Engine::AnimationCurve progressCurve{{0, 0, 0, 1.6f}, {1, 1, 0.4f, 0}};

  // "NN%": the bar value times 100, rounded up.
  static std::string ProgressText(float value);

 private:
  void SetProgress(float value);

  Engine::CanvasGroup* group_ = nullptr;
  Engine::Text* caption_ = nullptr;
  Engine::RectTransform* fill_ = nullptr;
  Engine::Text* percentage_ = nullptr;
  float progress_ = 0;
  Engine::TweenHandle fade_;
  Engine::TweenHandle captionBlink_;
};

}  // namespace Sticker
