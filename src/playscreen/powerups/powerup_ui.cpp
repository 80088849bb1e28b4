/*
 * Runs one powerup button, from its layout to the rewarded ad that refills it. Update polls the
 * stored count and shows either the badge or the marker for an empty count, and the flags for ad
 * offer and empty state decide what OnClick does. A watched ad grants the powerup at once, then
 * pauses the polling so the badge keeps the old number through the offer to double and the fly-in.
 * Each path through FinishReward has to end in ResumeUpdateUI, or the badge stays frozen. Build
 * must run before the first Update, since the refresh uses the widgets without checking them.
 */
#include "playscreen/powerups/powerup_ui.h"

#include "playscreen/hud/fly_in_reward.h"
#include "playscreen/hud/in_game_ui_controller.h"

#include <cctype>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/sequence.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "playscreen/hud/fly_in_reward.h"
#include "playscreen/hud/in_game_ui_controller.h"
#include "playscreen/powerups/powerup_sprites.h"
#include "playscreen/rewards/powerup_reward_popup_controller.h"
#include "playscreen/rewards/reward_so.h"
#include "progression/model/user_data.h"
#include "progression/ui/palette.h"
#include "progression/ui/tray_sprites.h"
#include "progression/ui/ui_animation_extensions.h"
#include "services/app_services.h"
#include "services/orvo_controller.h"
#include "services/ui/button_ex.h"

