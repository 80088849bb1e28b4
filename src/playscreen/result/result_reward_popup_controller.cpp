/*
 * Connects the reward popup's double button to a rewarded ad: the click asks for the ad, and its
 * callback tells the popup to go on and returns the rewards accumulated for that placement.
 */
#include "playscreen/result/result_reward_popup_controller.h"

#include <optional>

#include "playscreen/rewards/reward_popup_controller.h"
#include "progression/model/user_data.h"
#include "services/app_services.h"

namespace Sticker {

ResultRewardPopupController::~ResultRewardPopupController() {
  // The popup can outlive this object and must not keep a pointer to it.
  if (auto* popup = UI::RewardPopupController::Instance()) popup->Forget(this);
}

void ResultRewardPopupController::ButtonDouble_OnClick() {
  auto* popup = UI::RewardPopupController::Instance();
  auto* app = Orvo::AppServices::Current();
  if (!popup || !app || !popup->IsOpen()) return;
  const std::string placement = popup->Placement() + UI::RewardPopupController::MultiplierSuffix;
  std::weak_ptr<int> alive = alive_;
  app->ShowRewardedAd(placement, [this, alive, placement]() -> std::optional<AnalyticsReward> {
    // alive_ dies with this object, so an expired handle means the captured this must not be
    // touched.
    if (alive.expired()) return std::nullopt;
    // Runs only for a watched ad: only then is the popup told to double.
    ++doubleAdsWatched_;
    if (auto* shown = UI::RewardPopupController::Instance()) shown->OnCompleteShowRewardedAd();
    return UserData::GetAccumulatedRewards(placement);
  });
}

}  // namespace Sticker
