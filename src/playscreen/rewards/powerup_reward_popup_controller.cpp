/*
 * Links a powerup's reward showing to the shared reward popup. Show passes this object as the
 * popup's handler, a press on the double button comes back to ButtonDouble_OnClick, and the ad's
 * callback then tells the popup to double.
 */
#include "playscreen/rewards/powerup_reward_popup_controller.h"

#include <optional>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "playscreen/rewards/reward_popup_controller.h"
#include "progression/model/user_data.h"
#include "services/app_services.h"

namespace Sticker::UI {

PowerupRewardPopupController* PowerupRewardPopupController::GetOrCreate() {
  if (auto* existing = Instance()) return existing;
  RewardPopupController* popup = RewardPopupController::GetOrCreate();
  // Sharing the popup's game object means both go when that object is destroyed.
  return popup->gameObject()->AddComponent<PowerupRewardPopupController>();
}

bool PowerupRewardPopupController::Show(std::string placement, std::shared_ptr<const RewardSO> reward,
                                        std::function<void(bool)> onHideComplete) {
  RewardPopupController* popup = RewardPopupController::GetOrCreate();
  return popup->ShowWithAskDouble(std::move(reward), this, std::move(onHideComplete), std::move(placement));
}

void PowerupRewardPopupController::ButtonDouble_OnClick() {
  RewardPopupController* popup = RewardPopupController::Instance();
  if (!popup || !popup->IsOpen()) return;
  auto* app = Orvo::AppServices::Current();
  if (!app) {
    Engine::Log::Warning("No app to show the doubling ad.");
    return;
  }
  // Only a watched ad doubles: an ad closed early or not there at all calls nothing back.
  const std::string placement = popup->Placement() + RewardPopupController::MultiplierSuffix;
  // The popup may be gone when the ad ends, so the callback holds it weakly and keeps its own copy
  // of the placement, which the popup clears on closing.
  Engine::Weak<RewardPopupController> weak(popup);
  app->ShowRewardedAd(placement, [weak, placement]() -> std::optional<AnalyticsReward> {
    // The doubling comes first, so the rewards returned below are read after it.
    if (RewardPopupController* p = weak.get()) p->OnCompleteShowRewardedAd();
    return UserData::GetAccumulatedRewards(placement);
  });
}

void PowerupRewardPopupController::OnDestroy() {
  // The popup keeps a bare pointer to its handler, which must not outlast this object.
  if (auto* popup = RewardPopupController::Instance()) popup->Forget(this);
}

}  // namespace Sticker::UI
