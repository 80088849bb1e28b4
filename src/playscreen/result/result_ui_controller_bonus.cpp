/*
 * Runs the two rewarded-ad offers of the result screen, a bonus and a download. A press on the
 * bonus button settles the reward on offer and asks for an ad; the ad's callback then doubles the
 * level's own reward, or claims the drawn one and opens the reward popup above this screen.
 * reward_ carries the choice from the press to the callback, and bonusClaimed_ lets the bonus pay
 * out once. The callbacks hold the screen weakly, because it may be gone when an ad ends.
 */
#include <optional>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "platform/random.h"
#include "platform/services.h"
#include "playscreen/result/result_ui_controller.h"
#include "playscreen/rewards/reward_popup_controller.h"
#include "playscreen/rewards/reward_so.h"
#include "progression/model/user_data.h"
#include "progression/ui/overlay_ui_controller.h"
#include "services/app_services.h"
#include "services/ui/button_ex.h"

namespace Sticker {

namespace {
// A draw below this share offers the compass, any other the hint: 0.3 gives the compass, 0.5 the
// hint.
constexpr float kCompassShare = 0.5f;
// Added to CanvasSortingOrder, 20010: the overlay goes to 20012 and the popup to 20013, so the
// overlay covers this screen but not the popup.
constexpr int kPopupOverlayAbove = 2;
constexpr int kPopupAbove = 3;
}  // namespace

void ResultUIController::SetReward(std::shared_ptr<const RewardSO> reward) {
  reward_ = std::move(reward);
  // hasLevelReward, not reward_, tells a level's own reward from a drawn bonus, since reward_ gets
  // set in both cases.
  context_.hasLevelReward = reward_ != nullptr;
  isShowRewards_ = context_.hasLevelReward;
}

void ResultUIController::ButtonBonusReward_OnClick() {
  auto* app = Orvo::AppServices::Current();
  if (!app || bonusClaimed_) return;
  // Drawn on every press, as each press may end on a different offer.
  auto* random = Platform::Services::Get().random;
  const float r = random ? random->Range(0.0f, 1.0f) : 0.0f;
  if (!context_.hasLevelReward) reward_ = r < kCompassShare ? rewardCompass : rewardHint;
  if (!reward_) {
    Engine::Log::Warning("The result screen has no bonus reward to offer");
    return;
  }
  const std::string placement = ResultRules::BonusPlacement(context_);
  Engine::Weak<ResultUIController> self(this);
  app->ShowRewardedAd(placement, [self, placement]() -> std::optional<AnalyticsReward> {
    if (auto* result = self.get()) result->OnBonusWatched(placement);
    return UserData::GetAccumulatedRewards(placement);
  });
}

void ResultUIController::OnBonusWatched(const std::string& placement) {
  if (bonusClaimed_ || !reward_) return;
  // Set before anything is paid, so a repeated callback pays nothing more.
  bonusClaimed_ = true;
  if (auto* b = buttonBonusReward_.get()) {
    b->SetInteractable(false);
    b->gameObject()->SetActive(false);
  }
  if (context_.hasLevelReward) {
    // The level's reward was granted at the win: the ad pays for it once more.
    reward_->Double();
    return;
  }
  // Claimed before the popup is fetched, so the claim does not depend on there being one.
  reward_->Claim();
  auto* popup = UI::RewardPopupController::GetOrCreate();
  if (!popup) return;
  auto* overlay = UI::OverlayUIController::Instance();
  const bool cameraSpace = overlay && overlay->canvas() && overlay->canvas()->renderMode == Engine::RenderMode::ScreenSpaceCamera;
  if (cameraSpace) overlay->SetSortOrder(CanvasSortingOrder + kPopupOverlayAbove);
  popup->SetCanvasSortOrder(CanvasSortingOrder + kPopupAbove);
  Engine::Weak<ResultUIController> self(this);
  // The popup sits over this screen: nothing under it may be pressed until it has closed.
  SetButtonsPressable(false);
  popup->ShowWithAskDouble(reward_, &doubleClaim_, [self, cameraSpace](bool) {
    if (auto* result = self.get()) result->SetButtonsPressable(true);
    if (auto* shown = UI::RewardPopupController::Instance()) shown->ResetCanvasSettings();
    // Back to 20009, right under this screen, but only if the overlay was raised above and the
    // screen still exists.
    if (auto* o = UI::OverlayUIController::Instance(); o && cameraSpace && self.get())
      o->SetSortOrder(CanvasSortingOrder - 1);
  }, placement);
}

void ResultUIController::SetButtonsPressable(bool pressable) {
  for (const auto& button : {buttonNext_, buttonMenu_, buttonHardMode_, buttonDownload_})
    if (auto* b = button.get()) b->SetInteractable(pressable);
}

void ResultUIController::ButtonDownload_OnClick() {
  auto* app = Orvo::AppServices::Current();
  if (!app) return;
  Engine::Weak<ResultUIController> self(this);
  app->ShowRewardedAd(DownloadPlacement, [self]() -> std::optional<AnalyticsReward> {
    if (auto* result = self.get()) {
      if (auto* d = result->buttonDownload_.get()) {
        // Disabled first, so that no press lands while the button shrinks.
        d->SetInteractable(false);
        Engine::DOScale(d->transform(), 0.0f, ButtonScaleDuration).SetEase(Engine::Ease::OutBack).SetUpdate(true);
      }
      // The gallery itself is not part of the game yet; the finished picture is saved there.
      Engine::Log::Info("Gallery: saving the finished picture");
    }
    return UserData::GetAccumulatedRewards(DownloadPlacement);
  });
}

}  // namespace Sticker
