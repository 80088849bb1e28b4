/*
 * Looks up the scene's ad break controller on each call instead of keeping a pointer, and answers
 * false when there is none.
 */
#include "rewards/ad_break/ad_break_window.h"

#include "rewards/ad_break/ad_break_ui_controller.h"

namespace Sticker {

bool AdBreakWindow::IsShowingInGameUI() const { return IsShowingAdBreak(); }

bool AdBreakWindow::IsShowingAdBreak() const {
  const UI::AdBreakUIController* adBreak = UI::AdBreakUIController::Instance();
  return adBreak && adBreak->IsShowing();
}

}  // namespace Sticker
