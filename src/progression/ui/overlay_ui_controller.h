#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/scene_singleton.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/canvas.h"

namespace Engine {
class CanvasGroup;
class Image;
class Transform;
}  // namespace Engine

namespace Sticker::UI {

// The scene's shared dimming layer that popups put behind themselves. Popups share it by
// counting: each Show adds a user, each Hide takes one away, and the overlay goes away (and
// returns to its recorded settings) when the last user leaves. A popup that may be closed
// twice (a double tap) should hold its use through an OverlayUse, which gives it back once.
// A popup opened over another one takes the overlay's settings for as long as it is open
// (TakeSettings), so the overlay dims under whichever popup is on top.
class OverlayUIController : public Engine::SceneSingleton<OverlayUIController> {
 public:
  static constexpr float ShowFadeDuration = 0.25f;

  // Where the overlay is drawn and the opacity asked for, as ChangeSettings sets them.
  struct Settings {
    Engine::RenderMode renderMode = Engine::RenderMode::ScreenSpaceOverlay;
    int sortOrder = 0;
    float overlayOpacity = 0;
  };

  // Builds a full-screen overlay of `color` at `opacity` on its own screen-space canvas at
  // `sortOrder`, under `parent` (null for a root object), and returns its controller.
  static OverlayUIController* Create(Engine::Transform* parent, int sortOrder, float opacity,
                                     Engine::Color color = Engine::Color::black());

  // Takes the overlay's parts, puts `opacity` on the dimming image and records the settings
  // that ResetSettings returns to. The group is turned off until someone shows it.
  void Bind(Engine::Canvas* canvas, Engine::CanvasGroup* canvasGroup, Engine::Image* imageOverlay, float opacity);

  // One more user; the overlay turns on and fades in over ShowFadeDuration of real time,
  // then onComplete runs. A Show while an earlier fade is under way restarts the fade, and
  // every waiting onComplete runs when it ends; they are dropped if the last user leaves first.
  void Show(std::function<void()> onComplete = {});
  // One more user; the overlay is on at full strength at once.
  void ShowImmediately();
  // One user less (never below 0); the last one out turns the overlay off and resets it.
  void Hide();

  // For camera space the canvas goes in front of the main camera, one unit away.
  void ChangeSettings(Engine::RenderMode renderMode, int sortOrder, float overlayOpacity);
  void SetSortOrder(int value);
  // Puts `settings` on the overlay until the returned token is given back; then the settings
  // in place before come back, unless a later taker still holds its own, which then falls
  // back to them in turn. The last user leaving drops every token (the overlay resets).
  int TakeSettings(const Settings& settings);
  void GiveBackSettings(int token);
  Settings CurrentSettings() const;
  // Back to the recorded render mode, sort order and opacity (the image's too).
  void ResetSettings();
  // Sets the opacity value and puts it on the dimming image.
  void ChangeOpacity(float opacity);
  // Whether the overlay swallows touches meant for what lies beneath it.
  void SetBlockRaycast(bool blockRaycast);

  bool IsActive() const { return countUsed_ > 0; }
  int32_t countUsed() const { return countUsed_; }
  int InitialSortOrder() const { return initialSortOrder_; }
  Engine::RenderMode InitialRenderMode() const { return initialRenderMode_; }

  // The opacity popups ask for. Setting it directly leaves the image as it is; it is what
  // ChangeOpacity and ResetSettings put on the image.
  float overlayOpacity = 0;

  Engine::Canvas* canvas() const;
  Engine::CanvasGroup* canvasGroup() const;
  Engine::Image* imageOverlay() const;

 private:
  void SetGroupActive(bool active);
  void RunWaitingCompletions();
  void Apply(const Settings& settings);

  // The settings each taker found in place, in the order they were taken.
  struct Taken {
    int token = 0;
    Settings before;
  };

  Engine::Weak<Engine::Canvas> canvas_;
  Engine::Weak<Engine::CanvasGroup> canvasGroup_;
  Engine::Weak<Engine::Image> imageOverlay_;
  int32_t countUsed_ = 0;
  Engine::RenderMode initialRenderMode_ = Engine::RenderMode::ScreenSpaceOverlay;
  int initialSortOrder_ = 0;
  float initialOverlayOpacity_ = 0;
  Engine::TweenHandle fade_;
  std::vector<std::function<void()>> waitingCompletions_;
  std::vector<Taken> taken_;
  int nextToken_ = 1;
};

}  // namespace Sticker::UI
