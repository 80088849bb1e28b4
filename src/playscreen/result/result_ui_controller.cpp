/*
 * Runs the result screen from creation to the button that leaves it. Create copies the layout's
 * pointers into handles and Build wires the buttons and hides everything; setters then fill in
 * reward, title and picture, and Show starts the timed sequence that reveals the parts one after
 * another. The setters for the reward belong before Show, which reads the reward flags once. Waits
 * and tweens run on real time. Ad offers are left to offers_, and navigation goes out through
 * onButtonNextClicked or the app's menu call.
 */
#include "playscreen/result/result_ui_controller.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/debug/state_report.h"
#include "engine/particles/particle_emitter.h"
#include "engine/render/camera.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/back_stack.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "playscreen/effects/sound_controller.h"
#include "playscreen/result/result_layout.h"
#include "playscreen/rewards/reward_group_ui.h"
#include "progression/model/level_gates.h"
#include "progression/model/level_mode.h"
#include "progression/ui/overlay_ui_controller.h"
#include "progression/ui/ui_animation_extensions.h"
#include "services/app_services.h"
#include "services/ui/button_ex.h"

namespace Sticker {

using Engine::RectTransform;
using Engine::Transform;
using Engine::Vector3;

namespace {

constexpr float kWobbleDegrees = 7.5f;
constexpr float kWobbleDuration = 0.5f;
constexpr float kWobblePause = 2;
constexpr float kConfettiFrom = 2;
constexpr float kConfettiOutDuration = 0.25f;
constexpr float kOverlayOpacity = 0.7f;

// Takes null, because callers pass what a weak handle returns, and that is null once the widget is
// gone.
void SetPressable(Orvo::UI::ButtonEx* button, bool pressable) {
  if (button) button->SetInteractable(pressable);
}

void Hide(Transform* t) {
  if (t) t->gameObject()->SetActive(false);
}

// Switches off input as well as visibility, so a button that is activated again cannot be pressed
// until ShowButton's animation has ended. A button without a CanvasGroup just skips the fade
// value.
void HideButton(Orvo::UI::ButtonEx* button) {
  if (!button) return;
  SetPressable(button, false);
  if (auto* group = button->gameObject()->GetComponent<Engine::CanvasGroup>()) group->alpha = 0;
  button->gameObject()->SetActive(false);
}

}  // namespace

// The component sits on the canvas's own object, so the two live and die together. Build comes
// last because it uses the buttons and the canvas without null checks.
ResultUIController* ResultUIController::Create(Transform* parent, const ResultContext& context) {
  ResultLayout layout = ResultLayout::Build(parent);
  auto* result = layout.root->gameObject()->AddComponent<ResultUIController>();
  result->context_ = context;
  result->canvas_ = layout.canvas;
  result->rectBoard_ = layout.board;
  result->iconThumb_ = layout.thumbFrame;
  result->iconComplete_ = layout.completeBadge;
  result->rectComingSoon_ = layout.comingSoon;
  result->rectNewBookInfo_ = layout.newBookInfo;
  result->iconRV_ = layout.adIcon;
  result->goLabelHardModeSuggestion_ = layout.hardModeSuggestion;
  result->goLabelPremiumUnlocked_ = layout.premiumUnlocked;
  result->goLabelHardModeUnlocked_ = layout.hardModeUnlocked;
  result->rectDownloadIconGroup_ = layout.downloadIconGroup;
  result->rectDownloadSuccessGroup_ = layout.downloadSuccessGroup;
  result->rectDownloadDoneIcon_ = layout.downloadDoneIcon;
  result->textDownloadSuccess_ = layout.textDownloadSuccess;
  result->textCompleted_ = layout.textCompleted;
  result->textBookTitle_ = layout.textBookTitle;
  result->textNewBookInfo_ = layout.textNewBookInfo;
  result->textBonusReward_ = layout.textBonusReward;
  result->imageBookThumbnail_ = layout.thumbnail;
  result->buttonBonusReward_ = layout.buttonBonus;
  result->buttonNext_ = layout.buttonNext;
  result->buttonMenu_ = layout.buttonMenu;
  result->buttonHardMode_ = layout.buttonHardMode;
  result->buttonDownload_ = layout.buttonDownload;
  result->particleConfetti_ = layout.confetti;
  result->rewardGroup_ = layout.rewardGroup;
  result->Build();
  return result;
}

void ResultUIController::Build() {
  buttonNext_->onClick.Subscribe(this, [this] { ButtonNext_OnClick(); });
  buttonMenu_->onClick.Subscribe(this, [this] { ButtonMenu_OnClick(); });
  buttonHardMode_->onClick.Subscribe(this, [this] { ButtonHardMode_OnClick(); });
  buttonBonusReward_->onClick.Subscribe(this, [this] { ButtonBonusReward_OnClick(); });
  buttonDownload_->onClick.Subscribe(this, [this] { ButtonDownload_OnClick(); });
  DeactivateAll();
  // The whole canvas stays off between the preparation of the screen and Show.
  canvas_->gameObject()->SetActive(false);
  // The provider captures this, so OnDestroy has to remove it by the id kept here.
  stateProviderId_ = Engine::StateReport::Get().AddProvider([this](Engine::Json& state) { FillState(state); });
}

// Everything that could still call back into this object is cut off first: the state provider, the
// running sequences and the back handler. Hiding the overlay here also covers the menu exits,
// which do not hide it themselves.
void ResultUIController::OnDestroy() {
  Engine::StateReport::Get().RemoveProvider(stateProviderId_);
  sequenceShow_.Stop();
  sequenceButtonReward_.Stop();
  confettiHide_.Stop();
  back_.Reset();
  overlay_.Hide();
}

// Adds nothing until Show has been called, so a prepared but hidden screen does not appear in the
// report.
void ResultUIController::FillState(Engine::Json& state) const {
  if (!isShowing_) return;
  // A popup name that is already in the report is kept; the result screen only fills an empty
  // place.
  if (state.GetString("popup").empty()) state.Set("popup", "result");
  Engine::Json result = Engine::Json::Object();
  // Looks at the element's own flag and not at its parents, so with the board hidden by the
  // context a notice can still be reported as shown.
  auto shown = [](const Engine::Weak<RectTransform>& rect) {
    const RectTransform* r = rect.get();
    return r && r->gameObject()->activeSelf();
  };
  result.Set("notice", shown(rectComingSoon_));
  const RewardGroupUI* rewards = rewardGroup_.get();
  Engine::Json amounts = Engine::Json::Array();
  if (rewards && rewards->gameObject()->activeSelf())
    for (const std::string& text : rewards->AmountTexts()) amounts.Push(text);
  // Without a visible reward line the entry is a default Json value and not an empty array, so the
  // two cases can be told apart.
  result.Set("rewards", rewards && rewards->gameObject()->activeSelf() ? std::move(amounts) : Engine::Json());
  result.Set("suggestion", shown(goLabelHardModeSuggestion_));
  result.Set("premium_unlocked", shown(goLabelPremiumUnlocked_));
  result.Set("hard_unlocked", shown(goLabelHardModeUnlocked_));
  const Orvo::UI::ButtonEx* bonus = buttonBonusReward_.get();
  result.Set("bonus", bonus && bonus->gameObject()->activeSelf());
  const RectTransform* message = rectDownloadSuccessGroup_.get();
  const Engine::Text* text = textDownloadSuccess_.get();
  result.Set("download", message && text && message->gameObject()->activeSelf() ? Engine::Json(text->text())
                                                                                 : Engine::Json());
  state.Set("result", std::move(result));
}

// Called from Build and again from Show, so each reveal starts from the same hidden state. The
// confetti needs its own line because it hangs from the camera and not from this canvas.
void ResultUIController::DeactivateAll() {
  for (Orvo::UI::ButtonEx* b : {buttonBonusReward_.get(), buttonNext_.get(), buttonMenu_.get(),
                                buttonHardMode_.get(), buttonDownload_.get()})
    HideButton(b);
  Hide(rectBoard_.get());
  Hide(rectComingSoon_.get());
  Hide(goLabelHardModeSuggestion_.get());
  if (auto* rewards = rewardGroup_.get()) Hide(rewards->transform());
  Hide(goLabelPremiumUnlocked_.get());
  Hide(goLabelHardModeUnlocked_.get());
  Hide(rectDownloadSuccessGroup_.get());
  Hide(iconThumb_.get());
  Hide(iconComplete_.get());
  if (auto* c = particleConfetti_.get()) Hide(c->transform());
}

// A null reward clears both flags and is passed on to the offers, while the reward group keeps its
// old content but is not shown. The move into offers_ has to stay last, since the lines above
// still read the pointer.
void ResultUIController::SetReward(std::shared_ptr<const RewardSO> reward) {
  context_.hasLevelReward = reward != nullptr;
  if (auto* rewards = rewardGroup_.get(); rewards && reward) rewards->SetupReward(reward);
  isShowRewards_ = reward != nullptr;
  offers_.SetReward(std::move(reward));
}

RewardGroupUI* ResultUIController::RewardGroup() const { return rewardGroup_.get(); }

void ResultUIController::SetBookTitle(const std::string& newTitle) {
  if (auto* t = textBookTitle_.get()) t->SetText(newTitle);
}

void ResultUIController::SetBookThumbnail(std::shared_ptr<Engine::Sprite> newThumbnail) {
  if (auto* image = imageBookThumbnail_.get()) ResultLayout::FitThumbnail(*image, std::move(newThumbnail));
}

void ResultUIController::ChangeTextCompletedToDaily() {
  if (auto* t = textCompleted_.get()) t->SetText(ResultLayout::DailyCompletedText);
}

// Only the first call has an effect; while the screen is showing, a further call returns at once
// and its onComplete is never run.
void ResultUIController::Show(std::function<void()> onComplete) {
  if (isShowing_) return;
  isShowing_ = true;
  canvas_->gameObject()->SetActive(true);
  // Back acts as a press on the menu button, whichever navigation button is on screen. The handler
  // captures this and is released in OnDestroy.
  back_ = Engine::BackStack::Get().Push([this] {
    Engine::BackStack::Click(buttonMenu_.get());
    return true;
  });
  // The overlay is shared, so its mode, order and opacity are changed only while nobody else uses
  // it. This has to come before overlay_.Show() below.
  if (auto* overlay = UI::OverlayUIController::Instance();
      overlay && overlay->countUsed() == 0 && canvas_->renderMode == Engine::RenderMode::ScreenSpaceCamera)
    // Under the result canvas, which sits in front of the board's camera.
    overlay->ChangeSettings(Engine::RenderMode::ScreenSpaceCamera, CanvasSortingOrder - 1, kOverlayOpacity);
  overlay_.Show();
  // Must come before the lines that switch single parts on, or it would hide them again.
  DeactivateAll();
  if (auto* info = rectNewBookInfo_.get()) info->gameObject()->SetActive(!ResultRules::IsDisableUnlockNextBookText(context_));
  if (auto* t = textNewBookInfo_.get()) t->SetText(ResultRules::NewBookInfoText(context_));
  if (auto* t = textBonusReward_.get())
    t->SetText(context_.hasLevelReward ? DoubleRewardsCaption : BonusRewardCaption);
  // Active but scaled to zero, the button stays invisible until ShowSequence reaches it;
  // DeactivateAll has already made it unpressable.
  if (auto* d = buttonDownload_.get()) {
    d->gameObject()->SetActive(true);
    d->transform()->SetLocalScale(Vector3::zero());
  }
  sequenceShow_.Stop();
  sequenceButtonReward_.Stop();
  if (auto* rewards = rewardGroup_.get()) rewards->gameObject()->SetActive(isShowRewards_);
  // The notice of a hard level without a next one keeps clear of the reward's line.
  if (auto* notice = rectComingSoon_.get())
    notice->SetAnchoredPosition(
        {notice->anchoredPosition().x, isShowRewards_ ? ResultLayout::NoticeUnderRewardsY : ResultLayout::NoticeY});
  sequenceShow_ = Engine::StartSequence(this, ShowSequence(std::move(onComplete)));
  sequenceButtonReward_ = Engine::StartSequence(this, WobbleSequence());
  // Used up by this Show: the reward line and the notice's height were decided from it above.
  // context_.hasLevelReward keeps its value, so the caption's choice still holds.
  isShowRewards_ = false;
}

// Starts from scale zero on each call, so an element always grows in from nothing; the elastic
// ease overshoots before it settles at 1.
void ResultUIController::PopIn(Transform* element) {
  if (!element) return;
  element->gameObject()->SetActive(true);
  element->SetLocalScale(Vector3::zero());
  Engine::DOScale(element, 1.0f, PopDuration).SetEase(Engine::Ease::OutElastic, PopAmplitude).SetUpdate(true);
}

// The button becomes pressable only when its scale-in has finished, so a tap during the animation
// does nothing. The callback holds a weak handle because the button may be destroyed before the
// tween ends.
void ResultUIController::ShowButton(Orvo::UI::ButtonEx* button) {
  if (!button) return;
  button->gameObject()->SetActive(true);
  if (auto* group = button->gameObject()->GetComponent<Engine::CanvasGroup>()) group->alpha = 1;
  Engine::Weak<Orvo::UI::ButtonEx> weak(button);
  UI::UiAnimationExtensions::ScaleIn(button->transform(), ButtonScaleDuration).OnComplete([weak] {
    SetPressable(weak.get(), true);
  });
}

// Clears leftover pieces before playing, then shrinks the emitter from double size to 1.
// onConfettiShown fires even when there is no sound controller or emitter.
void ResultUIController::PlayConfetti() {
  if (auto* sounds = SoundController::Instance()) sounds->PlayResultConfettiSFX();
  if (auto* confetti = particleConfetti_.get()) {
    Transform* t = confetti->transform();
    t->gameObject()->SetActive(true);
    confetti->Clear();
    confetti->Play();
    t->SetLocalScale(Vector3::one() * kConfettiFrom);
    Engine::DOScale(t, 1.0f, ConfettiScaleDuration).SetEase(Engine::Ease::OutQuint).SetUpdate(true);
  }
  onConfettiShown.Invoke();
}

// Takes onComplete by value because the coroutine frame must own it across the waits. If OnDestroy
// stops the sequence early, onComplete is not called.
Engine::Routine ResultUIController::ShowSequence(std::function<void()> onComplete) {
  float b = 0;
  // A hidden board is skipped together with its lead time. The parts on it are still activated
  // below but stay unseen under their inactive parent, while the bonus and navigation buttons hang
  // from the root and do appear.
  if (!context_.hideBoard) {
    PopIn(rectBoard_.get());
    b = BoardLead;
  }
  co_await Engine::WaitRealSeconds(b);
  PlayConfetti();
  co_await Engine::WaitRealSeconds(ThumbFrameAt);
  PopIn(iconThumb_.get());
  // The At constants count from the start of the confetti, so each wait is the difference between
  // two of them. They must keep their order, or a difference would turn negative.
  co_await Engine::WaitRealSeconds(CompleteBadgeAt - ThumbFrameAt);
  PopIn(iconComplete_.get());
  co_await Engine::WaitRealSeconds(DownloadAt - CompleteBadgeAt);
  if (auto* d = buttonDownload_.get()) ShowButton(d);
  co_await Engine::WaitRealSeconds(ButtonsAt - DownloadAt);

  // A context without a mode counts as neither daily nor hard and takes the ordinary path.
  const bool daily = context_.mode && *context_.mode == LevelMode::Daily;
  const bool hard = context_.mode && *context_.mode == LevelMode::Hard;
  if (context_.isNewLevelAvailable) {
    if (ResultRules::CanShowLabelPremiumUnlocked(context_)) PopIn(goLabelPremiumUnlocked_.get());
    if (ResultRules::CanShowLabelHardModeUnlocked(context_)) {
      PopIn(goLabelHardModeUnlocked_.get());
      co_await Engine::WaitRealSeconds(ButtonScaleDuration);
    }
  } else if (!daily) {
    if (auto* notice = rectComingSoon_.get()) {
      // In hard mode the notice appears at once and without the suggestion, which would point to
      // the mode being played. Otherwise the suggestion follows when the notice has finished
      // growing.
      if (hard) {
        notice->gameObject()->SetActive(true);
      } else {
        Engine::Weak<RectTransform> suggestion = goLabelHardModeSuggestion_;
        UI::UiAnimationExtensions::ScaleIn(notice, ButtonScaleDuration).OnComplete([suggestion] {
          if (auto* s = suggestion.get()) UI::UiAnimationExtensions::ScaleIn(s, ButtonScaleDuration);
        });
      }
    }
    // Long enough for notice and suggestion one after the other; hard mode waits just as long. A
    // daily level without a next one skips this whole branch.
    co_await Engine::WaitRealSeconds(2 * ButtonScaleDuration);
  }
  // Asked at this moment and not at Show. The wait after it is spent even without a bonus, so the
  // navigation button comes at the same time either way.
  if (offers_.CanOfferBonus()) ShowButton(buttonBonusReward_.get());
  co_await Engine::WaitRealSeconds(ButtonScaleDuration);
  switch (Navigation()) {
    case ResultNavigation::Next: ShowButton(buttonNext_.get()); break;
    case ResultNavigation::Menu: ShowButton(buttonMenu_.get()); break;
    case ResultNavigation::HardMode: ShowButton(buttonHardMode_.get()); break;
  }
  co_await Engine::WaitRealSeconds(EndPadding);
  // A sequence of its own, so onComplete does not have to wait until the confetti has lingered.
  confettiHide_ = Engine::StartSequence(this, HideConfettiLater());
  if (onComplete) onComplete();
}

// Nudges the ad icon by 7.5 degrees every 0.5 + 2 = 2.5 seconds. The loop has no end of its own
// and runs until its handle is stopped, even if the bonus button is never shown.
Engine::Routine ResultUIController::WobbleSequence() {
  for (;;) {
    if (auto* icon = iconRV_.get())
      Engine::DOPunchRotation(icon, {0, 0, kWobbleDegrees}, kWobbleDuration, 10, 1).SetUpdate(true);
    co_await Engine::WaitRealSeconds(kWobbleDuration + kWobblePause);
  }
}

// Reverses PlayConfetti's scaling, from 1 back to 2 in a quarter of a second, and then deactivates
// the emitter. The handle is weak because the emitter may go away during the tween.
Engine::Routine ResultUIController::HideConfettiLater() {
  co_await Engine::WaitRealSeconds(ConfettiLinger);
  Engine::Weak<Engine::ParticleEmitter> confetti = particleConfetti_;
  if (auto* c = confetti.get())
    Engine::DOScale(c->transform(), kConfettiFrom, kConfettiOutDuration).SetUpdate(true).OnComplete([confetti] {
      if (auto* e = confetti.get()) e->gameObject()->SetActive(false);
    });
}

// The button is disabled first, so a second tap cannot move on twice. The event comes last because
// a subscriber may take this screen down.
void ResultUIController::ButtonNext_OnClick() {
  SetPressable(buttonNext_.get(), false);
  overlay_.Hide();
  onButtonNextClicked.Invoke();
}

void ResultUIController::ButtonMenu_OnClick() {
  SetPressable(buttonMenu_.get(), false);
  if (auto* app = Orvo::AppServices::Current()) app->GoToMenu();
}

void ResultUIController::ButtonHardMode_OnClick() {
  SetPressable(buttonHardMode_.get(), false);
  // Set before GoToMenu, so the request is already in place when the menu is asked for.
  LevelGates::IsRequestHardModePage = true;
  if (auto* app = Orvo::AppServices::Current()) app->GoToMenu();
}

// From here on, read access to the widgets; each result may be null once the widget has been
// destroyed, so callers have to check it.
RectTransform* ResultUIController::BoardPanel() const { return rectBoard_.get(); }
Transform* ResultUIController::Confetti() const {
  auto* c = particleConfetti_.get();
  return c ? c->transform() : nullptr;
}
RectTransform* ResultUIController::ThumbFrame() const { return iconThumb_.get(); }
RectTransform* ResultUIController::CompleteBadge() const { return iconComplete_.get(); }
RectTransform* ResultUIController::NewBookInfo() const { return rectNewBookInfo_.get(); }
RectTransform* ResultUIController::ComingSoon() const { return rectComingSoon_.get(); }
RectTransform* ResultUIController::HardModeSuggestion() const { return goLabelHardModeSuggestion_.get(); }
RectTransform* ResultUIController::PremiumUnlocked() const { return goLabelPremiumUnlocked_.get(); }
RectTransform* ResultUIController::HardModeUnlocked() const { return goLabelHardModeUnlocked_.get(); }
RectTransform* ResultUIController::DownloadIconGroup() const { return rectDownloadIconGroup_.get(); }
RectTransform* ResultUIController::DownloadSuccessGroup() const { return rectDownloadSuccessGroup_.get(); }
RectTransform* ResultUIController::DownloadDoneIcon() const { return rectDownloadDoneIcon_.get(); }
Engine::Text* ResultUIController::TextDownloadSuccess() const { return textDownloadSuccess_.get(); }
Orvo::UI::ButtonEx* ResultUIController::ButtonBonus() const { return buttonBonusReward_.get(); }
Orvo::UI::ButtonEx* ResultUIController::ButtonNext() const { return buttonNext_.get(); }
Orvo::UI::ButtonEx* ResultUIController::ButtonMenu() const { return buttonMenu_.get(); }
Orvo::UI::ButtonEx* ResultUIController::ButtonHardMode() const { return buttonHardMode_.get(); }
Orvo::UI::ButtonEx* ResultUIController::ButtonDownload() const { return buttonDownload_.get(); }

}  // namespace Sticker
