#pragma once
#include <functional>

#include "engine/core/object.h"
#include "progression/ui/overlay_ui_controller.h"

namespace Sticker::UI {

// One popup's share of the scene's overlay. It holds at most one use and gives it back
// at most once, so a close button tapped twice, or a popup closed and then destroyed, can
// never take the overlay away from another popup still showing. Dropping it gives the use
// back. Does nothing when the scene has no overlay.
class OverlayUse {
 public:
  OverlayUse() = default;
  ~OverlayUse() { Hide(); }
  OverlayUse(const OverlayUse&) = delete;
  OverlayUse& operator=(const OverlayUse&) = delete;
  OverlayUse(OverlayUse&& other) noexcept;
  OverlayUse& operator=(OverlayUse&& other) noexcept;

  // Takes a use with the overlay's fade-in; false (and onComplete does not run) when one is
  // already held or there is no overlay.
  bool Show(std::function<void()> onComplete = {});
  bool ShowImmediately();
  // The same, drawing the overlay with `settings` while this use is held (the popup on top
  // says where the dimming goes); giving the use back brings the earlier settings back.
  bool Show(const OverlayUIController::Settings& settings, std::function<void()> onComplete = {});
  bool ShowImmediately(const OverlayUIController::Settings& settings);
  // Gives the use back; false when none was held.
  bool Hide();
  bool IsHeld() const;

 private:
  Engine::Weak<OverlayUIController> overlay_;
  int settingsToken_ = 0;
};

}  // namespace Sticker::UI
