/*
 * Handles the two rewarded ads of the result screen, one for a bonus and one for saving the
 * picture. The bonus path picks a reward, shows the ad, then either doubles the level's reward or
 * claims a new one and opens the popup over the screen. The download path goes from permission to
 * ad to capture, and ends in a message that also restores or retires the button. Callbacks hold a
 * weak reference to the result controller and touch this object just while that is alive, so the
 * object must live as long as the controller does.
 */
#include "playscreen/result/result_ad_offers.h"

#include <optional>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "platform/random.h"
#include "platform/services.h"
#include "playscreen/capture/screen_capture_controller.h"
#include "playscreen/result/result_ui_controller.h"
#include "playscreen/rewards/reward_group_ui.h"
#include "playscreen/rewards/reward_popup_controller.h"
#include "playscreen/rewards/reward_so.h"
#include "progression/model/level_mode.h"
#include "progression/model/user_data.h"
#include "progression/ui/overlay_ui_controller.h"
#include "services/app_services.h"
#include "services/ui/button_ex.h"

namespace Sticker {

namespace {
constexpr float kCompassShare = 0.5f;
constexpr int kPopupOverlayAbove = 2;
constexpr int kPopupAbove = 3;
// The layers count from the screen's own canvas: overlay at +2, popup at +3. Once the popup closes
// the overlay goes to -1, behind the screen.
constexpr int kSortingOrder = ResultUIController::CanvasSortingOrder;
}  // namespace

bool ResultAdOffers::CanOfferBonus() const {
  // A level reward is the sole candidate when the level has one; otherwise either powerup is
  // enough for an offer.
  if (result_.Context().hasLevelReward) return reward_ != nullptr;
  return result_.rewardHint || result_.rewardCompass;
}

void ResultAdOffers::OnBonusClicked() {
  auto* app = Orvo::AppServices::Current();
  if (!app || bonusClaimed_) return;
  const ResultContext& context = result_.Context();
  // Drawn on every press, as each press may end on a different offer.
  auto* random = Platform::Services::Get().random;
  // With no random service the draw is 0, which is below 0.5 and so picks the compass.
  const float r = random ? random->Range(0.0f, 1.0f) : 0.0f;
  if (!context.hasLevelReward) {
    // With one of the two missing the other is offered on every press.
    reward_ = r < kCompassShare ? result_.rewardCompass : result_.rewardHint;
    // For example, a draw of 0.7 picks the hint; if that is null, the compass is taken instead.
    // Both null leaves nothing, which is caught below.
    if (!reward_) reward_ = result_.rewardCompass ? result_.rewardCompass : result_.rewardHint;
  }
  if (!reward_) {
    Engine::Log::Warning("The result screen has no bonus reward to offer");
    return;
  }
  const std::string placement = ResultRules::BonusPlacement(context);
  Engine::Weak<ResultUIController> self(&result_);
  app->ShowRewardedAd(placement, [self, this, placement]() -> std::optional<AnalyticsReward> {
    // The grant runs before the accumulated rewards are read for the ad's record.
    if (self.get()) OnBonusWatched(placement);
    return UserData::GetAccumulatedRewards(placement);
  });
}

void ResultAdOffers::OnBonusWatched(const std::string& placement) {
  // Checked again, as the state may have changed since the press. Setting the flag before paying
  // out means that a second callback gets nothing.
  if (bonusClaimed_ || !reward_) return;
  bonusClaimed_ = true;
  if (auto* b = result_.ButtonBonus()) {
    b->SetInteractable(false);
    b->gameObject()->SetActive(false);
  }
  if (result_.Context().hasLevelReward) {
    // The level's reward was granted at the win: the ad pays for it once more.
    reward_->Double();
    // Brings the amounts on screen in line with the doubled reward.
    if (RewardGroupUI* rewards = result_.RewardGroup()) rewards->SetDoubleAmount(true);
    return;
  }
  // Claimed before the popup is looked up, so the player has the reward even if there is no popup
  // to show it.
  reward_->Claim();
  auto* popup = UI::RewardPopupController::GetOrCreate();
  if (!popup) return;
  auto* overlay = UI::OverlayUIController::Instance();
  // The overlay is moved just in camera mode. The callback keeps this answer, so it puts the order
  // back only if it was changed here.
  const bool cameraSpace = overlay && overlay->canvas() && overlay->canvas()->renderMode == Engine::RenderMode::ScreenSpaceCamera;
  if (cameraSpace) overlay->SetSortOrder(kSortingOrder + kPopupOverlayAbove);
  popup->SetCanvasSortOrder(kSortingOrder + kPopupAbove);
  Engine::Weak<ResultUIController> self(&result_);
  // The popup sits over this screen: nothing under it may be pressed until it has closed.
  SetButtonsPressable(false);
  popup->ShowWithAskDouble(reward_, &doubleClaim_, [self, this, cameraSpace](bool) {
    // The popup's own canvas is reset even if the result screen has gone; the buttons and the
    // overlay are touched only while it still exists.
    if (self.get()) SetButtonsPressable(true);
    if (auto* shown = UI::RewardPopupController::Instance()) shown->ResetCanvasSettings();
    if (auto* o = UI::OverlayUIController::Instance(); o && cameraSpace && self.get())
      o->SetSortOrder(kSortingOrder - 1);
  }, placement);
}

void ResultAdOffers::SetButtonsPressable(bool pressable) {
  // The bonus button is left out, since it has already been switched off for good. Buttons the
  // screen doesn't have are null and skipped.
  for (Orvo::UI::ButtonEx* b : {result_.ButtonNext(), result_.ButtonMenu(), result_.ButtonHardMode(),
                                result_.ButtonDownload()})
    if (b) b->SetInteractable(pressable);
}

void ResultAdOffers::OnDownloadClicked() {
  ScreenCaptureController* capture = ScreenCaptureController::Instance();
  // One question at a time: presses while the gallery is still answering are ignored.
  if (!capture || isAskingPermission_ || capture->isCaptureInProcess) return;
  // Set before the request, so that an answer arriving during the call can still clear it. Set
  // afterwards, it would stay true and block later presses.
  isAskingPermission_ = true;
  Engine::Weak<ResultUIController> self(&result_);
  capture->RequestPermission([self, this](RequestPermissionResult answer) {
    if (!self.get()) return;
    isAskingPermission_ = false;
    switch (answer) {
      // The ad comes after the permission, so nobody watches one for a picture that may not be
      // saved.
      case RequestPermissionResult::Granted: ShowDownloadAd(); return;
      case RequestPermissionResult::NoPermission:
        if (auto* c = ScreenCaptureController::Instance()) c->RequestOpenSettings();
        return;
      case RequestPermissionResult::Declined: return;
    }
  });
}

void ResultAdOffers::ShowDownloadAd() {
  auto* app = Orvo::AppServices::Current();
  if (!app) return;
  Engine::Weak<ResultUIController> self(&result_);
  app->ShowRewardedAd(ResultUIController::DownloadPlacement, [self, this]() -> std::optional<AnalyticsReward> {
    if (self.get()) OnDownloadWatched();
    return UserData::GetAccumulatedRewards(ResultUIController::DownloadPlacement);
  });
}

void ResultAdOffers::OnDownloadWatched() {
  ScreenCaptureController* capture = ScreenCaptureController::Instance();
  Orvo::UI::ButtonEx* download = result_.ButtonDownload();
  // Looked up and checked afresh, because another capture may have started while the ad was
  // running.
  if (!capture || !download || capture->isCaptureInProcess) return;
  download->SetInteractable(false);
  Engine::Weak<Engine::RectTransform> icon = result_.DownloadIconGroup();
  Engine::DOScale(download->transform(), 0.0f, ResultUIController::ButtonScaleDuration)
      .SetEase(Engine::Ease::OutBack)
      .SetUpdate(true)
      .OnComplete([icon] {
        // The icon is hidden once the button has shrunk, not while it is still visible.
        if (auto* i = icon.get()) i->gameObject()->SetActive(false);
      });
  // The celebration is over by now; what is left of it stays out of the picture.
  if (Engine::Transform* confetti = result_.Confetti()) confetti->gameObject()->SetActive(false);
  // Listened to before the capture starts: a capture that cannot start ends at once.
  captureDone_ = capture->onCaptureCompleted.Subscribe([this](bool success) {
    // One subscription serves one capture; kept, it would show the message again for later
    // captures.
    captureDone_.Reset();
    // An earlier message still waiting is stopped, so two sequences don't work on the same button.
    messageLater_.Stop();
    messageLater_ = Engine::StartSequence(&result_, ShowDownloadMessage(success));
  });
  // The mode may be unset, so it is tested before it is read; unset counts as not daily.
  capture->Capture(result_.Context().mode && *result_.Context().mode == LevelMode::Daily);
}

Engine::Routine ResultAdOffers::ShowDownloadMessage(bool success) {
  // The text is written while the message is still hidden, so it appears with the right wording
  // after the delay.
  if (auto* text = result_.TextDownloadSuccess())
    text->SetText(success ? ResultUIController::SavedText : ResultUIController::SaveFailedText);
  co_await Engine::WaitRealSeconds(ResultUIController::DownloadMessageDelay);
  if (auto* message = result_.DownloadSuccessGroup()) message->gameObject()->SetActive(true);
  // Fetched after the wait, not carried across it.
  Orvo::UI::ButtonEx* download = result_.ButtonDownload();
  if (!download) co_return;
  // A saved picture leaves a done mark; a failed save gives the button back, icon and all,
  // for another try.
  if (auto* done = result_.DownloadDoneIcon()) done->gameObject()->SetActive(success);
  if (auto* icon = result_.DownloadIconGroup()) icon->gameObject()->SetActive(!success);
  Engine::Weak<Orvo::UI::ButtonEx> weak(download);
  // Grows in from nothing in both cases, showing the done mark or the icon chosen above.
  download->transform()->SetLocalScale(Engine::Vector3::zero());
  Engine::DOScale(download->transform(), 1.0f, ResultUIController::ButtonScaleDuration)
      .SetEase(Engine::Ease::OutBack)
      .SetUpdate(true)
      .OnComplete([weak, success] {
        // Pressable again only after a failed save, and not before it has grown back. After a
        // success it stays off.
        if (auto* b = weak.get(); b && !success) b->SetInteractable(true);
      });
}

}  // namespace Sticker
