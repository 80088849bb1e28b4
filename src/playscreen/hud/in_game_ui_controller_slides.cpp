/*
 * Slides the HUD off the screen and back: the top group goes up, the bottom buttons and the board
 * go down. A hide measures the distances and stores them with a note on whether the health row
 * took part, and the following show uses both to reverse the same moves. All parts of a slide
 * start together in one sequence, which runs in real time and so also while the game is paused.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/input/screen.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/ui_tweens.h"
#include "playscreen/hud/in_game_ui_controller.h"

namespace Sticker {

using Engine::RectTransform;
using Engine::Vector2;

// A gift under an inactive parent counts as not visible.
bool InGameUIController::IsWelcomeGiftVisible() const {
  return buttonWelcomeGift_ && buttonWelcomeGift_->gameObject()->activeInHierarchy();
}

InGameUIController::SlideDistances InGameUIController::GetSlideDistances() const {
  // The rects read below must reflect the current layout.
  Engine::Canvas::ForceUpdateCanvases();
  const float scale = canvas_->effectiveScaleFactor();
  const float h = static_cast<float>(Engine::Screen::height());
  const Engine::Rect safe = Engine::Screen::safeArea();
  // Far enough to clear a notch however tall, measured in the canvas's own units.
  const float bottomInset = std::clamp(h - safe.yMax(), 0.0f, h);
  const float topInset = std::clamp(safe.yMin(), 0.0f, h);
  SlideDistances d;
  // Insets are in screen pixels, and dividing by the scale turns them into canvas units. With
  // insets of 60 and 100 and a scale of 2, this gives (60 + 300) / 2 = 180 plus the bar height.
  d.top = (bottomInset + 3 * topInset) / scale + TopBarHeight;
  d.bottom = BottomBarHeight + boardUI_->rect().height;
  if (healthPointUICanvas_->gameObject()->activeSelf()) d.extra = healthPointUICanvas_->rectTransform()->rect().height;
  if (IsWelcomeGiftVisible()) {
    // The gift hangs below the top bar: it travels that much further to leave the screen.
    const auto* gift = static_cast<const RectTransform*>(buttonWelcomeGift_->transform());
    const float giftLower = Engine::RectTransformUtility::GetScreenRect(gift).yMax();
    const float barLower = Engine::RectTransformUtility::GetScreenRect(rectTopButtons_).yMax();
    // Replaces the health row's height rather than adding to it when both are visible.
    d.extra = std::fabs(giftLower - barLower) / scale;
  }
  return d;
}

void InGameUIController::HideInGameUIAnimation(float duration) {
  hideInGameUISequence_.Kill();
  const SlideDistances d = GetSlideDistances();
  // Measuring again at show time could give another result, because the health row is inactive by
  // then and would no longer count towards the extra distance.
  lastSlide_ = d;
  isAllInGameUIHiding_ = true;
  Engine::TweenSequence seq = Engine::Tweens::Sequence();
  // Moves are relative to the current position, so the show has to apply exactly the opposite
  // offset to bring a part home.
  auto slide = [&](RectTransform* rect, float dy, bool switchOff) {
    Engine::GameObject* go = rect->gameObject();
    auto tween = Engine::DOAnchorPos(rect, rect->anchoredPosition() + Vector2{0, dy}, duration)
                     .SetEase(Engine::Ease::InBack, SlideOvershoot);
    if (switchOff) tween.OnComplete([go] { go->SetActive(false); });
    seq.Insert(0, tween);
  };
  slide(rectTopButtons_, d.top + d.extra, true);
  slide(rectBottomButtons_, -d.bottom, true);
  slide(boardUI_, -d.bottom, true);
  // Noted now because the slide ends by switching the row off, after which its active state no
  // longer tells whether it should return.
  healthPointsSlid_ = healthPointUICanvas_->gameObject()->activeSelf();
  if (healthPointsSlid_) slide(healthPointUICanvas_->rectTransform(), d.extra + d.top, true);
  if (IsWelcomeGiftVisible()) {
    buttonWelcomeGift_->SetInteractable(false);
    // The gift stays active off screen: the show brings it back only if IsWelcomeGiftVisible still
    // holds. Its button is off meanwhile.
    slide(static_cast<RectTransform*>(buttonWelcomeGift_->transform()), d.extra + d.top, false);
  }
  seq.SetUpdate(true);
  hideInGameUISequence_ = seq;
}

void InGameUIController::ShowInGameUIAnimationAfterHiding(float duration, std::function<void()> onStart,
                                                          std::function<void()> onComplete) {
  showInGameUISequence_.Kill();
  // A hide still under way ends where it was going, so the way back is measured from there.
  hideInGameUISequence_.Kill(true);
  // Without a preceding hide the distances are measured afresh. The argument is evaluated even
  // when a stored value exists, so the canvas update happens either way.
  const SlideDistances d = lastSlide_.value_or(GetSlideDistances());
  lastSlide_.reset();
  // Runs before any part is switched on and while isAllInGameUIHiding_ is still true.
  if (onStart) onStart();
  isAllInGameUIHiding_ = false;
  Engine::TweenSequence seq = Engine::Tweens::Sequence();
  auto slide = [&](RectTransform* rect, float dy) {
    rect->gameObject()->SetActive(true);
    auto tween = Engine::DOAnchorPos(rect, rect->anchoredPosition() + Vector2{0, dy}, duration)
                     .SetEase(Engine::Ease::OutBack, SlideOvershoot);
    seq.Insert(0, tween);
    return tween;
  };
  slide(rectTopButtons_, -(d.top + d.extra));
  slide(rectBottomButtons_, d.bottom);
  slide(boardUI_, d.bottom);
  if (healthPointsSlid_) slide(healthPointUICanvas_->rectTransform(), -(d.extra + d.top));
  healthPointsSlid_ = false;
  if (IsWelcomeGiftVisible()) {
    Engine::Weak<Engine::Button> gift = buttonWelcomeGift_;
    // The gift takes presses again only once it is back in place.
    slide(static_cast<RectTransform*>(buttonWelcomeGift_->transform()), -(d.extra + d.top)).OnComplete([gift] {
      if (gift) gift->SetInteractable(true);
    });
  }
  // Placed at the slides' common end time, so onComplete runs once for the whole sequence.
  seq.InsertCallback(duration, [onComplete = std::move(onComplete)] {
    if (onComplete) onComplete();
  });
  seq.SetUpdate(true);
  showInGameUISequence_ = seq;
}

}  // namespace Sticker
