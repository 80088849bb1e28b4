/*
 * Runs a press through gallery permission, rewarded ad and capture request, and slides the button
 * and the result banner in and out. Build comes first, then RememberRestingPlace once the layout
 * is settled, because both moves aim at the positions stored there. A press goes from OnClick to
 * OnPermission and, if granted, on to the ad, whose callback locks the button; OnCaptureCompleted
 * unlocks it. The callbacks hold a weak handle to the HUD, since an answer can arrive after it has
 * gone.
 */
#include "playscreen/hud/hud_download_button.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/tween_handle.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "playscreen/hud/hud_sprites.h"
#include "playscreen/hud/hud_widgets.h"
#include "playscreen/hud/in_game_ui_controller.h"
#include "progression/model/user_data.h"
#include "services/app_services.h"
#include "services/ui/button_ex.h"

namespace Sticker {

using Engine::RectLayout;
using Engine::RectTransform;
using Engine::Vector2;
using UI::HudWidgets;

namespace {

constexpr Vector2 kDownloadSize{420, 136};
constexpr Vector2 kSavedPanelSize{520, 120};
constexpr float kDownloadBottomMargin = 120;

}  // namespace

void HudDownloadButton::Build(Engine::Transform* canvas) {
  RectTransform* download = HudWidgets::MakeAnchored(InGameUIController::DownloadButtonName, canvas, {0.5f, 0},
                                                     {0.5f, 0}, kDownloadSize, {0, kDownloadBottomMargin});
  HudWidgets::AddCard(download, kDownloadSize.y / 2, true);
  RectTransform* icon = HudWidgets::MakeAnchored("IconDownload", download, {0, 0.5f}, {0, 0.5f}, {92, 92}, {40, 0});
  HudWidgets::AddImage(icon, UI::HudSprites::DownloadIcon(96), Engine::Color::white(), false, false);
  RectTransform* label = HudWidgets::MakeAnchored("Text", download, {0, 0.5f}, {0, 0.5f}, {260, 90}, {140, 0});
  HudWidgets::AddText(label, "Download", Engine::TextAlignH::Left, 50);
  button_ = HudWidgets::AddButton(download);
  button_->onClick.Subscribe(&hud_, [this] { hud_.ButtonDownload_OnClick(); });
  download->gameObject()->SetActive(false);

  // Same anchor and bottom margin as the button, which lets the banner share inPos_ and outPos_
  // with it.
  panelSaved_ = HudWidgets::MakeAnchored("PanelSaved", canvas, {0.5f, 0}, {0.5f, 0}, kSavedPanelSize,
                                         {0, kDownloadBottomMargin});
  HudWidgets::AddCard(panelSaved_, kSavedPanelSize.y / 2, false);
  RectTransform* text = RectLayout::Stretched("Text", panelSaved_, {24, 0}, {-24, 0});
  textSaved_ = HudWidgets::AddText(text, InGameUIController::SavedText, Engine::TextAlignH::Center, 48);
  panelSaved_->gameObject()->SetActive(false);
}

void HudDownloadButton::RememberRestingPlace() {
  // Only y differs between the two places: a resting y of 120 and an out distance of 300, say,
  // would put outPos_ at -180.
  inPos_ = static_cast<RectTransform*>(button_->transform())->anchoredPosition();
  outPos_ = inPos_ - Vector2{0, InGameUIController::ButtonDownloadOutDistance};
}

void HudDownloadButton::Show() {
  if (Orvo::AppServices::CurrentDisplay().hideButtonDownload) return;
  button_->gameObject()->SetActive(true);
}

void HudDownloadButton::OnClick() {
  // One question at a time: presses while the gallery is still answering are ignored.
  if (isWaitingForPermission_) return;
  isWaitingForPermission_ = true;
  // The weak handle is tested before `this` is touched, because this object is a plain helper of
  // the HUD with no handle of its own. The flag is cleared before the answer is acted on, so a
  // refusal also lets the next press through.
  auto answer = [self = Engine::Weak<InGameUIController>(&hud_), this](GalleryPermission permission) {
    if (!self) return;
    isWaitingForPermission_ = false;
    OnPermission(permission);
  };
  // With no request set, the answer is Granted at once, within this call.
  if (permissionRequest_)
    permissionRequest_(answer);
  else
    answer(GalleryPermission::Granted);
}

void HudDownloadButton::OnPermission(GalleryPermission permission) {
  switch (permission) {
    case GalleryPermission::Granted: {
      Orvo::AppServices* app = Orvo::AppServices::Current();
      if (!app) {
        Engine::Log::Warning("No app: the picture download needs a rewarded ad.");
        return;
      }
      app->ShowRewardedAd(InGameUIController::DownloadPlacement,
                          [self = Engine::Weak<InGameUIController>(&hud_), this] {
                            // If the HUD has gone, the capture is skipped but the accumulated
                            // rewards are still returned.
                            if (self) {
                              button_->SetInteractable(false);
                              self->onDownloadCaptureRequested.Invoke();
                            }
                            return std::optional<AnalyticsReward>(
                                UserData::GetAccumulatedRewards(InGameUIController::DownloadPlacement));
                          });
      return;
    }
    case GalleryPermission::NoPermission:
      hud_.onGallerySettingsRequested.Invoke();
      return;
    case GalleryPermission::Declined:
      return;
  }
}

void HudDownloadButton::OnCaptureCompleted() { button_->SetInteractable(true); }

void HudDownloadButton::MoveButton(bool moveIn) {
  RectTransform* rect = static_cast<RectTransform*>(button_->transform());
  // Stops a move still under way, since two tweens on one rect would pull it towards different
  // places.
  Engine::TweenManager::Instance().KillTarget(rect);
  if (moveIn) {
    // Coming in, the button takes presses only after it has arrived; going out, it stops taking
    // them at once, before the delay has passed.
    Engine::Weak<Orvo::UI::ButtonEx> button = button_;
    Engine::DOAnchorPos(rect, inPos_, InGameUIController::DownloadMoveDuration)
        .SetEase(Engine::Ease::OutBack)
        .OnComplete([button] {
          if (button) button->SetInteractable(true);
        });
    return;
  }
  button_->SetInteractable(false);
  Engine::DOAnchorPos(rect, outPos_, InGameUIController::DownloadMoveDuration)
      .SetEase(Engine::Ease::OutBack)
      .SetDelay(InGameUIController::DownloadMoveOutDelay);
}

void HudDownloadButton::MoveSavedPanel(bool moveIn, bool isSaveSuccess) {
  // Set in both directions, so pass the same result when moving out, or the wording changes as the
  // banner leaves.
  textSaved_->SetText(isSaveSuccess ? InGameUIController::SavedText : InGameUIController::SaveFailedText);
  Engine::TweenManager::Instance().KillTarget(panelSaved_);
  Engine::GameObject* go = panelSaved_->gameObject();
  if (moveIn) {
    go->SetActive(true);
    Engine::DOAnchorPos(panelSaved_, inPos_, InGameUIController::DownloadMoveDuration).SetEase(Engine::Ease::OutBack);
    return;
  }
  // The banner is switched off only after the slide, so it stays visible on its way out.
  Engine::DOAnchorPos(panelSaved_, outPos_, InGameUIController::DownloadMoveDuration)
      .SetEase(Engine::Ease::OutBack)
      .OnComplete([go] { go->SetActive(false); });
}

}  // namespace Sticker
