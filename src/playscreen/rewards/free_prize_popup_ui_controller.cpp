/*
 * Shows the free-prize popup and plays the opening of a claimed gift in its place. A claim is
 * captured at the press, passes through a rewarded ad unless FreePrizeMode is 0, and then takes
 * stage_ through Appearing, Ready, Opening and Prize until HideResult sets it back to None. The
 * prize is granted on entering the Prize stage, not at the press or the touch. claimSerial_
 * numbers the current run, so that ad callbacks, tweens and routines that end late can tell they
 * are stale. Refresh redraws the panel from the controller and the sticker count.
 */
#include "playscreen/rewards/free_prize_popup_ui_controller.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "board/game_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/debug/state_report.h"
#include "engine/json/json.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"
#include "engine/ui/back_stack.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "platform/random.h"
#include "playscreen/effects/sound_controller.h"
#include "playscreen/powerups/powerup_sprites.h"
#include "playscreen/rewards/free_prize_progress_bar_gift_ui.h"
#include "playscreen/rewards/free_prize_result_gift_ui.h"
#include "playscreen/rewards/free_prize_sprites.h"
#include "progression/model/user_data.h"
#include "progression/ui/palette.h"
#include "progression/ui/popup_widgets.h"
#include "progression/ui/tray_sprites.h"
#include "progression/ui/ui_animation_extensions.h"
#include "progression/ui/ui_touch_blocker.h"
#include "rewards/free_prize/free_prize_controller.h"
#include "services/ads/default_ad_provider.h"
#include "services/analytics/analytics_sink.h"
#include "services/app_services.h"
#include "services/orvo_controller.h"
#include "services/remote_vars.h"
#include "services/ui/button_ex.h"

