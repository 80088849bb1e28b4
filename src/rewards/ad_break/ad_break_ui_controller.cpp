/*
 * Runs the ad break from countdown to restart. Update ticks the shared countdown and calls
 * TryAdBreak, which puts the panel up and starts RequestAfterDelay; that asks for the
 * interstitial, whose close leads through OnAdClosed to HideAfterClose. The timeout in Update is
 * the other way out, for an ad that does not appear. Both ways end in HidePanel and then Reset.
 * Waits and ad callbacks carry the number of their showing, because they may finish after that
 * panel has gone.
 */
#include "rewards/ad_break/ad_break_ui_controller.h"

#include <string>
#include <utility>

#include "board/game_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/debug/state_report.h"
#include "engine/json/json.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "playscreen/hud/hud_sprites.h"
#include "progression/model/user_data.h"
#include "progression/ui/palette.h"
#include "progression/ui/popup_widgets.h"
#include "progression/ui/tray_sprites.h"
#include "progression/ui/ui_animation_extensions.h"
#include "services/ads/default_ad_provider.h"
#include "services/app_services.h"
#include "services/orvo_controller.h"

namespace Sticker::UI {

using Engine::Color;
using Engine::Vector2;
using namespace PopupWidgets;

namespace {

constexpr Vector2 kReferenceResolution{1080, 1920};
constexpr Vector2 kContentSize{820, 560};
// Where the panel sits on the screen, below the middle.
constexpr Vector2 kContentPosition{0, -270};
constexpr int kIconPixels = 128;

}  // namespace

AdBreakUIController* AdBreakUIController::Create(Hooks hooks) {
  auto* go = Engine::GameObject::CreateWith<Engine::RectTransform>("AdBreak", nullptr);
  auto* controller = go->AddComponent<AdBreakUIController>();
  controller->hooks_ = std::move(hooks);
  controller->Build();
  return controller;
}

void AdBreakUIController::Build() {
  Engine::GameObject* go = gameObject();
  auto* canvas = go->AddComponent<Engine::Canvas>();
  canvas->renderMode = Engine::RenderMode::ScreenSpaceOverlay;
  canvas->sortingOrder = CanvasSortingOrder;
  auto* scaler = go->AddComponent<Engine::CanvasScaler>();
  scaler->uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = kReferenceResolution;
  scaler->matchWidthOrHeight = 0.5f;

  content_ = Rect(PanelName, transform(), kContentSize, kContentPosition);
  // The extra 72 is twice the blur of 36, so at one pixel to a unit the shadow's opaque core
  // matches the card's size and fades out around it, 18 units lower.
  Picture(Rect("Shadow", content_, kContentSize + Vector2{72, 72}, {0, -18}), TraySprites::SoftShadow(64, 36),
          Palette::kPopupShadow);
  Picture(Rect("Card", content_, kContentSize, {0, 0}), TraySprites::RoundedRect(64), Color::white(), true, true);
  Label(Rect("Title", content_, {kContentSize.x - 80, 130}, {0, 150}), "Ad break", 84, Palette::kPlayInk);
  Label(Rect("Text", content_, {kContentSize.x - 100, 100}, {0, 20}), "Your picture will be right here", 48,
        Palette::kPlayInk, false);
  rewardContent_ = Rect("Reward", content_, {kContentSize.x - 100, 120}, {0, -150});
  Picture(Rect("Key", rewardContent_, {100, 100}, {-70, 0}), HudSprites::KeyIcon(kIconPixels), Color::white(), false);
  textKeyAmount_ = Label(Rect("Amount", rewardContent_, {200, 100}, {70, 0}), "", 64, Palette::kPlayInk);
  // The panel is built switched off; ScaleIn turns it on in TryAdBreak.
  content_->gameObject()->SetActive(false);
  // The provider captures this, so its id is kept for OnDestroy to remove it before the object
  // goes.
  stateProvider_ = Engine::StateReport::Get().AddProvider([this](Engine::Json& state) { FillState(state); });
}

void AdBreakUIController::Start() {
  textKeyAmount_->SetText("+" + std::to_string(keyRewardAmount));
  // The countdown is static and outlives this controller. Zero means it has not been set, so a new
  // scene starts it; 12 seconds left over, or a value already below zero, carry on as they are.
  if (showAdBreakTimer_.IsZero()) Reset();
  rewardContent_->gameObject()->SetActive(false);
}

void AdBreakUIController::OnDestroy() {
  Engine::StateReport::Get().RemoveProvider(stateProvider_);
  steps_.Stop();
  overlay_.Hide();
  if (content_) Engine::TweenManager::Instance().KillTarget(content_->transform());
}

void AdBreakUIController::ResetAdBreak() {
  const Orvo::DefaultAdProvider* provider = Orvo::DefaultAdProvider::Instance();
  // With no provider the countdown becomes 0, which Start takes as unset and tries to fill again.
  showAdBreakTimer_.Reset(provider ? static_cast<float>(provider->InterstitialTimer) : 0);
}

AdBreakMoment AdBreakUIController::ReadMoment() const {
  AdBreakMoment m;
  m.hideAdbreak = Orvo::AppServices::CurrentDisplay().hideAdbreak;
  // The hook is optional, and calling an empty std::function would throw.
  m.loading = hooks_.isLoading && hooks_.isLoading();
  // With no level the fields below stay false, so just the app's switch and the loading page can
  // refuse.
  if (const GameController* game = GameController::Instance()) {
    m.draggingSticker = game->IsStickerStillDragged();
    m.inGameUIOpen = game->IsShowingInGameUI();
    m.levelCompleting = game->HasSimulationCompleted();
    m.powerupActive = game->IsAnyPowerupActive();
    m.nestedBookRevealing = game->IsNestedBookRevealing();
    m.tutorialRunning = game->IsTutorialRunning();
    m.nestedTutorialRunning = game->IsTutorialNestedRunning();
  }
  return m;
}

bool AdBreakUIController::CanShowAd() const {
  if (!AdBreakRules::IsMomentFree(ReadMoment())) return false;
  const Orvo::OrvoController* services = Orvo::OrvoController::Instance();
  return services && services->IsInterstitialAdAvailable();
}

void AdBreakUIController::Update() {
  const GameController* game = GameController::Instance();
  // A finished picture opened again is looked at, not played: no ad break there.
  if (!game || game->IsFinished()) return;
  // Holding stops the countdown alone; the display timeout below still runs while another window
  // is open.
  const bool held = isPaused_ || game->IsShowingInGameUI();
  if (showAdBreakTimer_.Tick(Engine::Time::deltaTime(), held)) TryAdBreak();
  // The interstitial is asked for 1.75 seconds after the panel goes up, so with a timeout of 3 it
  // has 1.25 seconds to appear. A panel raised at 10 goes at 13 unless the ad's first callback has
  // cleared startTimer_.
  if (startTimer_ && Engine::Time::time() - adsTimeout_ >= DisplayTimeout) {
    HidePanel();
    Reset();
  }
}

void AdBreakUIController::OnApplicationPause(bool paused) {
  if (paused) showAdBreakTimer_.OnBackground();
}

void AdBreakUIController::TryAdBreak() {
  // Once the countdown is below zero this runs on every unheld frame, so the isShowing_ test keeps
  // a panel that is already up from being started again.
  if (isShowing_ || !CanShowAd()) return;
  isShowing_ = true;
  startTimer_ = true;
  adsTimeout_ = Engine::Time::time();
  // Raised before the sequence starts, so the request and its callbacks carry this showing's
  // number and earlier ones no longer match.
  ++showing_;
  // The overlay sorts one below the panel's canvas, so it covers the game and not the panel.
  overlay_.ShowImmediately({Engine::RenderMode::ScreenSpaceOverlay, CanvasSortingOrder - 1, OverlayOpacity});
  UiAnimationExtensions::ScaleIn(content_, ScaleInDuration);
  if (auto* provider = Orvo::DefaultAdProvider::Instance()) provider->OverrideIsWatchingAd(true);
  steps_ = Engine::StartSequence(this, RequestAfterDelay(showing_));
}

Engine::Routine AdBreakUIController::RequestAfterDelay(int showing) {
  co_await Engine::WaitSeconds(ScaleInDuration + ShowInterstitialAdDelay);
  // The panel may have been hidden during the wait; an ad must not be asked for without it.
  if (showing != showing_ || !isShowing_) co_return;
  auto* services = Orvo::OrvoController::Instance();
  const GameController* game = GameController::Instance();
  // Leaving here keeps startTimer_ set, so while a level is in play the timeout in Update takes
  // the panel down.
  if (!services || !game) co_return;
  // The ad can outlive the scene, so the callbacks hold a weak reference and do nothing once the
  // controller is gone.
  Engine::Weak<AdBreakUIController> self(this);
  services->ShowInterstitialAd(
      game->CurrentLevel(), Placement,
      [self, showing] {
        // The ad has appeared, so the timeout must no longer take the panel away beneath it.
        if (AdBreakUIController* c = self.get(); c && c->showing_ == showing) c->startTimer_ = false;
      },
      [self, showing] {
        if (AdBreakUIController* c = self.get()) c->OnAdClosed(showing);
      });
}

void AdBreakUIController::OnAdClosed(int showing) {
  // A close that arrives after the panel timed out is dropped here: it is not counted and does not
  // touch the countdown.
  if (showing != showing_ || !isShowing_) return;
  // Counted before the hook is called, because the hook is given the new total.
  UserData::IncrementInterstitialCount();
  if (hooks_.onInterstitialWatched) hooks_.onInterstitialWatched(UserData::InterstitialCount());
  steps_ = Engine::StartSequence(this, HideAfterClose(showing));
}

Engine::Routine AdBreakUIController::HideAfterClose(int showing) {
  co_await Engine::WaitSeconds(HideDelay);
  // Checked again after the wait, so that a panel raised in the meantime is not hidden by the
  // previous one's close.
  if (showing != showing_ || !isShowing_) co_return;
  HidePanel();
  Reset();
}

// Leaves the countdown alone; both callers follow with Reset, without which the next frame would
// try another ad break.
void AdBreakUIController::HidePanel() {
  isShowing_ = false;
  startTimer_ = false;
  overlay_.Hide();
  // Ends a pop-in still running, so it does not go on scaling a panel that is switched off.
  Engine::TweenManager::Instance().KillTarget(content_->transform());
  content_->gameObject()->SetActive(false);
}

void AdBreakUIController::FillState(Engine::Json& state) const {
  // An ad on top of the panel keeps its name.
  if (isShowing_ && state.GetString("popup").empty()) state.Set("popup", "ad_break");
}

}  // namespace Sticker::UI
