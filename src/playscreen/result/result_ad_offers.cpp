#include "playscreen/result/result_ad_offers.h"

#include <optional>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/canvas.h"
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
constexpr float kCompassShare = 0.5f;
constexpr int kPopupOverlayAbove = 2;
constexpr int kPopupAbove = 3;
constexpr int kSortingOrder = ResultUIController::CanvasSortingOrder;
}  // namespace

void ResultAdOffers::OnBonusClicked() {
  auto* app = Orvo::AppServices::Current();
  if (!app || bonusClaimed_) return;
  const ResultContext& context = result_.Context();
  // Drawn on every press, as each press may end on a different offer.
  auto* random = Platform::Services::Get().random;
  const float r = random ? random->Range(0.0f, 1.0f) : 0.0f;
  if (!context.hasLevelReward) reward_ = r < kCompassShare ? result_.rewardCompass : result_.rewardHint;
  if (!reward_) {
    Engine::Log::Warning("The result screen has no bonus reward to offer");
    return;
  }
  const std::string placement = ResultRules::BonusPlacement(context);
  Engine::Weak<ResultUIController> self(&result_);
  app->ShowRewardedAd(placement, [self, this, placement]() -> std::optional<AnalyticsReward> {
    if (self.get()) OnBonusWatched(placement);
    return UserData::GetAccumulatedRewards(placement);
  });
}

void ResultAdOffers::OnBonusWatched(const std::string& placement) {
  if (bonusClaimed_ || !reward_) return;
  bonusClaimed_ = true;
  if (auto* b = result_.ButtonBonus()) {
    b->SetInteractable(false);
    b->gameObject()->SetActive(false);
  }
  if (result_.Context().hasLevelReward) {
    // The level's reward was granted at the win: the ad pays for it once more.
    reward_->Double();
    return;
  }
  reward_->Claim();
  auto* popup = UI::RewardPopupController::GetOrCreate();
  if (!popup) return;
  auto* overlay = UI::OverlayUIController::Instance();
  const bool cameraSpace = overlay && overlay->canvas() && overlay->canvas()->renderMode == Engine::RenderMode::ScreenSpaceCamera;
  if (cameraSpace) overlay->SetSortOrder(kSortingOrder + kPopupOverlayAbove);
  popup->SetCanvasSortOrder(kSortingOrder + kPopupAbove);
  Engine::Weak<ResultUIController> self(&result_);
  // The popup sits over this screen: nothing under it may be pressed until it has closed.
  SetButtonsPressable(false);
  popup->ShowWithAskDouble(reward_, &doubleClaim_, [self, this, cameraSpace](bool) {
    if (self.get()) SetButtonsPressable(true);
    if (auto* shown = UI::RewardPopupController::Instance()) shown->ResetCanvasSettings();
    if (auto* o = UI::OverlayUIController::Instance(); o && cameraSpace && self.get())
      o->SetSortOrder(kSortingOrder - 1);
  }, placement);
}

void ResultAdOffers::SetButtonsPressable(bool pressable) {
  for (Orvo::UI::ButtonEx* b : {result_.ButtonNext(), result_.ButtonMenu(), result_.ButtonHardMode(),
                                result_.ButtonDownload()})
    if (b) b->SetInteractable(pressable);
}

void ResultAdOffers::OnDownloadClicked() {
  auto* app = Orvo::AppServices::Current();
  if (!app) return;
  Engine::Weak<ResultUIController> self(&result_);
  app->ShowRewardedAd(ResultUIController::DownloadPlacement, [self]() -> std::optional<AnalyticsReward> {
    if (auto* result = self.get()) {
      if (auto* d = result->ButtonDownload()) {
        d->SetInteractable(false);
        Engine::DOScale(d->transform(), 0.0f, ResultUIController::ButtonScaleDuration)
            .SetEase(Engine::Ease::OutBack)
            .SetUpdate(true);
      }
      // The gallery itself is not part of the game yet; the finished picture is saved there.
      Engine::Log::Info("Gallery: saving the finished picture");
    }
    return UserData::GetAccumulatedRewards(ResultUIController::DownloadPlacement);
  });
}

}  // namespace Sticker
