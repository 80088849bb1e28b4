/*
 * Pairs each use taken from the shared overlay with a single return, remembering the overlay and
 * an optional settings token. The Show variants refuse a second use, and the ones with settings
 * take the token before going through the plain variant. Hide, the destructor and move assignment
 * share one release path.
 */
#include "progression/ui/overlay_use.h"

#include <utility>

#include "progression/ui/overlay_ui_controller.h"

namespace Sticker::UI {

// The source is left empty, so its destructor gives nothing back.
OverlayUse::OverlayUse(OverlayUse&& other) noexcept
    : overlay_(std::exchange(other.overlay_, {})), settingsToken_(std::exchange(other.settingsToken_, 0)) {}

OverlayUse& OverlayUse::operator=(OverlayUse&& other) noexcept {
  if (this != &other) {
    // The use held so far is returned before its overlay and token are overwritten.
    Hide();
    overlay_ = std::exchange(other.overlay_, {});
    settingsToken_ = std::exchange(other.settingsToken_, 0);
  }
  return *this;
}

bool OverlayUse::IsHeld() const { return static_cast<bool>(overlay_); }

bool OverlayUse::Show(std::function<void()> onComplete) {
  OverlayUIController* overlay = OverlayUIController::Instance();
  if (IsHeld() || !overlay) return false;
  // Recorded before the call because onComplete can run inside it, and may call Hide on this
  // object.
  overlay_ = overlay;
  overlay->Show(std::move(onComplete));
  return true;
}

bool OverlayUse::ShowImmediately() {
  OverlayUIController* overlay = OverlayUIController::Instance();
  if (IsHeld() || !overlay) return false;
  overlay_ = overlay;
  overlay->ShowImmediately();
  return true;
}

bool OverlayUse::Show(const OverlayUIController::Settings& settings, std::function<void()> onComplete) {
  OverlayUIController* overlay = OverlayUIController::Instance();
  if (IsHeld() || !overlay) return false;
  // Checked above first, so a refused call never takes a token it would not return.
  settingsToken_ = overlay->TakeSettings(settings);
  return Show(std::move(onComplete));
}

bool OverlayUse::ShowImmediately(const OverlayUIController::Settings& settings) {
  OverlayUIController* overlay = OverlayUIController::Instance();
  if (IsHeld() || !overlay) return false;
  settingsToken_ = overlay->TakeSettings(settings);
  return ShowImmediately();
}

bool OverlayUse::Hide() {
  OverlayUIController* overlay = overlay_.get();
  // Both members are cleared before the controller is called, so a repeated Hide finds nothing to
  // return.
  overlay_.reset();
  const int token = std::exchange(settingsToken_, 0);
  if (!overlay) return false;
  if (token) overlay->GiveBackSettings(token);
  overlay->Hide();
  return true;
}

}  // namespace Sticker::UI