namespace Sticker::UI {

using Engine::GameObject;
using Engine::Image;
using Engine::RectLayout;
using Engine::RectTransform;
using Engine::Text;
using Engine::Vector2;
using Engine::Vector3;

namespace {

constexpr float kMarkerDuration = 0.25f;
constexpr float kBadgeDuration = 0.75f;
constexpr float kPulseScale = 1.2f;
// Growing and shrinking take 0.8 seconds each, together exactly PulseInterval. A longer half would
// let the next pulse start before the last one had finished.
constexpr float kPulseHalf = 0.8f;
constexpr float kStopDuration = 0.25f;
constexpr Vector2 kBadgeSize{64, 64};
constexpr float kCardRadius = 36;
constexpr float kShadowBlur = 18;

// A child pinned to the parent's top-right corner, centred on it.
RectTransform* Corner(const std::string& name, RectTransform* parent, Vector2 size) {
  return RectLayout::Anchored(name, parent, {1, 1}, {-12, -12}, size);
}

Image* AddImage(RectTransform* rt, std::shared_ptr<Engine::Sprite> sprite, Engine::Color color, bool sliced,
                bool raycastTarget) {
  auto* image = rt->gameObject()->AddComponent<Image>();
  image->SetSprite(std::move(sprite));
  image->SetColor(color);
  if (sliced) image->type = Image::Type::Sliced;
  // A sliced image has to stretch to its rectangle, while icons and discs must keep their
  // proportions.
  image->preserveAspect = !sliced;
  image->raycastTarget = raycastTarget;
  return image;
}

Text* AddBadgeText(RectTransform* rt) {
  auto* label = rt->gameObject()->AddComponent<Text>();
  Engine::TextStyle style;
  style.fontSize = 40;
  style.bold = true;
  style.wrap = false;
  style.color = Palette::kBadgeText;
  label->SetStyle(style);
  label->raycastTarget = false;
  return label;
}

std::string Placement(PowerupType type) {
  std::string name(ToString(type));
  // The cast to unsigned char is needed because std::tolower is undefined for negative values,
  // which a plain char may hold.
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return "power_up_" + name;
}

// Describes a grant for analytics; the count itself is changed elsewhere, in WatchAdForPowerup.
AnalyticsReward RewardRecord(const std::string& placement, PowerupType type, int32_t amount) {
  AnalyticsReward reward;
  reward.name = placement;
  reward.products.items.push_back({std::string(ToString(type)), "powerup", amount});
  return reward;
}

bool IsAdPlaying() {
  auto* orvo = Orvo::OrvoController::Instance();
  // Without a controller this reports no ad, so the wait before the offer to double ends instead
  // of hanging.
  return orvo && orvo->IsWatchingAd();
}

}  // namespace

PowerupUI* PowerupUI::Create(RectTransform* parent, PowerupType type) {
  RectTransform* rect =
      RectLayout::Stretched(type == PowerupType::Compass ? CompassButtonName : HintButtonName, parent);
  auto* ui = rect->gameObject()->AddComponent<PowerupUI>();
  ui->Build(rect, type);
  return ui;
}

void PowerupUI::Build(RectTransform* rect, PowerupType type) {
  rect_ = rect;
  powerupType_ = type;

  // The shadow reaches 18 units past the card and is shifted 6 down: 24 below, 12 above. It is
  // created before the card so that the card covers it.
  RectTransform* shadow =
      RectLayout::Stretched("Shadow", rect, {-kShadowBlur, -kShadowBlur - 6}, {kShadowBlur, kShadowBlur - 6});
  AddImage(shadow, TraySprites::SoftShadow(static_cast<int>(kCardRadius), static_cast<int>(kShadowBlur)),
           Palette::kCardShadow, true, false);
  RectTransform* card = RectLayout::Stretched("Background", rect);
  // The card is the one image here that takes raycasts; the rest are created with them off, so
  // they don't get in the way of a press.
  Image* background =
      AddImage(card, TraySprites::RoundedRect(static_cast<int>(kCardRadius)), Palette::kCard, true, true);

  RectTransform* icon = RectLayout::Stretched("IconPowerup", rect, {18, 18}, {-18, -18});
  iconPowerup_ = AddImage(icon, type == PowerupType::Compass ? PowerupSprites::CompassIcon(128)
                                                             : PowerupSprites::BulbIcon(128),
                          Engine::Color::white(), false, false);

  RectTransform* badge = Corner("IconBackgroundAmount", rect, kBadgeSize);
  iconBackgroundAmount_ =
      AddImage(badge, TraySprites::Disc(static_cast<int>(kBadgeSize.x)), Palette::kBadge, false, false);
  // Two labels share the badge's rectangle: the live count, and a stand-by copy that
  // ShowCurrencyAmount swaps in. They are meant to be visible one at a time.
  RectTransform* amountRect = RectLayout::Stretched("TextAmount", badge);
  textAmount_ = AddBadgeText(amountRect);
  RectTransform* fakeRect = RectLayout::Stretched("TextFakeAmount", badge);
  textFakeAmount_ = AddBadgeText(fakeRect);
  fakeRect->gameObject()->SetActive(false);

  iconAds_ = AddImage(Corner("IconAds", rect, {76, 76}), PowerupSprites::AdMarker(76), Engine::Color::white(), false,
                      false);
  iconEmpty_ = AddImage(Corner("IconEmpty", rect, {76, 76}), PowerupSprites::EmptyMarker(76),
                        Engine::Color::white(), false, false);

  materialGreyscale_ = std::make_shared<Engine::Material>("Greyscale");
  materialGreyscale_->SetFloat("_GrayAmount", 1);

  button_ = rect->gameObject()->AddComponent<Orvo::UI::ButtonEx>();
  button_->SetTargetGraphic(background);
  button_->onClick.Subscribe(this, [this] { OnClick(); });

  iconAds_->gameObject()->SetActive(false);
  iconEmpty_->gameObject()->SetActive(false);
  // Fills the badge before the first Update. A count of 0 is briefly written as a number here, and
  // the first refresh then replaces the badge with a marker.
  amount_ = UserData::Powerup(powerupType_);
  textAmount_->SetText(std::to_string(amount_));
}

void PowerupUI::Start() {
  iconAds_->gameObject()->SetActive(false);
  iconEmpty_->gameObject()->SetActive(false);
}

// The pulse tween holds a raw pointer to this transform, so it must not outlive the button.
void PowerupUI::OnDestroy() { Engine::TweenManager::Instance().KillTarget(transform()); }

void PowerupUI::Update() {
  // The pause stops just the refresh; the pulse goes on.
  if (!isPauseUIUpdate_) RefreshUI();
  UpdatePulse();
}

void PowerupUI::RefreshUI() {
  amount_ = UserData::Powerup(powerupType_);
  textAmount_->SetText(std::to_string(amount_));
  if (amount_ <= 0) {
    // The hint button turns into an ad offer, other types go empty. The flag also makes this
    // branch act once per run-out: without the early return ShowMarker would restart its animation
    // every frame.
    bool& flag = powerupType_ == PowerupType::Hint ? shouldWatchAds_ : isEmpty_;
    if (flag) return;
    flag = true;
    ShowMarker((powerupType_ == PowerupType::Hint ? iconAds_ : iconEmpty_)->gameObject());
    button_->SetInteractable(true);
    return;
  }
  // EnableButton would lift the lock and the greyscale, so a locked button must not get there even
  // with powerups in stock.
  if (isForcedDisable_) return;
  EnableButton();
}

void PowerupUI::EnableButton() {
  // Called on every refresh with a positive count, so the animated steps are guarded. The flags
  // are read before they are cleared, as they tell which marker is still up.
  if (shouldWatchAds_) HideMarker(iconAds_->gameObject());
  if (isEmpty_) HideMarker(iconEmpty_->gameObject());
  shouldWatchAds_ = isEmpty_ = false;
  button_->SetInteractable(true);
  SetGreyscale(false);
  // Grows the badge back in after a marker had replaced it. Run unguarded, this would throw the
  // scale back to zero each frame.
  if (!isShowingAmount_) {
    isShowingAmount_ = true;
    Engine::Transform* badge = iconBackgroundAmount_->transform();
    badge->gameObject()->SetActive(true);
    badge->SetLocalScale(Vector3::zero());
    Engine::DOScale(badge, 1.0f, kBadgeDuration).SetEase(Engine::Ease::OutElastic);
  }
}

void PowerupUI::ShowMarker(GameObject* marker) {
  // The marker takes the badge's corner.
  isShowingAmount_ = false;
  // Clearing the flag above is what lets EnableButton bring the badge back later.
  iconBackgroundAmount_->gameObject()->SetActive(false);
  UiAnimationExtensions::ScaleIn(marker->transform(), kMarkerDuration);
}

void PowerupUI::HideMarker(GameObject* marker) {
  UiAnimationExtensions::ScaleOutDeactivate(marker->transform(), kMarkerDuration);
}

void PowerupUI::SetGreyscale(bool grey) {
  // A null material puts the normal look back. Icon and badge are covered; the card and the
  // markers keep their colours.
  std::shared_ptr<Engine::Material> material = grey ? materialGreyscale_ : nullptr;
  iconPowerup_->SetMaterial(material);
  iconBackgroundAmount_->SetMaterial(material);
}

void PowerupUI::UpdatePulse() {
  if (!isPlayingAnimation_) return;
  // The countdown starts at 0, so the first pulse comes on the first Update after PlayAnimation,
  // and later ones every 1.6 seconds.
  animationInterval_ -= Engine::Time::deltaTime();
  if (animationInterval_ > 0) return;
  animationInterval_ = PulseInterval;
  Engine::Transform* t = transform();
  // The shrink is started by the end of the growth, so killing the transform's tweens midway also
  // prevents the second half.
  Engine::DOScale(t, kPulseScale, kPulseHalf).SetEase(Engine::Ease::OutSine).OnComplete([t] {
    Engine::DOScale(t, 1.0f, kPulseHalf).SetEase(Engine::Ease::OutSine);
  });
}

void PowerupUI::ForceDisable() {
  // The flag is needed besides the button state, because the next refresh with a positive count
  // would otherwise make the button pressable again.
  isForcedDisable_ = true;
  button_->SetInteractable(false);
  SetGreyscale(true);
}

void PowerupUI::RevokeForceDisable() {
  isForcedDisable_ = false;
  button_->SetInteractable(true);
  SetGreyscale(false);
  // Done here and not left to the next refresh, which may be paused.
  if (UserData::Powerup(powerupType_) > 0) EnableButton();
}

void PowerupUI::PlayAnimation() { isPlayingAnimation_ = true; }

void PowerupUI::StopAnimation() {
  isPlayingAnimation_ = false;
  // Kill first, then start the return to normal size: the other way round the kill would take the
  // new tween as well. Zeroing the interval lets the next PlayAnimation pulse without a wait.
  Engine::TweenManager::Instance().KillTarget(transform());
  Engine::DOScale(transform(), 1.0f, kStopDuration);
  animationInterval_ = 0;
}

void PowerupUI::ShowCurrencyAmount() {
  // Copies the number as it stands now. Later refreshes write to the hidden live label, so the
  // copy doesn't follow them.
  textFakeAmount_->SetText(textAmount_->text());
  textFakeAmount_->gameObject()->SetActive(true);
  textAmount_->gameObject()->SetActive(false);
}

void PowerupUI::HideCurrencyAmount() {
  textAmount_->gameObject()->SetActive(true);
  textFakeAmount_->gameObject()->SetActive(false);
}

std::optional<std::string> PowerupUI::BadgeText() const {
  // Also none when a parent of the badge is inactive, for instance while the whole button is
  // hidden.
  if (!iconBackgroundAmount_->gameObject()->activeInHierarchy()) return std::nullopt;
  const Text* shown = textFakeAmount_->gameObject()->activeSelf() ? textFakeAmount_ : textAmount_;
  return shown->text();
}

void PowerupUI::PauseUpdateUI() { isPauseUIUpdate_ = true; }
void PowerupUI::ResumeUpdateUI() { isPauseUIUpdate_ = false; }

void PowerupUI::OnClick() {
  // OnClick is public and can be called without the button, so the state is checked here too.
  if (!button_->interactable()) return;
  if (shouldWatchAds_) {
    WatchAdForPowerup();
    return;
  }
  if (isEmpty_) return;
  onPowerupClicked.Invoke();
}

void PowerupUI::WatchAdForPowerup() {
  auto* app = Orvo::AppServices::Current();
  if (!app) {
    Engine::Log::Warning("No app to show a rewarded ad for a powerup.");
    return;
  }
  const std::string placement = Placement(powerupType_);
  // The button may be gone when the ad ends. Type and placement are copied into the callback so
  // that the grant and its record work without it.
  Engine::Weak<PowerupUI> self(this);
  const PowerupType type = powerupType_;
  app->ShowRewardedAd(placement, [self, type, placement]() -> std::optional<AnalyticsReward> {
    UserData::AddPowerup(type, RewardAmount);
    if (PowerupUI* ui = self.get()) {
      // Paused straight after the grant, before a refresh can show the new count ahead of the
      // fly-in.
      ui->PauseUpdateUI();
      // The offer to double waits for the ad to close.
      Engine::StartSequence(ui, [](Engine::Weak<PowerupUI> weak) -> Engine::Routine {
        co_await Engine::WaitUntil([] { return !IsAdPlaying(); });
        if (PowerupUI* u = weak.get()) u->AskDouble(RewardAmount);
      }(self));
    }
    return RewardRecord(placement, type, RewardAmount);
  });
}

void PowerupUI::AskDouble(int32_t granted) {
  // The reward popup grants the second share itself once the doubling ad has been watched.
  auto reward = std::make_shared<RewardPowerUpSO>(Placement(powerupType_), powerupType_, granted);
  Engine::Weak<PowerupUI> self(this);
  const bool shown = PowerupRewardPopupController::GetOrCreate()->Show(
      Placement(powerupType_), std::move(reward), [self, granted](bool doubled) {
        // The total is for display: with 1 granted, a doubled reward flies in as 2.
        if (PowerupUI* ui = self.get()) ui->FinishReward(doubled ? granted * 2 : granted);
      });
  // FinishReward lifts the pause, so it has to run even when no popup came up.
  if (!shown) FinishReward(granted);
}

void PowerupUI::FinishReward(int32_t granted) {
  lastRewardShown_ = granted;
  auto* hud = InGameUIController::Instance();
  // With no HUD to fly through, or nothing to show, the live count returns at once.
  if (!hud || granted <= 0) {
    ResumeUpdateUI();
    return;
  }
  // The reward flies in from the middle of the screen; the live count comes back after.
  auto reward = std::make_shared<PowerupFlyInReward>(powerupType_, granted);
  Engine::Weak<PowerupUI> self(this);
  // SpawnReward gets a raw pointer; the callback's copy of the shared pointer keeps the reward
  // alive as long as the callback is held.
  hud->SpawnReward(reward.get(), {0, 0}, granted, [self, reward] {
    if (PowerupUI* ui = self.get()) ui->ResumeUpdateUI();
  });
}

}  // namespace Sticker::UI
