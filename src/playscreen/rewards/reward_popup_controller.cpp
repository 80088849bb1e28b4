/*
 * Builds the reward popup in code and takes each showing through Closed, Open and Closing. Both
 * ways of showing check their input and then call Open, which fills the tiles, pauses a running
 * level and takes the overlay and the back key. A watched ad leads to OnCompleteShowRewardedAd,
 * which doubles and later calls Hide. Hide scales the card out, and FinishHide gives back what
 * Open took, clears the showing's data and only then runs the callbacks.
 */
#include "playscreen/rewards/reward_popup_controller.h"

#include "progression/ui/popup_widgets.h"

#include <utility>

#include "board/game_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/debug/state_report.h"
#include "engine/json/json.h"
#include "engine/render/sprite.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/back_stack.h"
#include "engine/ui/text.h"
#include "playscreen/rewards/reward_icons.h"
#include "progression/ui/palette.h"
#include "progression/ui/tray_sprites.h"
#include "progression/ui/ui_animation_extensions.h"
#include "progression/ui/ui_touch_blocker.h"
#include "services/app_services.h"
#include "services/ui/button_ex.h"

namespace Sticker::UI {

using Engine::Color;
using Engine::GameObject;
using Engine::Image;
using Engine::RectTransform;
using Engine::Text;
using Engine::Transform;
using Engine::Vector2;
using Engine::Vector3;

namespace {

constexpr Vector2 kReferenceResolution{1080, 1920};
constexpr Vector2 kContentSize{860, 900};
constexpr Vector2 kButtonSize{600, 150};
constexpr Vector2 kTileSize{220, 260};
constexpr float kTileGap = 30;
constexpr float kIconSize = 170;
constexpr int kIconPixels = 192;

using namespace PopupWidgets;

// The popup's buttons: plain pills, no shadow or shine, so the card stays calm.
Orvo::UI::ButtonEx* MakeButton(const char* name, Transform* parent, Vector2 position, const std::string& caption,
                               Color face, Color lip) {
  PillStyle style;
  style.size = kButtonSize;
  style.radius = 72;
  style.fontSize = 60;
  style.shadow = style.shine = style.group = false;
  return PillButton(name, parent, position, caption, face, lip, style);
}

std::string QuantityText(int32_t amount) { return "x" + std::to_string(amount); }

// A bundle shows as its rewards, one tile each.
void Flatten(const std::shared_ptr<const RewardSO>& reward, std::vector<const RewardSO*>& out) {
  // Bundles inside bundles are opened too. The collected pointers are borrowed, so they are good
  // only while the rewards passed in are held, as rewards_ does.
  if (const auto* bundle = dynamic_cast<const RewardBundleSO*>(reward.get())) {
    for (const auto& child : bundle->Rewards()) Flatten(child, out);
    return;
  }
  out.push_back(reward.get());
}

// A finished level does not count, so a popup over its result neither pauses nor unpauses the
// game.
bool IsLevelPlaying(const GameController* game) { return game && game->IsLevelLoaded() && !game->IsFinished(); }

}  // namespace

RewardPopupController* RewardPopupController::GetOrCreate() {
  if (auto* existing = Instance()) return existing;
  auto* go = GameObject::CreateWith<RectTransform>(PopupName, nullptr);
  auto* popup = go->AddComponent<RewardPopupController>();
  // Build must run before any other use, since the other methods rely on the canvas, content and
  // buttons it makes.
  popup->Build();
  return popup;
}

void RewardPopupController::Build() {
  GameObject* go = gameObject();
  canvas_ = go->AddComponent<Engine::Canvas>();
  canvas_->sortingOrder = DefaultSortOrder;
  initialCanvasSortingOrder_ = DefaultSortOrder;
  auto* scaler = go->AddComponent<Engine::CanvasScaler>();
  scaler->uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = kReferenceResolution;
  scaler->matchWidthOrHeight = 0.5f;

  content_ = Rect("Content", transform(), kContentSize, {0, 80});
  Picture(Rect("Shadow", content_, kContentSize + Vector2{72, 72}, {0, -18}), TraySprites::SoftShadow(64, 36),
          Palette::kPopupShadow);
  Picture(Rect("Card", content_, kContentSize, {0, 0}), TraySprites::RoundedRect(64), Color::white(), true,
           true);
  Label(Rect("Title", content_, {kContentSize.x - 80, 120}, {0, kContentSize.y / 2 - 110}), "Your reward!", 76,
        Palette::kPlayInk);
  rewardListParent_ = Rect("RewardList", content_, {kContentSize.x - 60, kTileSize.y}, {0, 60});

  // Claim and double share nearly the same place near the card's bottom edge (-450 + 120 = -330),
  // because each showing switches one of them off.
  const float buttonsY = -kContentSize.y / 2 + 120;
  claimButton_ =
      MakeButton(ClaimButtonName, content_, {0, buttonsY}, "Claim", Palette::kBlueButton, Palette::kBlueButtonLip);
  doubleButton_ = MakeButton(DoubleButtonName, content_, {0, buttonsY + 10}, "Double it!", Palette::kGreenButton,
                             Palette::kGreenButtonLip);
  // Placed on the popup's root and not on content_, so it does not scale with the card. The card's
  // lower edge is at 80 - 450 = -370 and this button's upper edge at -435, which leaves a gap of
  // 65.
  noThanksButton_ = MakeButton(NoThanksButtonName, transform(), {0, -kContentSize.y / 2 - 60}, "No, thanks",
                               Palette::kBlueButton, Palette::kBlueButtonLip);

  // Claim and no thanks close in the same way; which handler callback follows depends only on
  // isClaimDouble_.
  claimButton_->onClick.Subscribe(this, [this] { Hide(); });
  doubleButton_->onClick.Subscribe(this, [this] { OnDoubleClicked(); });
  noThanksButton_->onClick.Subscribe(this, [this] { Hide(); });

  SetButtonsUsable(false);
  for (auto* b : {claimButton_, doubleButton_, noThanksButton_}) b->gameObject()->SetActive(false);
  content_->gameObject()->SetActive(false);
  // The provider captures this, so OnDestroy has to remove it by the id kept here.
  stateProvider_ = Engine::StateReport::Get().AddProvider([this](Engine::Json& state) { FillState(state); });
}

// Releases what reaches beyond this object: the state provider, the overlay, the game's pause and
// the tweens on its transforms. The closing callbacks are not run from here.
void RewardPopupController::OnDestroy() {
  Engine::StateReport::Get().RemoveProvider(stateProvider_);
  noThanksReveal_.Stop();
  closing_.Stop();
  overlay_.Hide();
  if (pausedGame_) {
    if (auto* game = GameController::Instance()) game->UnpauseGame();
    pausedGame_ = false;
  }
  // The buttons and content are null if Build has not run.
  for (auto* b : {claimButton_, doubleButton_, noThanksButton_})
    if (b) Engine::TweenManager::Instance().KillTarget(b->transform());
  if (content_) Engine::TweenManager::Instance().KillTarget(content_->transform());
}

void RewardPopupController::FillState(Engine::Json& state) const {
  // Closing still counts as showing, because the card is on screen while it scales out.
  if (state_ == State::Closed) return;
  // Drawn over the result screen, so it names what the player sees; an ad on top stays.
  const std::string current = state.GetString("popup");
  if (current.empty() || current == "result") state.Set("popup", "reward");
}

bool RewardPopupController::ShowWithAskDouble(std::string placement, IRewardPopupDoubleClaim* handler,
                                              std::function<void()> onBeforeShow,
                                              std::function<void(bool)> onHideComplete,
                                              std::vector<std::shared_ptr<const RewardSO>> prizeItems) {
  // All checks come before the first member changes, so a refused call leaves a running showing
  // and its callbacks as they were.
  if (state_ != State::Closed) {
    Engine::Log::Warning("The reward popup is already showing.");
    return false;
  }
  if (!handler || prizeItems.empty()) {
    Engine::Log::Warning("The reward popup needs rewards and a handler for the double offer.");
    return false;
  }
  for (const auto& reward : prizeItems)
    if (!reward) {
      Engine::Log::Warning("The reward popup was given a missing reward.");
      return false;
    }
  // Set before Open, because onBeforeShow runs inside it and may already ask for the placement or
  // the handler.
  handler_ = handler;
  placement_ = std::move(placement);
  onHideComplete_ = std::move(onHideComplete);
  Open(std::move(prizeItems), onBeforeShow);

  claimButton_->gameObject()->SetActive(false);
  noThanksButton_->gameObject()->SetActive(false);
  const int showing = showing_;
  Engine::Weak<RewardPopupController> self(this);
  // The button can be pressed only once it has reached full size. By then the popup may be
  // destroyed, closing, already doubled or in a later showing, and each condition rules out one of
  // these.
  UiAnimationExtensions::ScaleIn(doubleButton_->transform(), ScaleDuration).OnComplete([self, showing] {
    if (auto* popup = self.get(); popup && popup->showing_ == showing && popup->IsOpen() && !popup->isClaimDouble_)
      popup->doubleButton_->SetInteractable(true);
  });
  const float delay = Orvo::AppServices::CurrentDisplay().noThanksDelay;
  // The popup and the delay are parameters, not captures: a coroutine copies its parameters into
  // its own frame, while captures would die with this temporary lambda at the first wait.
  noThanksReveal_ = Engine::StartSequence(this, [](RewardPopupController* popup, float wait) -> Engine::Routine {
    co_await Engine::WaitRealSeconds(wait);
    if (!popup->IsOpen()) co_return;
    UiAnimationExtensions::ScaleIn(popup->noThanksButton_->transform(), ScaleDuration);
    // Unlike the double button, this one can be pressed as soon as it starts to scale in.
    popup->noThanksButton_->SetInteractable(true);
  }(this, delay));
  return true;
}

bool RewardPopupController::ShowWithAskDouble(std::shared_ptr<const RewardSO> reward, IRewardPopupDoubleClaim* handler,
                                              std::function<void(bool)> onHideComplete, std::string placement) {
  // The name is read before the reward is moved away below. A reward whose Name() is "hint_1" gets
  // that as its placement; a null reward is refused by the other overload.
  if (placement.empty() && reward) placement = reward->Name();
  return ShowWithAskDouble(std::move(placement), handler, {}, std::move(onHideComplete), {std::move(reward)});
}

bool RewardPopupController::Show(std::shared_ptr<const RewardSO> reward, std::function<void()> onClose) {
  if (state_ != State::Closed) {
    Engine::Log::Warning("The reward popup is already showing.");
    return false;
  }
  if (!reward) {
    Engine::Log::Warning("The reward popup was given a missing reward.");
    return false;
  }
  // No handler is set for this kind of showing, so it can't be doubled and the flag is dropped.
  if (onClose) onHideComplete_ = [onClose = std::move(onClose)](bool) { onClose(); };
  Open({std::move(reward)}, {});
  doubleButton_->gameObject()->SetActive(false);
  noThanksButton_->gameObject()->SetActive(false);
  const int showing = showing_;
  Engine::Weak<RewardPopupController> self(this);
  UiAnimationExtensions::ScaleIn(claimButton_->transform(), ScaleDuration).OnComplete([self, showing] {
    if (auto* popup = self.get(); popup && popup->showing_ == showing && popup->IsOpen())
      popup->claimButton_->SetInteractable(true);
  });
  return true;
}

void RewardPopupController::Open(std::vector<std::shared_ptr<const RewardSO>> rewards,
                                 const std::function<void()>& onBeforeShow) {
  // Set first, so a Show call made from onBeforeShow is refused instead of starting a second
  // showing inside this one.
  state_ = State::Open;
  ++showing_;
  isClaimDouble_ = false;
  rewards_ = std::move(rewards);
  GameController* game = GameController::Instance();
  // Remembers whether this popup did the pausing, so that closing unpauses only then.
  pausedGame_ = IsLevelPlaying(game);
  if (pausedGame_) game->PauseGame();

  ClearTiles();
  std::vector<const RewardSO*> tiles;
  for (const auto& reward : rewards_) Flatten(reward, tiles);
  // Every tile takes 250 with its gap, and the last gap is taken off: three tiles are 3 * 250 - 30
  // = 720 wide, with centres at -250, 0 and 250. A single tile sits at 0.
  const float width = static_cast<float>(tiles.size()) * (kTileSize.x + kTileGap) - kTileGap;
  for (size_t i = 0; i < tiles.size(); ++i) {
    const float x = -width / 2 + kTileSize.x / 2 + static_cast<float>(i) * (kTileSize.x + kTileGap);
    RectTransform* tile = Rect("PrizeTile", rewardListParent_, kTileSize, {x, 0});
    Picture(tile, TraySprites::RoundedRect(40), Palette::kCream);
    Picture(Rect("Icon", tile, {kIconSize, kIconSize}, {0, 30}), RewardIcons::ForName(tiles[i]->IconRewardPopUp(), kIconPixels),
             Color::white(), false);
    tileTexts_.push_back(Label(Rect("Quantity", tile, {kTileSize.x - 20, 70}, {0, -kTileSize.y / 2 + 45}),
                               QuantityText(tiles[i]->Amount()), 56, Palette::kPlayInk));
  }

  // One below the popup's canvas, 20049 by default, so the overlay covers what lies behind but not
  // the card.
  overlay_.ShowImmediately({Engine::RenderMode::ScreenSpaceOverlay, canvas_->sortingOrder - 1, OverlayOpacity});
  // The back key says "no thanks" once that button shows; until then it stays here.
  back_ = Engine::BackStack::Get().Push([this] {
    Engine::BackStack::Click(noThanksButton_);
    return true;
  });
  if (onBeforeShow) onBeforeShow();

  // All buttons start unusable; the calling Show method enables its own ones later.
  SetButtonsUsable(false);
  // Build and FinishHide leave content_ inactive and nothing else here turns it on, so the popup
  // relies on ScaleIn for that.
  UiAnimationExtensions::ScaleIn(content_, ScaleDuration);
}

void RewardPopupController::ClearTiles() {
  // The labels belong to the tiles destroyed below, so their pointers have to go too.
  tileTexts_.clear();
  if (!rewardListParent_) return;
  // Children are collected first, so destroying them can't shift the indexes of this loop.
  std::vector<GameObject*> children;
  for (int i = 0; i < rewardListParent_->childCount(); ++i)
    children.push_back(rewardListParent_->GetChild(i)->gameObject());
  for (GameObject* child : children) Engine::Destroy(child);
}

void RewardPopupController::SetButtonsUsable(bool usable) {
  for (auto* b : {claimButton_, doubleButton_, noThanksButton_}) b->SetInteractable(usable);
}

void RewardPopupController::OnDoubleClicked() {
  // A press does not disable the button, so after an ad closed early the player can press it
  // again.
  if (!IsOpen() || !handler_ || isClaimDouble_) return;
  handler_->ButtonDouble_OnClick();
}

void RewardPopupController::OnCompleteShowRewardedAd() {
  if (!IsOpen() || !handler_ || isClaimDouble_) return;
  // Set before anything is granted, so a second call returns at the check above and the rewards
  // double only once per showing.
  isClaimDouble_ = true;
  // Otherwise the no thanks button could still appear, or become usable, after the doubling.
  noThanksReveal_.Stop();
  SetButtonsUsable(false);
  for (auto* b : {doubleButton_, noThanksButton_}) {
    b->gameObject()->SetActive(true);
    // Either button may be partly scaled in, so both start their way out from full size.
    b->transform()->SetLocalScale(Vector3::one());
    UiAnimationExtensions::ScaleOutDeactivate(b->transform(), ScaleDuration);
  }
  // The doubling is granted on the rewards as they were passed in, bundles whole; the flattened
  // tiles below serve only the labels.
  for (const auto& reward : rewards_) reward->Double();
  std::vector<const RewardSO*> tiles;
  for (const auto& reward : rewards_) Flatten(reward, tiles);
  // Flatten gives the same order as in Open, so tile i belongs to label i.
  for (size_t i = 0; i < tiles.size() && i < tileTexts_.size(); ++i) {
    tileTexts_[i]->SetText(QuantityText(RewardSO::Double(*tiles[i])->Amount()));
    UiAnimationExtensions::ScaleIn(tileTexts_[i]->transform(), ScaleDuration);
  }
  closing_ = Engine::StartSequence(this, [](RewardPopupController* popup, int showing) -> Engine::Routine {
    co_await Engine::WaitRealSeconds(DoubledCloseDelay);
    // A Hide from elsewhere may have ended this showing during the wait, and the number keeps this
    // step from closing the next one.
    if (popup->showing_ == showing) popup->Hide();
  }(this, showing_));
}

void RewardPopupController::Hide() {
  if (state_ != State::Open) return;
  // From here IsOpen() is false, so a second Hide does nothing and an ad that finishes now no
  // longer doubles.
  state_ = State::Closing;
  SetButtonsUsable(false);
  noThanksReveal_.Stop();
  UiAnimationExtensions::ScaleOut(content_, ScaleDuration);
  closing_ = Engine::StartSequence(this, [](RewardPopupController* popup) -> Engine::Routine {
    // As long as the scale-out, so the card is not switched off while it is still shrinking.
    co_await Engine::WaitRealSeconds(ScaleDuration);
    popup->FinishHide();
  }(this));
}

void RewardPopupController::FinishHide() {
  content_->gameObject()->SetActive(false);
  for (auto* b : {claimButton_, doubleButton_, noThanksButton_}) b->gameObject()->SetActive(false);
  SetButtonsUsable(false);
  overlay_.Hide();
  back_.Reset();
  ClearTiles();
  // The outcome and both callbacks are copied out before the members are reset. The callbacks run
  // last, with the state already Closed, so they can start the next showing at once. They no
  // longer find this showing's rewards or placement in the popup.
  const bool doubled = isClaimDouble_;
  IRewardPopupDoubleClaim* handler = handler_;
  auto onHideComplete = std::move(onHideComplete_);
  onHideComplete_ = {};
  handler_ = nullptr;
  isClaimDouble_ = false;
  placement_.clear();
  rewards_.clear();
  state_ = State::Closed;
  if (pausedGame_) {
    pausedGame_ = false;
    // The game is looked up again, as it may have gone since Open paused it.
    if (auto* game = GameController::Instance()) game->UnpauseGame();
  }
  // Null after a plain Show or after Forget; onHideComplete still runs in both cases, after the
  // handler.
  if (handler) {
    if (doubled) {
      handler->OnDoubleClaimed();
    } else {
      handler->OnClaimed();
    }
  }
  if (onHideComplete) onHideComplete(doubled);
}

void RewardPopupController::Forget(const IRewardPopupDoubleClaim* handler) {
  // A handler other than the current one changes nothing. Once the current one is forgotten,
  // double presses and finished ads are ignored, but the popup can still be closed.
  if (handler && handler_ == handler) handler_ = nullptr;
}

// The overlay takes its order from the canvas only in Open, so a change during a showing does not
// move it.
void RewardPopupController::SetCanvasSortOrder(int order) { canvas_->sortingOrder = order; }

void RewardPopupController::ResetCanvasSettings() { canvas_->sortingOrder = initialCanvasSortingOrder_; }

std::vector<std::string> RewardPopupController::TileTexts() const {
  std::vector<std::string> out;
  out.reserve(tileTexts_.size());
  // Read from the labels themselves, so after a doubling the list holds the doubled amounts.
  for (const Text* text : tileTexts_) out.push_back(text->text());
  return out;
}

}  // namespace Sticker::UI
