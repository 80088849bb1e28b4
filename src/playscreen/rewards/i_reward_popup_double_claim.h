#pragma once

namespace Sticker::UI {

// The side that offers a reward in the reward popup and pays for its doubling. For each
// showing exactly one of OnDoubleClaimed / OnClaimed is called, once, when the popup has closed.
class IRewardPopupDoubleClaim {
 public:
  virtual ~IRewardPopupDoubleClaim() = default;
  // The double button was pressed: ask for the doubling ad and, only once it has been
  // watched, call RewardPopupController::OnCompleteShowRewardedAd().
  virtual void ButtonDouble_OnClick() = 0;
  // Closed after a watched doubling ad; the popup has already granted the reward once more.
  virtual void OnDoubleClaimed() {}
  // Closed without a double (claim or no thanks); nothing more was granted.
  virtual void OnClaimed() {}
};

}  // namespace Sticker::UI
