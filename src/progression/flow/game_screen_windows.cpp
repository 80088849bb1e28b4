/*
 * Looks up the popup and the ad panel afresh on each call, so a window the scene does not hold
 * counts as closed.
 */
#include "progression/flow/game_screen_windows.h"

#include "playscreen/rewards/free_prize_popup_ui_controller.h"
#include "rewards/ad_break/ad_break_ui_controller.h"

namespace Sticker {

bool GameScreenWindows::IsShowingInGameUI() const {
  const UI::FreePrizePopupUIController* freePrize = UI::FreePrizePopupUIController::Instance();
  // An ad break counts as in-game UI too, so this is true whenever IsShowingAdBreak is.
  return IsShowingAdBreak() || (freePrize && freePrize->IsShowing());
}

bool GameScreenWindows::IsShowingAdBreak() const {
  const UI::AdBreakUIController* adBreak = UI::AdBreakUIController::Instance();
  return adBreak && adBreak->IsShowing();
}

}  // namespace Sticker
