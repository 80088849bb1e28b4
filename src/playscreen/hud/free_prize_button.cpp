/*
 * Shows the way to the next free prize as a filling bar with three pips, a claim label or a
 * countdown, with a badge for prizes waiting to be claimed. Create builds all the children at
 * once, so Start, Update and the event handlers can use them unchecked. On each event SetupBar
 * reads the controller and the sticker count, picks the mode and sets the bar's target; SetMode
 * swaps the areas, and Update moves the bar and carries out badge requests. A click opens the
 * prize popup.
 */
#include "playscreen/hud/free_prize_button.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/debug/state_report.h"
#include "engine/json/json.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "playscreen/hud/hud_widgets.h"
#include "playscreen/rewards/free_prize_popup_ui_controller.h"
#include "playscreen/rewards/free_prize_sprites.h"
#include "progression/model/user_data.h"
#include "progression/ui/palette.h"
#include "progression/ui/popup_widgets.h"
#include "progression/ui/tray_sprites.h"
#include "progression/ui/ui_animation_extensions.h"
#include "rewards/free_prize/free_prize_controller.h"
#include "services/ui/button_ex.h"

namespace Sticker::UI::FreePrize {

using Engine::Color;
using Engine::Image;
using Engine::RectTransform;
using Engine::Vector2;
using Engine::Vector3;
using namespace PopupWidgets;

namespace {

constexpr Vector2 kBarSize{150, 26};
constexpr float kPipSize = 22;
constexpr float kIconSize = 128;
constexpr float kPulseScale = 1.5f;
// Length of each half of the pulse, so growing and shrinking take 0.5 s together.
constexpr float kPulseHalf = 0.25f;
const Color kTrack = Color::FromRGBA8(0xe6, 0xe0, 0xf0);
const Color kFill = Color::FromRGBA8(0xff, 0xb8, 0x1c);
const Color kPipOpen = Color::FromRGBA8(0xd8, 0xd2, 0xe4);
const Color kPipReached = Color::FromRGBA8(0xff, 0xb8, 0x1c);
const Color kPipClaimed = Color::FromRGBA8(0x3d, 0xc2, 0x6b);
constexpr PrizeTier kTiers[] = {PrizeTier::TIER_1, PrizeTier::TIER_2, PrizeTier::TIER_3};

const char* ModeName(FreePrizeButton::Mode mode) {
  switch (mode) {
    case FreePrizeButton::Mode::Bar:
      return "bar";
    case FreePrizeButton::Mode::Claim:
      return "claim";
    case FreePrizeButton::Mode::Countdown:
      return "countdown";
  }
  return "bar";
}

}  // namespace

FreePrizeButton* FreePrizeButton::Create(Engine::Transform* parent, Vector2 anchor, Vector2 position) {
  RectTransform* rt = HudWidgets::MakeAnchored(ButtonName, parent, anchor, {0.5f, 0.5f}, Size, position);
  auto* button = rt->gameObject()->AddComponent<FreePrizeButton>();
  button->Build();
  return button;
}

void FreePrizeButton::Build() {
  auto* rt = static_cast<RectTransform*>(transform());
  HudWidgets::AddCard(rt, 40, true);
  button_ = HudWidgets::AddButton(rt);
  button_->onClick.Subscribe(this, [this] { OnClick(); });

  icon_ = Rect("Icon", rt, {kIconSize, kIconSize}, {0, 34});
  giftBottom_ = Picture(Rect("GiftBottom", icon_, {kIconSize, kIconSize}, {}),
                        Sticker::UI::FreePrizeSprites::GiftBottom(PrizeTier::TIER_1, 160), Color::white(), false);
  giftTop_ = Picture(Rect("GiftTop", icon_, {kIconSize, kIconSize}, {}),
                     Sticker::UI::FreePrizeSprites::GiftTop(PrizeTier::TIER_1, 160), Color::white(), false);

  // Holds the track, the fill and the pips, so that a change of mode can scale or hide them as
  // one.
  barArea_ = Rect("Bar", rt, {kBarSize.x, kBarSize.y + kPipSize + 10}, {0, -58});
  Picture(Rect("Track", barArea_, kBarSize, {0, 14}), TraySprites::RoundedRect(13), kTrack);
  barFill_ = Picture(Rect("Fill", barArea_, kBarSize, {0, 14}), TraySprites::RoundedRect(13), kFill);
  barFill_->type = Image::Type::Filled;
  barFill_->fillMethod = Image::FillMethod::Horizontal;
  barFill_->fillOrigin = 0;
  barFill_->SetFillAmount(0);
  for (PrizeTier tier : kTiers) {
    // The tier's numeric value is its pip's index, here and in RefreshPips. Index 0 lands at x =
    // -40, 1 at 0 and 2 at 40.
    const int i = static_cast<int>(tier);
    pips_[i] = Picture(Rect("Pip" + std::to_string(i + 1), barArea_, {kPipSize, kPipSize}, {(i - 1) * 40.0f, -18}),
                       TraySprites::Disc(32), kPipOpen, false);
  }

  countdownArea_ = Rect("CountdownArea", rt, {176, 56}, {0, -70});
  Picture(countdownArea_, TraySprites::RoundedRect(28), Palette::kPlayInk);
  countdownLabel_ = Label(Rect("Text", countdownArea_, {166, 50}, {}), "24:00:00", 36, Color::white());
  countdownArea_->gameObject()->SetActive(false);

  claimArea_ = Rect("ClaimArea", rt, {168, 60}, {0, -68});
  Picture(claimArea_, TraySprites::RoundedRect(30), Palette::kGreenButton);
  Label(Rect("Text", claimArea_, {156, 52}, {}), "Claim!", 40, Color::white(), true, Palette::kGreenButtonLip);
  claimArea_->gameObject()->SetActive(false);

  badge_ = Rect("Badge", rt, {64, 64}, {Size.x / 2 - 14, Size.y / 2 - 14});
  Picture(badge_, TraySprites::Disc(64), Palette::kBadge, false);
  badgeText_ = Label(Rect("Text", badge_, {56, 56}, {}), "1", 40, Palette::kBadgeText);
  badge_->gameObject()->SetActive(false);
}

void FreePrizeButton::Start() {
  FreePrizeController* controller = FreePrizeController::Instance();
  if (controller) {
    // Taken before the first SetupBar, so a player who is already on a later tier does not set off
    // a tier change on opening the screen.
    currentTier_ = controller->GetClaimTier();
    controller->onProgressChanged.Subscribe(this, [this] {
      SetupBar();
      RequestBadgeUpdate();
    });
  }
  UserData::onChangeStickerCount.Subscribe(this, [this] {
    SetupBar();
    RequestBadgeUpdate();
    // Once the third tier is claimed the button only counts down, so new stickers no longer make
    // the gift pulse.
    if (auto* c = FreePrizeController::Instance(); c && !c->HasClaimedTier3()) Pulsate();
  });
  // The popup is looked up once for this subscription, so it has to exist by the time Start runs.
  if (auto* popup = FreePrizePopupUIController::Instance())
    popup->onFinishOpeningGift.Subscribe(this, [this] {
      SetupBar();
      RequestBadgeUpdate();
    });
  countdownArea_->gameObject()->SetActive(false);
  claimArea_->gameObject()->SetActive(false);
  SetupBar();
  // The first display jumps straight to the target; only later changes slide there in Update.
  barValue_ = barTarget_;
  barFill_->SetFillAmount(barMax_ > 0 ? std::clamp(barValue_ / barMax_, 0.0f, 1.0f) : 0);
  if (controller) countdownLabel_->SetText(controller->CountdownTimeFormatted());
  RequestBadgeUpdate();
  // The id is kept so that OnDestroy can take the provider away again, and the weak handle keeps
  // the provider from reaching a button that is gone.
  stateProvider_ = Engine::StateReport::Get().AddProvider(
      [self = Engine::Weak<FreePrizeButton>(this)](Engine::Json& state) {
        if (self) self->FillState(state);
      });
}

// The tweens run on the children's transforms, not on the button's own, so each child is cleared
// by itself. A stateProvider_ of -1 means that nothing is registered.
void FreePrizeButton::OnDestroy() {
  if (stateProvider_ >= 0) Engine::StateReport::Get().RemoveProvider(stateProvider_);
  stateProvider_ = -1;
  claimAreaHide_.Stop();
  auto& tweens = Engine::TweenManager::Instance();
  for (RectTransform* rt : {icon_, barArea_, countdownArea_, claimArea_, badge_})
    if (rt) tweens.KillTarget(rt->transform());
}

void FreePrizeButton::Update() {
  // However many requests come in between two frames, the badge is redone once.
  if (badgeUpdateRequested_) {
    badgeUpdateRequested_ = false;
    UpdateBadge();
  }
  // Each frame the bar closes the share elapsed / BarMoveDuration of what is left.
  const float step = std::min(1.0f, Engine::Time::unscaledDeltaTime() / BarMoveDuration);
  // The share is capped at 1, so a long frame lands on the target instead of passing it. With 20
  // left and a share of 0.1 the bar moves 2, and 1.8 in the next frame.
  barValue_ += (barTarget_ - barValue_) * step;
  // Closing a share of the rest would approach the target without reaching it, so the last
  // hundredth is skipped.
  if (std::abs(barTarget_ - barValue_) < 0.01f) barValue_ = barTarget_;
  barFill_->SetFillAmount(barMax_ > 0 ? std::clamp(barValue_ / barMax_, 0.0f, 1.0f) : 0);
  // Counts in unscaled time, so the label keeps running while game time is slowed or stopped.
  // Dropping the remainder at each reset does no harm, because the text comes from the controller
  // and is not counted here.
  countdownTimer_ += Engine::Time::unscaledDeltaTime();
  if (countdownTimer_ >= 1) {
    countdownTimer_ = 0;
    if (auto* controller = FreePrizeController::Instance())
      countdownLabel_->SetText(controller->CountdownTimeFormatted());
  }
}

// Picks the mode in order of priority: countdown once the third tier is claimed, then claim, then
// bar. It sets only the bar's target and maximum; Update does the moving.
void FreePrizeButton::SetupBar() {
  FreePrizeController* controller = FreePrizeController::Instance();
  if (!controller) return;
  RefreshPips();
  if (controller->HasClaimedTier3()) {
    countdownLabel_->SetText(controller->CountdownTimeFormatted());
    SetMode(Mode::Countdown);
    return;
  }
  const PrizeTier tier = controller->GetClaimTier();
  // The ranges, 30 for the first two tiers and 40 for the third, have to agree with the gaps
  // between the thresholds, or the bar would not fill just as a tier is reached.
  float range = 30;
  switch (tier) {
    case PrizeTier::TIER_1:
      tierStartValue_ = 0;
      break;
    case PrizeTier::TIER_2:
      tierStartValue_ = static_cast<float>(FreePrizeProgress::Tier1Threshold);
      break;
    case PrizeTier::TIER_3:
      tierStartValue_ = static_cast<float>(FreePrizeProgress::Tier2Threshold);
      range = 40;
      break;
  }
  // The head start is added to both maximum and target, so a tier without stickers still shows
  // some fill and a finished one is exactly full. With 12 stickers in the first tier the target is
  // 12 plus the head start, out of 30 plus the head start.
  barMax_ = range + BarHeadStart;
  barTarget_ = std::clamp(static_cast<float>(UserData::GetStickerCount()) - tierStartValue_ + BarHeadStart, 0.0f,
                          barMax_);
  giftBottom_->SetSprite(Sticker::UI::FreePrizeSprites::GiftBottom(tier, 160));
  giftTop_->SetSprite(Sticker::UI::FreePrizeSprites::GiftTop(tier, 160));
  // Returning here leaves currentTier_ as it was, so the tier change is still noticed when the
  // next tier's bar appears.
  if (controller->CanClaimFreePrize()) {
    SetMode(Mode::Claim);
    return;
  }
  const bool tierChanged = tier != currentTier_;
  currentTier_ = tier;
  // A bar already on show for the same tier is left alone, so a new sticker only moves its fill
  // and does not replay the pop.
  if (mode_ != Mode::Bar || tierChanged) {
    // A new tier's bar starts from its own beginning.
    if (tierChanged) barValue_ = std::min(barValue_, BarHeadStart);
    // Comes before the zero scale, because SetMode ends the area's tweens and sets its scale back
    // to one.
    SetMode(Mode::Bar);
    barArea_->transform()->SetLocalScale(Vector3::zero());
    Engine::DOScale(barArea_->transform(), 1.0f, ScaleDuration).SetEase(Engine::Ease::OutBack).SetUpdate(true);
  }
}

// Swaps the visible area. Claim and Countdown do nothing when already on show, since SetupBar asks
// for them again at every event and their animations would start over.
void FreePrizeButton::SetMode(Mode mode) {
  const Mode previous = mode_;
  mode_ = mode;
  auto& tweens = Engine::TweenManager::Instance();
  switch (mode) {
    case Mode::Bar:
      claimAreaHide_.Stop();
      // A shrink from an earlier mode may still be running and would switch the bar off again at
      // its end.
      tweens.KillTarget(barArea_->transform());
      barArea_->gameObject()->SetActive(true);
      barArea_->transform()->SetLocalScale(Vector3::one());
      countdownArea_->gameObject()->SetActive(false);
      // Coming from Claim, the claim area stays for now: the sequence that UpdateBadge starts
      // hides it after the badge has shrunk.
      if (previous == Mode::Countdown) claimArea_->gameObject()->SetActive(false);
      break;
    case Mode::Claim:
      if (previous != Mode::Claim || !claimArea_->gameObject()->activeSelf()) {
        claimAreaHide_.Stop();
        countdownArea_->gameObject()->SetActive(false);
        UiAnimationExtensions::ScaleOutDeactivate(barArea_->transform(), ScaleDuration);
        // Delayed by one ScaleDuration, so the label grows only after the bar has shrunk away.
        UiAnimationExtensions::ScaleIn(claimArea_->transform(), ScaleDuration).SetDelay(ScaleDuration);
      }
      break;
    case Mode::Countdown:
      if (previous != Mode::Countdown || !countdownArea_->gameObject()->activeSelf()) {
        claimAreaHide_.Stop();
        claimArea_->gameObject()->SetActive(false);
        UiAnimationExtensions::ScaleOutDeactivate(barArea_->transform(), ScaleDuration);
        UiAnimationExtensions::ScaleIn(countdownArea_->transform(), ScaleDuration);
      }
      break;
  }
}

void FreePrizeButton::RefreshPips() {
  FreePrizeController* controller = FreePrizeController::Instance();
  if (!controller) return;
  for (PrizeTier tier : kTiers) {
    const int i = static_cast<int>(tier);
    // Claimed is asked first, so a tier both reached and claimed takes the claimed colour.
    pips_[i]->SetColor(controller->HasClaimedTier(tier)   ? kPipClaimed
                       : controller->HasReachedTier(tier) ? kPipReached
                                                          : kPipOpen);
  }
}

void FreePrizeButton::UpdateBadge() {
  FreePrizeController* controller = FreePrizeController::Instance();
  const bool show = controller && controller->CanClaimFreePrize();
  // Set before the early return, because the count can change while the badge stays up.
  if (controller) badgeText_->SetText(std::to_string(controller->ClaimCount()));
  if (show == badgeShown_) return;
  badgeShown_ = show;
  auto& tweens = Engine::TweenManager::Instance();
  tweens.KillTarget(badge_->transform());
  if (show) {
    UiAnimationExtensions::ScaleIn(badge_->transform(), ScaleDuration);
    return;
  }
  UiAnimationExtensions::ScaleOutDeactivate(badge_->transform(), ScaleDuration);
  // The button is passed as an argument, not captured: the coroutine keeps its parameters, while
  // the lambda object is gone after this statement. The mode is checked after the wait, since a
  // new prize may have become claimable meanwhile.
  claimAreaHide_ = Engine::StartSequence(this, [](FreePrizeButton* button) -> Engine::Routine {
    co_await Engine::WaitRealSeconds(ScaleDuration);
    if (button->mode_ != Mode::Claim) button->claimArea_->gameObject()->SetActive(false);
  }(this));
}

// One pulse at a time: stickers placed during it do not restart it, and pulsing_ is cleared only
// when the way back has finished.
void FreePrizeButton::Pulsate() {
  if (pulsing_) return;
  pulsing_ = true;
  Engine::Weak<FreePrizeButton> self(this);
  Engine::Transform* icon = icon_->transform();
  Engine::DOScale(icon, kPulseScale, kPulseHalf)
      .SetEase(Engine::Ease::OutBack)
      .SetUpdate(true)
      .OnComplete([self, icon] {
        Engine::DOScale(icon, 1.0f, kPulseHalf)
            .SetEase(Engine::Ease::OutBack)
            .SetUpdate(true)
            .OnComplete([self] {
              if (FreePrizeButton* b = self.get()) b->pulsing_ = false;
            });
      });
}

void FreePrizeButton::OnClick() {
  if (auto* popup = FreePrizePopupUIController::Instance()) popup->ShowPopup();
}

// An inactive button reports nothing; badge and countdown carry their text only while they are on
// show.
void FreePrizeButton::FillState(Engine::Json& state) const {
  if (!gameObject()->activeInHierarchy()) return;
  state["free_prize"].Set(
      "button", Engine::Json::Object({{"mode", ModeName(mode_)},
                                      {"badge", badgeShown_ ? Engine::Json(badgeText_->text()) : Engine::Json()},
                                      {"countdown", mode_ == Mode::Countdown ? Engine::Json(countdownLabel_->text())
                                                                             : Engine::Json()}}));
}

}  // namespace Sticker::UI::FreePrize
