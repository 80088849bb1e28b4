/*
 * Lets the player save a finished picture: a press asks for gallery permission, a grant leads to a
 * rewarded ad, and the ad's reward callback asks for the capture through
 * onDownloadCaptureRequested. The button is disabled just before that event, so its listener has
 * to answer with OnDownloadCaptureCompleted. The button and the saved banner slide between the
 * same two anchor positions, so one should be out while the other is in.
 */
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/tween_handle.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "playscreen/hud/in_game_ui_controller.h"
#include "progression/model/user_data.h"
#include "services/app_services.h"
#include "services/ui/button_ex.h"

namespace Sticker {

void InGameUIController::ShowDownloadButton() {
  if (Orvo::AppServices::CurrentDisplay().hideButtonDownload) return;
  buttonDownload_->gameObject()->SetActive(true);
}

void InGameUIController::ButtonDownload_OnClick() {
  // One question at a time: presses while the gallery is still answering are ignored.
  if (isWaitingForPermission_) return;
  isWaitingForPermission_ = true;
  // The answer may arrive after the HUD is gone, hence the weak pointer. The flag is cleared
  // before the answer is handled, so the button takes presses again whatever the permission was.
  auto answer = [self = Engine::Weak<InGameUIController>(this)](GalleryPermission permission) {
    if (!self) return;
    self->isWaitingForPermission_ = false;
    self->OnDownloadPermission(permission);
  };
  if (galleryPermissionRequest_)
    galleryPermissionRequest_(answer);
  else
    answer(GalleryPermission::Granted);
}

void InGameUIController::OnDownloadPermission(GalleryPermission permission) {
  switch (permission) {
    case GalleryPermission::Granted: {
      Orvo::AppServices* app = Orvo::AppServices::Current();
      if (!app) {
        Engine::Log::Warning("No app: the picture download needs a rewarded ad.");
        return;
      }
      // The rewards are returned even if the HUD was destroyed during the ad; just the capture
      // needs it alive. Disabling comes before the event, so a listener that finishes the capture
      // at once still leaves the button enabled.
      app->ShowRewardedAd(DownloadPlacement, [self = Engine::Weak<InGameUIController>(this)] {
        if (self) {
          self->buttonDownload_->SetInteractable(false);
          self->onDownloadCaptureRequested.Invoke();
        }
        return std::optional<AnalyticsReward>(UserData::GetAccumulatedRewards(DownloadPlacement));
      });
      return;
    }
    case GalleryPermission::NoPermission:
      onGallerySettingsRequested.Invoke();
      return;
    case GalleryPermission::Declined:
      return;
  }
}

void InGameUIController::OnDownloadCaptureCompleted() { buttonDownload_->SetInteractable(true); }

void InGameUIController::MoveDownloadImageButton(bool moveIn) {
  Engine::RectTransform* rect = static_cast<Engine::RectTransform*>(buttonDownload_->transform());
  // Without this, an unfinished slide-in could enable the button again while it moves out.
  Engine::TweenManager::Instance().KillTarget(rect);
  if (moveIn) {
    Engine::Weak<Orvo::UI::ButtonEx> button = buttonDownload_;
    Engine::DOAnchorPos(rect, buttonDownloadInPos_, DownloadMoveDuration)
        .SetEase(Engine::Ease::OutBack)
        .OnComplete([button] {
          if (button) button->SetInteractable(true);
        });
    return;
  }
  // Disabled at once, although the slide waits 0.2 s and ends 0.95 s after the call.
  buttonDownload_->SetInteractable(false);
  Engine::DOAnchorPos(rect, buttonDownloadOutPos_, DownloadMoveDuration)
      .SetEase(Engine::Ease::OutBack)
      .SetDelay(DownloadMoveOutDelay);
}

void InGameUIController::MoveSavedPanel(bool moveIn, bool isSaveSuccess) {
  // The text is set in both directions, so a slide-out must pass the same result as its slide-in
  // or the banner changes while still visible.
  textSaved_->SetText(isSaveSuccess ? SavedText : SaveFailedText);
  Engine::TweenManager::Instance().KillTarget(panelSaved_);
  Engine::GameObject* go = panelSaved_->gameObject();
  if (moveIn) {
    go->SetActive(true);
    Engine::DOAnchorPos(panelSaved_, buttonDownloadInPos_, DownloadMoveDuration).SetEase(Engine::Ease::OutBack);
    return;
  }
  Engine::DOAnchorPos(panelSaved_, buttonDownloadOutPos_, DownloadMoveDuration)
      .SetEase(Engine::Ease::OutBack)
      .OnComplete([go] { go->SetActive(false); });
}

}  // namespace Sticker