namespace Sticker::UI {

using Engine::Color;
using Engine::GameObject;
using Engine::Image;
using Engine::RectTransform;
using Engine::Text;
using Engine::Vector2;
using Engine::Vector3;
using namespace PopupWidgets;

namespace {

constexpr Vector2 kReferenceResolution{1080, 1920};
constexpr Vector2 kPanelSize{900, 980};
constexpr float kBarWidth = 700;
constexpr float kBarHeight = 44;
constexpr float kBarY = -30;
constexpr float kGiftSize = 140;
constexpr float kCheckpointSize = 72;
constexpr float kResultGiftSize = 520;
constexpr float kPrizeSize = 300;
// The pieces are built once and thrown again at each opening. Each runs a move and a turn, so one
// opening starts 72 tweens.
constexpr int kConfettiCount = 36;
const Color kGrey = Color::FromRGBA8(0xb4, 0xb4, 0xbe);
const Color kGreyLip = Color::FromRGBA8(0x8a, 0x8a, 0x96);
const Color kBackdrop = Color::FromRGBA8(0x1e, 0x14, 0x3c, 170);
const Color kTrack = Color::FromRGBA8(0xe6, 0xe0, 0xf0);
const Color kFill = Color::FromRGBA8(0xff, 0xb8, 0x1c);
const Color kConfettiColours[] = {Color::FromRGBA8(0xff, 0x6b, 0x6b), Color::FromRGBA8(0x4f, 0xa3, 0xff),
                                  Color::FromRGBA8(0xff, 0xd1, 0x4a), Color::FromRGBA8(0x3d, 0xc2, 0x6b),
                                  Color::FromRGBA8(0xb0, 0x6c, 0xe8)};
// The tier values double as indices into checkpoints_ and gifts_, so they must be 0, 1 and 2;
// BuildPanel also takes index 2 as the end of the bar.
constexpr PrizeTier kTiers[] = {PrizeTier::TIER_1, PrizeTier::TIER_2, PrizeTier::TIER_3};

// Gives the popup's buttons one common pill style. captionOut, when passed, receives the label,
// for a caption that has to change later.
Orvo::UI::ButtonEx* MakeButton(const char* name, Engine::Transform* parent, Vector2 position, const std::string& caption,
                               Color face, Color lip, Vector2 size, Text** captionOut = nullptr) {
  PillStyle style;
  style.size = size;
  style.radius = 72;
  style.fontSize = 60;
  style.group = false;
  return PillButton(name, parent, position, caption, face, lip, style, captionOut);
}

// A pale stripe that sweeps across a button, over and over, to draw the eye to it.
RectTransform* AddShine(RectTransform* button, float width) {
  RectTransform* shine = Rect("ShineSweep", button, {60, button->sizeDelta().y - 24}, {-width / 2, 0});
  Picture(shine, TraySprites::RoundedRect(24), Color{1, 1, 1, 0.35f});
  shine->gameObject()->SetActive(false);
  return shine;
}

// Starts the sweep afresh from the left: at a width of 560 the stripe runs from x -240 to 240,
// turning back 40 short of each edge. The old tween is killed first, or two endless sweeps would
// pull at the same transform.
void StartShine(RectTransform* shine, float width) {
  Engine::TweenManager::Instance().KillTarget(shine->transform());
  shine->gameObject()->SetActive(true);
  shine->SetAnchoredPosition({-width / 2 + 40, 0});
  Engine::DOLocalMoveX(shine->transform(), width / 2 - 40, 1.1f)
      .SetEase(Engine::Ease::InOutSine)
      .SetLoops(-1, Engine::LoopType::Restart)
      .SetUpdate(true);
}

// Kills the sweep as well as hiding the stripe, since its loop has no end of its own.
void StopShine(RectTransform* shine) {
  Engine::TweenManager::Instance().KillTarget(shine->transform());
  shine->gameObject()->SetActive(false);
}

// The compass has its own icon; every other type gets the bulb.
std::shared_ptr<Engine::Sprite> PrizeSprite(PowerupType type) {
  return type == PowerupType::Compass ? PowerupSprites::CompassIcon(256) : PowerupSprites::BulbIcon(256);
}

// A null controller counts as not playing, so callers can pass Instance() unchecked.
bool IsLevelPlaying(const GameController* game) { return game && game->IsLevelLoaded() && !game->IsFinished(); }

}  // namespace

// Build runs before the pointer is handed out, because the other methods use the widgets without
// null checks.
FreePrizePopupUIController* FreePrizePopupUIController::Create() {
  auto* go = GameObject::CreateWith<RectTransform>(PopupName, nullptr);
  auto* popup = go->AddComponent<FreePrizePopupUIController>();
  popup->Build();
  return popup;
}

// Panel and result share one canvas and both begin hidden. ShowPopup scales the panel in, and
// ShowGift swaps it for the result.
void FreePrizePopupUIController::Build() {
  canvas_ = gameObject()->AddComponent<Engine::Canvas>();
  canvas_->renderMode = Engine::RenderMode::ScreenSpaceOverlay;
  canvas_->sortingOrder = DefaultSortOrder;
  auto* scaler = gameObject()->AddComponent<Engine::CanvasScaler>();
  scaler->uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = kReferenceResolution;
  scaler->matchWidthOrHeight = 0.5f;
  BuildPanel();
  BuildResult();
  panel_->gameObject()->SetActive(false);
  result_->gameObject()->SetActive(false);
}

// Most heights are taken from half the panel's height of 980: the title sits at 490 - 100 = 390
// and the claim button at -490 + 150 = -340. The bar and what belongs to it are placed from kBarY
// instead, so they move together.
void FreePrizePopupUIController::BuildPanel() {
  panel_ = Rect("FreePrizePanel", transform(), kPanelSize, {0, 40});
  Shadow(panel_, 64, 36, 18);
  Picture(Rect("Card", panel_, kPanelSize, {}), TraySprites::RoundedRect(64), Color::white(), true, true);
  panel_->gameObject()->AddComponent<UITouchBlocker>();
  Label(Rect("Title", panel_, {kPanelSize.x - 200, 110}, {0, kPanelSize.y / 2 - 100}), "Free Prize", 80,
        Palette::kPlayInk);
  Label(Rect("Subtitle", panel_, {kPanelSize.x - 120, 70}, {0, kPanelSize.y / 2 - 190}),
        "Place stickers to fill the bar", 44, Palette::kPlayInk, false);
  RectTransform* timer = Rect("Countdown", panel_, {420, 84}, {0, kPanelSize.y / 2 - 290});
  Picture(timer, TraySprites::RoundedRect(42), Palette::kCream);
  countdownLabel_ = Label(Rect("Text", timer, {380, 70}, {}), "24:00:00", 50, Palette::kPlayInk);

  RectTransform* bar = Rect("Bar", panel_, {kBarWidth, kBarHeight}, {0, kBarY});
  Picture(bar, TraySprites::RoundedRect(22), kTrack);
  fillBar_ = Picture(Rect("Fill", bar, {kBarWidth, kBarHeight}, {}), TraySprites::RoundedRect(22), kFill);
  // A filled image is cut off at the amount rather than resized, so the bar keeps its size and
  // Refresh only has to set a share from 0 to 1.
  fillBar_->type = Image::Type::Filled;
  fillBar_->fillMethod = Image::FillMethod::Horizontal;
  fillBar_->fillOrigin = 0;
  fillBar_->SetFillAmount(0);
  for (PrizeTier tier : kTiers) {
    const int i = static_cast<int>(tier);
    // Places the tier by its share of the last threshold. On the bar of 700, centred at 0, a share
    // of 0.5 lands at x 0 and a share of 1 at 350, which half a checkpoint, 36, brings back to
    // 314.
    const float share = static_cast<float>(FreePrizeProgress::Threshold(tier)) /
                        static_cast<float>(FreePrizeProgress::Tier3Threshold);
    // The last checkpoint sits at the bar's end, inside the card.
    const float x = -kBarWidth / 2 + kBarWidth * share - (i == 2 ? kCheckpointSize / 2 : 0);
    checkpoints_[i] = Picture(Rect("Checkpoint" + std::to_string(i + 1), panel_, {kCheckpointSize, kCheckpointSize},
                                   {x, kBarY}),
                              TraySprites::StarIcon(96), Color::white(), false);
    // Takes the checkpoint's x, so the shift of the last checkpoint moves its gift too.
    gifts_[i] = FreePrizeProgressBarGiftUI::Create(panel_, tier, {x, kBarY + 115}, kGiftSize);
  }
  counterLabel_ = Label(Rect("Counter", panel_, {400, 70}, {0, kBarY - 90}), "0/100", 48, Palette::kPlayInk);

  claimButton_ = MakeButton(ClaimButtonName, panel_, {0, -kPanelSize.y / 2 + 150}, "Claim", Palette::kGreenButton,
                            Palette::kGreenButtonLip, {560, 150}, &claimCaption_);
  // Kept for SetClaimInert, which recolours the face. The cast holds only as long as PillButton
  // makes an Image the target graphic.
  claimFace_ = static_cast<Image*>(claimButton_->targetGraphic());
  auto* adIcon = Rect("AdIcon", claimButton_->transform(), {80, 80}, {-200, 0});
  Picture(adIcon, PowerupSprites::AdMarker(96), Color::white(), false);
  claimAdIcon_ = adIcon->gameObject();
  claimShine_ = AddShine(static_cast<RectTransform*>(claimButton_->transform()), 560);
  claimButton_->onClick.Subscribe(this, [this] { OnClaimClicked(); });

  closeButton_ = MakeButton(CloseButtonName, panel_, {kPanelSize.x / 2 - 70, kPanelSize.y / 2 - 70}, "X",
                            Palette::kRoseButton, Palette::kRoseButtonLip, {110, 110});
  closeButton_->onClick.Subscribe(this, [this] { ClosePopup(); });
}

// Created from back to front: the dusk and the touch target first, then confetti, gift, prize and
// buttons, so that a later part lies over an earlier one. Keep this order when adding parts.
void FreePrizePopupUIController::BuildResult() {
  result_ = Engine::RectLayout::Stretched("FreePrizeResult", transform());
  // A dusk behind the gift, so it stands out on any picture.
  Picture(Engine::RectLayout::Stretched("Backdrop", result_), TraySprites::RoundedRect(4), kBackdrop, true, true);
  // The whole screen takes the touch that opens the gift.
  RectTransform* target = Engine::RectLayout::Stretched(GiftName, result_);
  // Fully transparent: this picture is there to be touched, not seen.
  Picture(target, TraySprites::RoundedRect(4), Color{0, 0, 0, 0}, true, true);
  // A plain button: the opening plays its own click.
  auto* targetButton = target->gameObject()->AddComponent<Engine::Button>();
  targetButton->onClick.Subscribe(this, [this] { OnGiftTouched(); });
  giftTarget_ = target->gameObject();

  confetti_ = Rect("Confetti", result_, {10, 10}, {0, 40});
  for (int i = 0; i < kConfettiCount; ++i) {
    RectTransform* piece = Rect("Piece", confetti_, {34, 22}, {});
    // The five colours repeat by index: piece 5 takes the first colour again. With 36 pieces the
    // first colour comes up 8 times and the others 7.
    Picture(piece, FreePrizeSprites::Confetti(32), kConfettiColours[i % std::size(kConfettiColours)], false);
    confettiPieces_.push_back(piece);
  }
  confetti_->gameObject()->SetActive(false);

  giftView_ = FreePrizeResultGiftUI::Create(result_, kResultGiftSize);
  // The lid's resting place, read before any opening has moved it. ShowGift and RevealPrize both
  // put the lid back here.
  lidStart_ = static_cast<RectTransform*>(giftView_->Top()->transform())->anchoredPosition();
  tapHint_ = Rect("TapHint", result_, {800, 90}, {0, -320});
  Label(tapHint_, "Tap to open!", 64, Color::white(), true, Palette::kPlayInk);

  prizeView_ = Rect("PrizeResult", result_, {kPrizeSize, kPrizeSize}, {0, 120});
  Picture(Rect("Glow", prizeView_, {kPrizeSize * 1.6f, kPrizeSize * 1.6f}, {}), TraySprites::Disc(256),
          Color{1, 0.92f, 0.55f, 0.45f}, false);
  prizeImage_ = Picture(Rect("Icon", prizeView_, {kPrizeSize, kPrizeSize}, {}), PrizeSprite(PowerupType::Hint),
                        Color::white(), false);
  quantityLabel_ = Label(Rect("Quantity", result_, {300, 120}, {0, -100}), "x1", 96, Color::white(), true,
                         Palette::kPlayInk);

  doubleButton_ = MakeButton(DoubleButtonName, result_, {0, -330}, "x2", Palette::kOrangeButton,
                             Palette::kOrangeButtonLip, {520, 150});
  auto* doubleAd = Rect("AdIcon", doubleButton_->transform(), {80, 80}, {-180, 0});
  Picture(doubleAd, PowerupSprites::AdMarker(96), Color::white(), false);
  doubleShine_ = AddShine(static_cast<RectTransform*>(doubleButton_->transform()), 520);
  doubleButton_->onClick.Subscribe(this, [this] { OnDoubleClicked(); });
  noThanksButton_ = MakeButton(NoThanksButtonName, result_, {0, -510}, "No, thanks", Palette::kBlueButton,
                               Palette::kBlueButtonLip, {520, 130});
  noThanksButton_->onClick.Subscribe(this, [this] { OnNoThanksClicked(); });
  // Hides all the parts built above. While stage_ is None it returns before it touches the sorting
  // order, the overlay or the panel.
  HideResult();
}

// Connects the popup to its sources of change. A copy that is not the registered instance stops at
// once, so it subscribes to nothing and reports no state.
void FreePrizePopupUIController::Start() {
  if (!IsRegisteredInstance()) return;
  if (auto* controller = FreePrizeController::Instance()) {
    // The tiers are brought up to date before the subscription; the Refresh at the end of Start
    // draws the outcome.
    controller->CheckFreePrizeTier();
    controller->onProgressChanged.Subscribe(this, [this] { RequestRefresh(); });
  }
  UserData::onChangeStickerCount.Subscribe(this, [this] { Refresh(); });
  // The provider holds the popup weakly, as the report can outlive it. The returned id is what
  // OnDestroy needs to remove it.
  stateProvider_ = Engine::StateReport::Get().AddProvider(
      [self = Engine::Weak<FreePrizePopupUIController>(this)](Engine::Json& state) {
        if (self) self->FillState(state);
      });
  Refresh();
}

// Routines and tween sequences are stopped here because their steps touch the popup's widgets.
// UnpauseGame gives back a pause the popup still holds, or the level would stay paused after it
// has gone.
void FreePrizePopupUIController::OnDestroy() {
  // A negative id means that no provider is registered.
  if (stateProvider_ >= 0) Engine::StateReport::Get().RemoveProvider(stateProvider_);
  stateProvider_ = -1;
  for (auto* handle : {&adWait_, &shakeStart_, &noThanksReveal_, &closing_}) handle->Stop();
  for (auto* seq : {&giftPopIn_, &giftShake_, &giftOpening_, &prizePopIn_}) seq->Kill();
  overlay_.Hide();
  back_.Reset();
  UnpauseGame();
  onFinishOpeningGift.Clear();
}

void FreePrizePopupUIController::Update() {
  if (refreshRequested_) {
    // Cleared before the redraw, so a request raised during Refresh is kept for the next frame
    // instead of being wiped.
    refreshRequested_ = false;
    Refresh();
  }
  // Unscaled time keeps the countdown moving while the game's time stands still. The label is
  // redrawn about once a second, not every frame.
  countdownTimer_ += Engine::Time::unscaledDeltaTime();
  if (countdownTimer_ >= 1) {
    countdownTimer_ = 0;
    RefreshCountdown();
  }
}

// 0 gives the gift straight away, 1 asks for an ad first; with no remote value set it is 1.
int FreePrizePopupUIController::FreePrizeMode() {
  return Tamber::RemoteVars::Has(RemoteVarsFreePrizeMode) ? Tamber::RemoteVars::Get<int32_t>(RemoteVarsFreePrizeMode)
                                                          : 1;
}

void FreePrizePopupUIController::RefreshCountdown() {
  if (auto* controller = FreePrizeController::Instance())
    countdownLabel_->SetText(controller->CountdownTimeFormatted());
}

// Redraws the whole panel from the controller and UserData, so it can be called again at any time
// with the same outcome. Without a controller the panel stays as it was last drawn.
void FreePrizePopupUIController::Refresh() {
  FreePrizeController* controller = FreePrizeController::Instance();
  if (!controller) return;
  for (PrizeTier tier : kTiers) {
    const int i = static_cast<int>(tier);
    checkpoints_[i]->SetSprite(controller->HasReachedTier(tier) ? FreePrizeSprites::Check(96)
                                                                : TraySprites::StarIcon(96));
    gifts_[i]->SetClaimed(controller->HasClaimedTier(tier));
    // The badge marks a tier that is reached but not yet claimed, so it goes once the tier has
    // been claimed.
    gifts_[i]->SetBadge(controller->HasReachedTier(tier) && !controller->HasClaimedTier(tier));
  }
  RefreshCountdown();
  const int32_t counter = UserData::GetStickerCount();
  counterLabel_->SetText(std::to_string(counter) + "/" + std::to_string(FreePrizeProgress::Tier3Threshold));
  // The label shows the plain count, while the bar stops at full: with a last threshold of 100,
  // 130 stickers read 130/100 over a bar filled to 1.
  fillBar_->SetFillAmount(
      std::clamp(static_cast<float>(counter) / static_cast<float>(FreePrizeProgress::Tier3Threshold), 0.0f, 1.0f));
  claimCaption_->SetText(controller->HasClaimedTier3() ? "Claimed" : "Claim");
  // A refresh can come while an ad runs or a gift shows; both keep the button inert, whatever the
  // controller would allow.
  SetClaimInert(claimInFlight_ || IsGiftShowing());
}

// Passing false does not enable the button by itself: the controller must also allow a claim.
// Face, lip, caption outline, ad icon and shine all follow that one answer, so they cannot
// disagree.
void FreePrizePopupUIController::SetClaimInert(bool inert) {
  FreePrizeController* controller = FreePrizeController::Instance();
  const bool usable = !inert && controller && controller->CanClaimFreePrize();
  claimButton_->SetInteractable(usable);
  claimFace_->SetColor(usable ? Palette::kGreenButton : kGrey);
  // The lip is found by its name; if that child or its Image is missing, only the lip's colour is
  // skipped.
  if (auto* lip = claimButton_->transform()->Find("Lip"))
    if (auto* image = lip->gameObject()->GetComponent<Image>()) image->SetColor(usable ? Palette::kGreenButtonLip : kGreyLip);
  // The style is copied, changed and set whole, so that the caption's other settings are kept.
  Engine::TextStyle caption = claimCaption_->style();
  caption.outlineColor = usable ? Palette::kGreenButtonLip : kGreyLip;
  claimCaption_->SetStyle(caption);
  claimAdIcon_->SetActive(usable && FreePrizeMode() == 1);
  if (usable) {
    // Refresh comes through here often, and starting a running sweep again would throw the stripe
    // back to the left each time.
    if (!claimShine_->gameObject()->activeSelf()) StartShine(claimShine_, 560);
  } else {
    StopShine(claimShine_);
  }
}

// Opens the panel, unless it is open already or the game is inside a nested book. The overlay goes
// one step below the canvas, so it covers the game and not the panel.
void FreePrizePopupUIController::ShowPopup() {
  if (isShowing_) return;
  if (auto* game = GameController::Instance(); game && game->CurrentNestedBook()) return;
  isShowing_ = true;
  // Comes before Refresh, as the check can change which tiers the panel draws as reached.
  if (auto* controller = FreePrizeController::Instance()) controller->CheckFreePrizeTier();
  Refresh();
  canvas_->sortingOrder = DefaultSortOrder;
  overlay_.ShowImmediately({Engine::RenderMode::ScreenSpaceOverlay, DefaultSortOrder - 1, OverlayOpacity});
  // While a gift shows, the back key does nothing but is still answered with true. Otherwise it
  // goes through the close button, so it follows the same path as a press.
  back_ = Engine::BackStack::Get().Push([this] {
    if (IsGiftShowing()) return true;
    Engine::BackStack::Click(closeButton_);
    return true;
  });
  // Held back until the panel has scaled in, when the callback below brings it.
  closeButton_->gameObject()->SetActive(false);
  closeButton_->transform()->SetLocalScale(Vector3::zero());
  Engine::Weak<FreePrizePopupUIController> self(this);
  UiAnimationExtensions::ScaleIn(panel_, ScaleDuration).OnComplete([self] {
    FreePrizePopupUIController* popup = self.get();
    // The popup may have been closed or destroyed during the scale-in. Pausing the level then
    // would leave it paused with no later close to release it.
    if (!popup || !popup->isShowing_) return;
    UiAnimationExtensions::ScaleIn(popup->closeButton_->transform(), ScaleDuration);
    popup->PauseGameIfPlaying();
  });
}

// Refuses while a gift is on show, so a claim that has reached its gift runs to the end first.
// Clearing isShowing_ also tells a scale-in still under way not to pause the game.
void FreePrizePopupUIController::ClosePopup() {
  if (!isShowing_ || IsGiftShowing()) return;
  isShowing_ = false;
  overlay_.Hide();
  back_.Reset();
  UiAnimationExtensions::ScaleOutDeactivate(panel_, ScaleDuration);
  UnpauseGame();
}

// pausedGame_ records that the pause was taken here, so a second call does not pause twice, and
// UnpauseGame leaves alone a pause that something else took.
void FreePrizePopupUIController::PauseGameIfPlaying() {
  GameController* game = GameController::Instance();
  if (pausedGame_ || !IsLevelPlaying(game)) return;
  pausedGame_ = true;
  game->PauseGame();
}

void FreePrizePopupUIController::UnpauseGame() {
  if (!pausedGame_) return;
  pausedGame_ = false;
  if (auto* game = GameController::Instance()) game->UnpauseGame();
}

// Starts a claim. claimInFlight_ turns away further presses until RevealPrize clears it, or until
// the attempt is given up below.
void FreePrizePopupUIController::OnClaimClicked() {
  FreePrizeController* controller = FreePrizeController::Instance();
  if (!isShowing_ || claimInFlight_ || IsGiftShowing() || !controller || !controller->CanClaimFreePrize()) return;
  claimInFlight_ = true;
  SetClaimInert(true);
  // Captured before the ad, because progress can change while it plays. The same claim later goes
  // to ShowGift, or directly to ClaimPrize.
  const FreePrizeClaim claim = controller->CaptureClaim();
  if (FreePrizeMode() == 0) {
    ShowGift(claim);
    return;
  }
  auto* app = Orvo::AppServices::Current();
  if (!app) {
    // No ad can be asked for, so the flag is taken back; left set, it would keep the claim button
    // inert.
    claimInFlight_ = false;
    RequestRefresh();
    return;
  }
  // The number of this attempt. ShowGift raises it once more, so from then on the waiting routine
  // below no longer matches and cannot reopen the claim.
  const int serial = ++claimSerial_;
  Engine::Weak<FreePrizePopupUIController> self(this);
  app->ShowRewardedAd(ClaimPlacement, [self, claim, serial]() -> std::optional<AnalyticsReward> {
    if (FreePrizePopupUIController* popup = self.get(); popup && popup->claimSerial_ == serial && popup->claimInFlight_) {
      // The reward has arrived, so the routine that would give the claim up must not run on.
      popup->adWait_.Stop();
      popup->ShowGift(claim);
    } else if (auto* controller = FreePrizeController::Instance()) {
      // The popup moved on; what was watched for is still granted.
      controller->ClaimPrize(claim);
    }
    return UserData::GetAccumulatedRewards(ClaimPlacement);
  });
  // No ad, or one closed before its end: the claim stays open and the button usable again.
  adWait_ = Engine::StartSequence(this, [](FreePrizePopupUIController* popup, int serial) -> Engine::Routine {
    // Leaves the ad a frame to open; otherwise the wait below could find none running and end at
    // once.
    co_await Engine::NextFrame{};
    co_await Engine::WaitUntil([] {
      auto* orvo = Orvo::OrvoController::Instance();
      return !orvo || !orvo->IsWatchingAd();
    });
    // A reward may follow the hiding of the ad by this long, so one still on its way is not taken
    // for an ad closed early.
    co_await Engine::WaitRealSeconds(Orvo::DefaultAdProvider::kRewardAfterHiddenSeconds);
    // A new serial, a cleared flag or a gift on show each mean that the claim has moved on. Only
    // an attempt still waiting is handed back to the player.
    if (popup->claimSerial_ != serial || !popup->claimInFlight_ || popup->IsGiftShowing()) co_return;
    popup->claimInFlight_ = false;
    popup->RequestRefresh();
  }(this, serial));
}

// Swaps the panel for the gift and pops it in. Canvas and overlay rise together, with the overlay
// still one step below. Lid, rotation and scale are set afresh, because the same gift view serves
// every claim and may be left as the last opening had it.
void FreePrizePopupUIController::ShowGift(FreePrizeClaim claim) {
  pendingClaim_ = claim;
  stage_ = Stage::Appearing;
  doubled_ = false;
  isGiftReadyToOpen_ = false;
  RequestRefresh();
  canvas_->sortingOrder = GiftSortOrder;
  overlay_.ShowImmediately({Engine::RenderMode::ScreenSpaceOverlay, GiftSortOrder - 1, GiftOverlayOpacity});
  panel_->gameObject()->SetActive(false);
  result_->gameObject()->SetActive(true);
  giftTarget_->SetActive(true);
  giftView_->gameObject()->SetActive(true);
  giftView_->SetTier(claim.tier);
  auto* lid = static_cast<RectTransform*>(giftView_->Top()->transform());
  lid->SetAnchoredPosition(lidStart_);
  giftView_->transform()->SetLocalRotation(Engine::Quaternion::identity());
  giftView_->transform()->SetLocalScale(Vector3::zero());
  tapHint_->gameObject()->SetActive(false);

  // From here on, callbacks that carry an earlier number no longer match.
  const int serial = ++claimSerial_;
  Engine::Weak<FreePrizePopupUIController> self(this);
  giftPopIn_ = Engine::Tweens::Sequence();
  giftPopIn_.Append(Engine::DOScale(giftView_->transform(), 1.0f, GiftPopInDuration)
                        .SetEase(Engine::Ease::OutElastic, 1, 0.25f))
      .AppendCallback([self, serial] {
        FreePrizePopupUIController* popup = self.get();
        if (!popup || popup->claimSerial_ != serial || popup->stage_ != Stage::Appearing) return;
        // Only from this point does OnGiftTouched accept a touch; one made during the pop-in is
        // ignored.
        popup->stage_ = Stage::Ready;
        popup->isGiftReadyToOpen_ = true;
        UiAnimationExtensions::ScaleIn(popup->tapHint_, ScaleDuration);
        // The popup is passed as an argument and not captured: a coroutine copies its parameters
        // into its own frame, while captures would go with the temporary lambda at the first wait.
        // The popup's other routines are started the same way.
        popup->shakeStart_ = Engine::StartSequence(popup, [](FreePrizePopupUIController* p) -> Engine::Routine {
          co_await Engine::WaitRealSeconds(GiftShakeDelay);
          // Looked at again after the delay, as only a gift still waiting for its touch should
          // shake.
          if (p->stage_ == Stage::Ready) p->StartShake();
        }(popup));
      })
      .SetUpdate(true);
}

// Shakes, rests and repeats without end, so whoever leaves the Ready stage has to kill giftShake_,
// as OnGiftTouched and HideResult do.
void FreePrizePopupUIController::StartShake() {
  giftShake_ = Engine::Tweens::Sequence();
  giftShake_.Append(Engine::DOShakeRotation(giftView_->transform(), GiftShakeDuration, {0, 0, 9}, 10, 120))
      .AppendInterval(GiftShakePause)
      .SetLoops(-1, Engine::LoopType::Restart)
      .SetUpdate(true);
}

// Opens the gift: the lid rises, the confetti bursts, and after PrizeDelay RevealPrize takes over.
// The stage changes at once, so a second touch falls through the check. Nothing has been granted
// yet at this point.
void FreePrizePopupUIController::OnGiftTouched() {
  if (!isGiftReadyToOpen_ || stage_ != Stage::Ready) return;
  isGiftReadyToOpen_ = false;
  stage_ = Stage::Opening;
  if (auto* orvo = Orvo::OrvoController::Instance()) orvo->PlayClickSound();
  shakeStart_.Stop();
  giftShake_.Kill();
  // A shake killed halfway can leave the gift tilted, so it is set straight before the lid lifts.
  giftView_->transform()->SetLocalRotation(Engine::Quaternion::identity());
  tapHint_->gameObject()->SetActive(false);
  // Clears the x2 that an earlier doubled prize may have left on the label.
  quantityLabel_->SetText("x1");

  const int serial = claimSerial_;
  Engine::Weak<FreePrizePopupUIController> self(this);
  // ShowGift has put the lid back at rest, so a rise measured from its present height does not add
  // up from one gift to the next.
  auto* lid = static_cast<RectTransform*>(giftView_->Top()->transform());
  giftOpening_ = Engine::Tweens::Sequence();
  giftOpening_
      .Append(Engine::DOLocalMoveY(lid, lid->localPosition().y + LidRise, LidRiseDuration).SetEase(Engine::Ease::OutQuad))
      .AppendCallback([self] {
        FreePrizePopupUIController* popup = self.get();
        if (!popup) return;
        popup->confetti_->gameObject()->SetActive(true);
        // Seeded with the claim's number, so the same number throws the pieces the same way.
        Platform::Random scatter(static_cast<uint64_t>(popup->claimSerial_));
        for (RectTransform* piece : popup->confettiPieces_) {
          // The pieces are reused: any tween left on one is dropped, and it starts again from the
          // centre at full size.
          Engine::TweenManager::Instance().KillTarget(piece->transform());
          piece->SetAnchoredPosition({});
          piece->transform()->SetLocalScale(Vector3::one());
          const float angle = scatter.Range(0.15f, 2.99f);
          const float reach = scatter.Range(260.0f, 560.0f);
          // Angles from 0.15 to 2.99 radians cover nearly the whole upper half circle. The height
          // is stretched by 1.2 and then lowered by 120: an angle of 1.57 with a reach of 500 ends
          // near x 0, y 480, while the flattest throws end below the centre.
          const Vector3 end{std::cos(angle) * reach, std::sin(angle) * reach * 1.2f - 120, 0};
          Engine::DOLocalMove(piece->transform(), end, 0.9f).SetEase(Engine::Ease::OutCubic).SetUpdate(true);
          // Turns of up to 540 degrees, one and a half rounds either way, need this mode; the
          // usual one would take the shorter way round.
          Engine::DOLocalRotate(piece->transform(), {0, 0, scatter.Range(-540.0f, 540.0f)}, 0.9f,
                                Engine::RotateMode::FastBeyond360)
              .SetUpdate(true);
        }
        if (auto* sound = SoundController::Instance()) sound->PlayOpenChestSFX();
      })
      .AppendInterval(PrizeDelay)
      .AppendCallback([self, serial] {
        FreePrizePopupUIController* popup = self.get();
        // Skipped if the run was ended or replaced during the delay, so that a stale callback
        // cannot claim a prize.
        if (popup && popup->claimSerial_ == serial && popup->stage_ == Stage::Opening) popup->RevealPrize();
      })
      .SetUpdate(true);
}

// Here the prize is claimed, with the claim captured at the press, and ClaimPrize's answer decides
// which icon is shown. Without a controller the hint icon is the default.
void FreePrizePopupUIController::RevealPrize() {
  stage_ = Stage::Prize;
  // The flag can go now, because the stage itself keeps the claim button inert until HideResult.
  claimInFlight_ = false;
  FreePrizeController* controller = FreePrizeController::Instance();
  prize_ = controller ? controller->ClaimPrize(pendingClaim_) : PowerupType::Hint;
  prizeImage_->SetSprite(PrizeSprite(prize_));
  giftView_->gameObject()->SetActive(false);
  giftTarget_->SetActive(false);
  prizeView_->gameObject()->SetActive(true);
  prizeView_->transform()->SetLocalScale(Vector3::zero());
  prizePopIn_ = Engine::Tweens::Sequence();
  prizePopIn_.Append(Engine::DOScale(prizeView_->transform(), 1.0f, GiftPopInDuration).SetEase(Engine::Ease::OutElastic))
      .SetUpdate(true);
  UiAnimationExtensions::ScaleIn(quantityLabel_->transform(), ScaleDuration);
  auto* lid = static_cast<RectTransform*>(giftView_->Top()->transform());
  // The gift is hidden by now, so the lid's jump back to rest is not seen.
  Engine::TweenManager::Instance().KillTarget(lid);
  lid->SetAnchoredPosition(lidStart_);
  RequestRefresh();
  // Listeners are called after the claim, with prize_ already set.
  onFinishOpeningGift.Invoke();
  Orvo::AnalyticsSink::TrackEvent(prize_ == PowerupType::Compass ? "free_prize_compass" : "free_prize_hint");

  const int serial = claimSerial_;
  Engine::Weak<FreePrizePopupUIController> self(this);
  // Neither button takes a press until it is brought in: the double button once its scale-in ends,
  // the other after noThanksDelay.
  doubleButton_->SetInteractable(false);
  noThanksButton_->SetInteractable(false);
  UiAnimationExtensions::ScaleIn(doubleButton_->transform(), ScaleDuration).OnComplete([self, serial] {
    FreePrizePopupUIController* popup = self.get();
    if (!popup || popup->claimSerial_ != serial || popup->stage_ != Stage::Prize || popup->doubled_) return;
    popup->doubleButton_->SetInteractable(true);
    StartShine(popup->doubleShine_, 520);
  });
  noThanksReveal_ = Engine::StartSequence(this, [](FreePrizePopupUIController* popup, float wait) -> Engine::Routine {
    co_await Engine::WaitRealSeconds(wait);
    // The player may have doubled the prize or left during the wait; the button must not come in
    // after that.
    if (popup->stage_ != Stage::Prize || popup->doubled_) co_return;
    UiAnimationExtensions::ScaleIn(popup->noThanksButton_->transform(), ScaleDuration);
    popup->noThanksButton_->SetInteractable(true);
  }(this, Orvo::AppServices::CurrentDisplay().noThanksDelay));
}

// Offers the double for an ad. The stage stays at Prize while the ad runs, so one that brings no
// reward leaves both buttons as they were.
void FreePrizePopupUIController::OnDoubleClicked() {
  if (stage_ != Stage::Prize || doubled_ || !doubleButton_->IsInteractable()) return;
  auto* app = Orvo::AppServices::Current();
  if (!app) return;
  const int serial = claimSerial_;
  Engine::Weak<FreePrizePopupUIController> self(this);
  app->ShowRewardedAd(DoublePlacement, [self, serial]() -> std::optional<AnalyticsReward> {
    FreePrizePopupUIController* popup = self.get();
    auto* controller = FreePrizeController::Instance();
    // Comes before the checks on the popup, so an ad watched to its end is paid for even if the
    // popup has closed or moved on to another gift. The checks below guard only what is shown.
    if (controller) controller->ClaimDoublePrize();
    if (popup && popup->claimSerial_ == serial && popup->stage_ == Stage::Prize && !popup->doubled_) {
      popup->doubled_ = true;
      // Otherwise the no-thanks button could still come in after the prize was doubled.
      popup->noThanksReveal_.Stop();
      popup->quantityLabel_->SetText("x2");
      UiAnimationExtensions::ScaleIn(popup->quantityLabel_->transform(), ScaleDuration);
      StopShine(popup->doubleShine_);
      for (auto* b : {popup->doubleButton_, popup->noThanksButton_}) {
        b->SetInteractable(false);
        // Either button may be hidden or halfway through its scale-in, so both are set active and
        // to full size first, and shrink away from the same state.
        b->gameObject()->SetActive(true);
        b->transform()->SetLocalScale(Vector3::one());
        UiAnimationExtensions::ScaleOutDeactivate(b->transform(), ScaleDuration);
      }
      popup->closing_ = Engine::StartSequence(popup, [](FreePrizePopupUIController* p, int s) -> Engine::Routine {
        co_await Engine::WaitRealSeconds(DoubledCloseDelay);
        // A gift shown since then has raised the serial and must not be closed by this older
        // timer.
        if (p->claimSerial_ == s) p->HideResult();
      }(popup, serial));
    }
    return UserData::GetAccumulatedRewards(DoublePlacement);
  });
}

// The prize was claimed in RevealPrize already, so declining the double gives up nothing but the
// double.
void FreePrizePopupUIController::OnNoThanksClicked() {
  if (stage_ != Stage::Prize || doubled_ || !noThanksButton_->IsInteractable()) return;
  HideResult();
}

// Ends the gift from whatever stage it is in. Sequences and piece tweens are killed before their
// objects are hidden, so none goes on moving parts that the next gift will reuse.
void FreePrizePopupUIController::HideResult() {
  noThanksReveal_.Stop();
  StopShine(doubleShine_);
  for (auto* seq : {&giftPopIn_, &giftShake_, &giftOpening_, &prizePopIn_}) seq->Kill();
  for (RectTransform* piece : confettiPieces_) Engine::TweenManager::Instance().KillTarget(piece->transform());
  confetti_->gameObject()->SetActive(false);
  giftView_->gameObject()->SetActive(false);
  prizeView_->gameObject()->SetActive(false);
  quantityLabel_->gameObject()->SetActive(false);
  doubleButton_->gameObject()->SetActive(false);
  noThanksButton_->gameObject()->SetActive(false);
  tapHint_->gameObject()->SetActive(false);
  giftTarget_->SetActive(false);
  result_->gameObject()->SetActive(false);
  isGiftReadyToOpen_ = false;
  // Read before the stage is cleared: it tells the end of a real gift from the call in
  // BuildResult, which has no panel to bring back.
  const bool wasShowingGift = stage_ != Stage::None;
  stage_ = Stage::None;
  if (!wasShowingGift) return;
  canvas_->sortingOrder = DefaultSortOrder;
  // The panel comes back at full size without a second scale-in, and only if the popup still
  // counts as open. Its overlay drops back to one step below the default order.
  if (isShowing_) {
    overlay_.ShowImmediately({Engine::RenderMode::ScreenSpaceOverlay, DefaultSortOrder - 1, OverlayOpacity});
    panel_->gameObject()->SetActive(true);
    panel_->transform()->SetLocalScale(Vector3::one());
  }
  RequestRefresh();
}

const std::string& FreePrizePopupUIController::ClaimLabel() const { return claimCaption_->text(); }

bool FreePrizePopupUIController::IsAdIconShown() const { return claimAdIcon_->activeSelf(); }

std::string FreePrizePopupUIController::QuantityText() const { return quantityLabel_->text(); }

// Adds the popup to the state report, and nothing when neither panel nor gift is on show. The
// shared popup name is set only if still empty, so one reported earlier keeps it. Prize and
// quantity hold a value only in the Prize stage, as the label may carry an old text at other
// times.
void FreePrizePopupUIController::FillState(Engine::Json& state) const {
  if (!isShowing_ && !IsGiftShowing()) return;
  if (state.GetString("popup").empty()) state.Set("popup", "free_prize");
  const char* stage = "none";
  switch (stage_) {
    case Stage::None:
      break;
    case Stage::Appearing:
      stage = "appearing";
      break;
    case Stage::Ready:
      stage = "ready";
      break;
    case Stage::Opening:
      stage = "opening";
      break;
    case Stage::Prize:
      stage = "prize";
      break;
  }
  Engine::Json badges = Engine::Json::Array();
  Engine::Json opened = Engine::Json::Array();
  // Both lists follow gifts_, so entry 0 belongs to the first tier.
  for (const FreePrizeProgressBarGiftUI* gift : gifts_) {
    badges.Push(gift->IsBadgeShown());
    opened.Push(gift->IsClaimedShown());
  }
  Engine::Json popup = Engine::Json::Object(
      {{"claim", claimCaption_->text()},
       {"claim_usable", claimButton_->IsInteractable()},
       {"ad_icon", claimAdIcon_->activeSelf()},
       {"counter", counterLabel_->text()},
       {"countdown", countdownLabel_->text()},
       {"badges", std::move(badges)},
       {"opened", std::move(opened)},
       {"gift", stage},
       {"prize", stage_ == Stage::Prize ? Engine::Json(std::string(ToString(prize_))) : Engine::Json()},
       {"quantity", stage_ == Stage::Prize ? Engine::Json(quantityLabel_->text()) : Engine::Json()}});
  state["free_prize"].Set("popup", std::move(popup));
}

}  // namespace Sticker::UI
