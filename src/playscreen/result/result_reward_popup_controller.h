#pragma once
#include <memory>

#include "playscreen/rewards/i_reward_popup_double_claim.h"

namespace Sticker {

// The result screen's side of the reward popup's double offer: pays for the doubling with a
// rewarded ad on the popup's placement + "_multiplier". The double counts only once that ad
// has been watched; an ad that fails or is closed early leaves the reward as it was.
class ResultRewardPopupController : public UI::IRewardPopupDoubleClaim {
 public:
  ~ResultRewardPopupController() override;

  void ButtonDouble_OnClick() override;
  void OnDoubleClaimed() override { isDoubled_ = true; }

  // The popup closed after a watched doubling ad.
  bool IsDoubled() const { return isDoubled_; }
  int DoubleAdsWatched() const { return doubleAdsWatched_; }

 private:
  bool isDoubled_ = false;
  int doubleAdsWatched_ = 0;
  // An ad may finish after the screen has gone.
  std::shared_ptr<int> alive_ = std::make_shared<int>();
};

}  // namespace Sticker
