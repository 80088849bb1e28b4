/*
 * Builds a popup for one book, fills it and passes the player's choice on. Create lays out the
 * widgets once and leaves the root inactive; Show stores the book, takes the overlay and the back
 * key, and activates the root; Hide gives both back. The root's active flag is the shown state
 * that Show, Hide and the button handlers check first. Replay and preview close the popup and hand
 * the stored book to the main menu, while download first passes a gallery permission request and a
 * rewarded ad.
 */
#include "progression/menu/replay_ui_controller.h"

#include <utility>

#include "engine/assets/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/debug/state_report.h"
#include "engine/json/json.h"
#include "engine/render/sprite.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_handle.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/back_stack.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "playscreen/capture/screen_capture_controller.h"
#include "progression/menu/book_tile_view.h"
#include "progression/menu/main_menu_ui_controller.h"
#include "progression/model/level_mode.h"
#include "progression/model/user_data.h"
#include "progression/ui/overlay_ui_controller.h"
#include "progression/ui/palette.h"
#include "services/app_services.h"
#include "services/ui/button_ex.h"

namespace Sticker::UI {

using namespace Engine;

namespace {

constexpr Vector2 kWindowSize{860, 1180};
// The coloured picture fills this box in its own shape, on a cream frame.
constexpr Vector2 kThumbnailBox{560, 620};
constexpr float kFramePadding = 24;
constexpr Color kAdTag = Color::FromRGBA8(0xff, 0xd2, 0x3f);

}  // namespace

ReplayUIController* ReplayUIController::Create(Transform* parent) {
  RectTransform* root = RectLayout::Stretched("Replay", parent);
  auto* self = root->gameObject()->AddComponent<ReplayUIController>();
  RectTransform* window = RectLayout::Anchored("Window", root, {0.5f, 0.5f}, {0, 0}, kWindowSize);
  MenuWidgets::Shadow(window, {0, 0}, kWindowSize);
  MenuWidgets::Panel(RectLayout::Anchored("Card", window, {0.5f, 0.5f}, {0, 0}, kWindowSize), Color::white(), 48);
  self->window_ = window->gameObject();
  self->textLevel_ = MenuWidgets::Label(RectLayout::Anchored("Title", window, {0.5f, 1}, {0, -100}, {700, 100}), "",
                                        64, true, Palette::kInk);
  // The frame comes to 608 by 668: the 560 by 620 picture box plus 24 on both sides.
  RectTransform* frame = RectLayout::Anchored("ThumbnailFrame", window, {0.5f, 0.5f}, {0, 110},
                                              kThumbnailBox + Vector2{2 * kFramePadding, 2 * kFramePadding});
  MenuWidgets::Panel(frame, Palette::kCream, 36)->raycastTarget = false;
  RectTransform* thumbnail = RectLayout::Anchored("Thumbnail", frame, {0.5f, 0.5f}, {0, 0}, kThumbnailBox);
  self->iconThumbnail_ = thumbnail->gameObject()->AddComponent<Image>();
  self->iconThumbnail_->preserveAspect = true;
  self->iconThumbnail_->raycastTarget = false;

  auto* replay =
      MenuWidgets::Button(ReplayButtonName, window, {0, -340}, {600, 130}, Palette::kTeal, "Play again", 58);
  replay->onClick.Subscribe(self, [self] { self->ButtonReplay_OnClick(); });
  auto* preview =
      MenuWidgets::Button(PreviewButtonName, window, {-155, -490}, {290, 120}, Palette::kBlueButton, "Preview", 46);
  preview->onClick.Subscribe(self, [self] { self->ButtonPreview_OnClick(); });
  self->download_ = MenuWidgets::Button(DownloadButtonName, window, {155, -490}, {290, 120}, Palette::kAmberButton,
                                        "Download", 46);
  // The download is paid for with a rewarded ad, and says so.
  RectTransform* adTag = RectLayout::Anchored("AdTag", self->download_->transform(), {1, 1}, {-20, -4}, {84, 56});
  MenuWidgets::Panel(adTag, kAdTag, 20)->raycastTarget = false;
  MenuWidgets::Label(RectLayout::Stretched("Label", adTag), "AD", 34, true, Palette::kInk);
  self->download_->onClick.Subscribe(self, [self] { self->ButtonDownload_OnClick(); });
  // The offset works out to (360, 520) and follows kWindowSize when that changes.
  self->close_ = MenuWidgets::Button(CloseButtonName, window, {kWindowSize.x / 2 - 70, kWindowSize.y / 2 - 70},
                                     {96, 96}, Palette::kBrickButton, "X", 48);
  self->close_->onClick.Subscribe(self, [self] { self->Hide(); });
  // The state line's "popup" while it shows.
  self->stateProvider_ = StateReport::Get().AddProvider([self](Json& state) {
    // A popup name already written to the state is kept; this one only fills an empty field.
    if (self->IsShown() && state.GetString("popup").empty()) state.Set("popup", "replay");
  });
  // IsShown reads this flag, so the popup counts as closed until the first Show.
  root->gameObject()->SetActive(false);
  return self;
}

void ReplayUIController::Show(const Sticker::LevelMode& levelMode, int64_t level) {
  if (IsShown()) return;
  if (auto* overlay = OverlayUIController::Instance()) {
    // Every refusal comes before the fields below are written, so a refused call leaves the
    // previous book in place. With no overlay in the scene the popup opens without one.
    if (overlay->IsActive()) return;
    // The scene's overlay may sit far above the menu's popups: it goes just under this one.
    OverlayUIController::Settings under = overlay->CurrentSettings();
    under.renderMode = RenderMode::ScreenSpaceOverlay;
    // A canvas at order 10 puts the overlay at 9. Without a parent canvas the overlay keeps its
    // current order.
    if (const Canvas* canvas = gameObject()->GetComponentInParent<Canvas>()) under.sortOrder = canvas->sortingOrder - 1;
    if (!overlay_.ShowImmediately(under)) return;
  }
  // Only the address is kept, and the ad callback uses it later too, so the mode has to outlive
  // both.
  levelMode_ = &levelMode;
  level_ = level;
  levelMetadata_ = levelMode.LoadMetadata(level);
  textLevel_->SetText(levelMetadata_ ? levelMetadata_->title : std::string());
  // Cleared first, or a book without metadata or a loadable texture would show the previous book's
  // picture.
  iconThumbnail_->SetSprite(nullptr);
  if (levelMetadata_)
    if (auto texture = Resources::LoadTexture(levelMetadata_->thumbnailColored))
      iconThumbnail_->SetSprite(Sprite::Create(texture));
  // With no sprite the image turns fully transparent, leaving just the frame visible.
  iconThumbnail_->SetColor(iconThumbnail_->sprite() ? Color::white() : Color(1, 1, 1, 0));
  isWaitingForPermission_ = false;
  // The ad callback switches this button off, so every showing has to switch it on again.
  download_->SetInteractable(true);
  gameObject()->SetActive(true);
  back_ = BackStack::Get().Push([this] {
    BackStack::Click(close_);
    return true;
  });
  Transform* window = window_->transform();
  // A scale tween left from before would go on writing the scale, so it ends before the scale is
  // set to zero.
  TweenManager::Instance().KillTarget(window);
  window->SetLocalScale(Vector3::zero());
  DOScale(window, 1.0f, ShowDuration).SetEase(Ease::OutBack, ShowOvershoot).SetUpdate(true);
}

void ReplayUIController::Hide() {
  // Makes a repeated Hide harmless, which the ad callback relies on when the popup was closed
  // during the ad.
  if (!IsShown()) return;
  back_.Reset();
  overlay_.Hide();
  TweenManager::Instance().KillTarget(window_->transform());
  gameObject()->SetActive(false);
}

bool ReplayUIController::IsShown() const { return gameObject()->activeSelf(); }

std::string ReplayUIController::TitleText() const { return textLevel_->text(); }

void ReplayUIController::ButtonReplay_OnClick() {
  if (!IsShown() || !levelMode_) return;
  // The book is copied out before the popup closes. The reset then has to come before Play, which
  // would otherwise find the old progress.
  const Sticker::LevelMode& mode = *levelMode_;
  const int64_t level = level_;
  Hide();
  // The saved picture goes, so the menu opens the book from its start.
  UserData::ResetLevel(mode, level);
  Log::Info("Replaying " + mode.id + " level " + std::to_string(level) + " from the start");
  if (auto* menu = MainMenuUIController::Instance()) menu->Play(mode, level);
}

void ReplayUIController::ButtonPreview_OnClick() {
  if (!IsShown() || !levelMode_) return;
  const Sticker::LevelMode& mode = *levelMode_;
  const int64_t level = level_;
  Hide();
  // The last argument is what differs from the download path, which passes true to have the
  // picture saved.
  if (auto* menu = MainMenuUIController::Instance()) menu->Preview(mode, level, false);
}

void ReplayUIController::ButtonDownload_OnClick() {
  if (!IsShown() || !levelMode_ || isWaitingForPermission_) return;
  // Further presses are ignored until the permission answer arrives.
  isWaitingForPermission_ = true;
  // The answer may come after the popup is destroyed; the weak reference then yields null and the
  // callback stops.
  Weak<ReplayUIController> self(this);
  ScreenCaptureController::RequestGalleryPermission([self](RequestPermissionResult permission) {
    ReplayUIController* popup = self.get();
    if (!popup) return;
    // Cleared before the answer is examined, so a refusal also lets the player press the button
    // again.
    popup->isWaitingForPermission_ = false;
    switch (permission) {
      case RequestPermissionResult::Granted: break;
      // The download ends here; after changing the settings the player has to press the button
      // again.
      case RequestPermissionResult::NoPermission: ScreenCaptureController::RequestOpenSettings(); return;
      case RequestPermissionResult::Declined: return;
    }
    Orvo::AppServices* app = Orvo::AppServices::Current();
    if (!app) {
      Log::Warning("No app: the picture download needs a rewarded ad.");
      return;
    }
    // The book asked about is the one saved, whatever the popup shows when the ad ends.
    const Sticker::LevelMode* mode = popup->levelMode_;
    const int64_t level = popup->level_;
    // Mode and level are captured by value, so the preview and the reward go ahead even if the
    // popup is gone by then. Only the button and Hide need the popup itself.
    app->ShowRewardedAd(DownloadPlacement, [self, mode, level]() -> std::optional<AnalyticsReward> {
      if (ReplayUIController* shown = self.get()) {
        shown->download_->SetInteractable(false);
        shown->Hide();
      }
      // The picture is saved once the finished picture has been set up in the game screen.
      if (auto* menu = MainMenuUIController::Instance()) menu->Preview(*mode, level, true);
      return UserData::GetAccumulatedRewards(DownloadPlacement);
    });
  });
}

void ReplayUIController::OnDestroy() {
  // The provider captured a raw pointer to this object, so it must be removed before the object
  // goes. The back key handler holds one as well.
  StateReport::Get().RemoveProvider(stateProvider_);
  back_.Reset();
}

}  // namespace Sticker::UI
