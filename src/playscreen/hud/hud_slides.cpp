/*
 * Moves the HUD's bars by tweening their anchored positions relative to where they stand, the
 * tweens of one slide sharing one sequence. Hide measures the distances, stores them and slides
 * the bars out; Show applies the stored distances with the signs reversed and then forgets them.
 * Because the moves are relative, a Show has to follow a Hide for the bars to land back in their
 * places.
 */
#include "playscreen/hud/hud_slides.h"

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

bool HudSlides::IsWelcomeGiftVisible() const {
  return buttonWelcomeGift_ && buttonWelcomeGift_->gameObject()->activeInHierarchy();
}

HudSlideDistances HudSlides::Distances() const {
  // The rectangles read below must reflect the current layout, so pending canvas changes are
  // applied first.
  Engine::Canvas::ForceUpdateCanvases();
  const float scale = hud_.Canvas()->effectiveScaleFactor();
  const float h = static_cast<float>(Engine::Screen::height());
  const Engine::Rect safe = Engine::Screen::safeArea();
  // Far enough to clear a notch however tall, measured in the canvas's own units.
  const float bottomInset = std::clamp(h - safe.yMax(), 0.0f, h);
  const float topInset = std::clamp(safe.yMin(), 0.0f, h);
  Engine::Canvas* hearts = hud_.HealthPointUICanvas();
  HudSlideDistances d;
  // Insets are pixels and are divided by the scale: 68 below, 100 above and a scale of 2 give (68
  // + 300) / 2 = 184 units, plus the bar's height.
  d.top = (bottomInset + 3 * topInset) / scale + InGameUIController::TopBarHeight;
  d.bottom = InGameUIController::BottomBarHeight + hud_.BoardUI()->rect().height;
  if (hearts->gameObject()->activeSelf()) d.extra = hearts->rectTransform()->rect().height;
  if (IsWelcomeGiftVisible()) {
    // The gift hangs below the top bar: it travels that much further to leave the screen.
    const auto* gift = static_cast<const RectTransform*>(buttonWelcomeGift_->transform());
    const float giftLower = Engine::RectTransformUtility::GetScreenRect(gift).yMax();
    const float barLower = Engine::RectTransformUtility::GetScreenRect(hud_.RectTopButtons()).yMax();
    // Replaces the hearts' height when both show. A gift ending at pixel 500 under a bar ending at
    // 300 adds 100 units at scale 2.
    d.extra = std::fabs(giftLower - barLower) / scale;
  }
  return d;
}

void HudSlides::Hide(float duration) {
  hideSequence_.Kill();
  const HudSlideDistances d = Distances();
  lastSlide_ = d;
  // Stays true after the bars have gone, until Show clears it.
  isHiding_ = true;
  Engine::TweenSequence seq = Engine::Tweens::Sequence();
  auto slide = [&](RectTransform* rect, float dy, bool switchOff) {
    Engine::GameObject* go = rect->gameObject();
    auto tween = Engine::DOAnchorPos(rect, rect->anchoredPosition() + Vector2{0, dy}, duration)
                     .SetEase(Engine::Ease::InBack, InGameUIController::SlideOvershoot);
    if (switchOff) tween.OnComplete([go] { go->SetActive(false); });
    seq.Insert(0, tween);
  };
  Engine::Canvas* hearts = hud_.HealthPointUICanvas();
  slide(hud_.RectTopButtons(), d.top + d.extra, true);
  slide(hud_.RectBottomButtons(), -d.bottom, true);
  slide(hud_.BoardUI(), -d.bottom, true);
  // Noted now because the slide ends by switching the hearts off, so Show could no longer tell
  // that they were there.
  healthPointsSlid_ = hearts->gameObject()->activeSelf();
  if (healthPointsSlid_) slide(hearts->rectTransform(), d.extra + d.top, true);
  if (IsWelcomeGiftVisible()) {
    // The gift can't be pressed while it travels. Its object stays active, since Show slides it
    // back only if it still counts as visible.
    buttonWelcomeGift_->SetInteractable(false);
    slide(static_cast<RectTransform*>(buttonWelcomeGift_->transform()), d.extra + d.top, false);
  }
  seq.SetUpdate(true);
  hideSequence_ = seq;
}

void HudSlides::Show(float duration, std::function<void()> onStart, std::function<void()> onComplete) {
  showSequence_.Kill();
  // A hide still under way ends where it was going, so the way back is measured from there.
  hideSequence_.Kill(true);
  const HudSlideDistances d = lastSlide_.value_or(Distances());
  lastSlide_.reset();
  // Runs with any earlier hide finished, but while IsHiding still answers true.
  if (onStart) onStart();
  isHiding_ = false;
  Engine::TweenSequence seq = Engine::Tweens::Sequence();
  auto slide = [&](RectTransform* rect, float dy) {
    rect->gameObject()->SetActive(true);
    auto tween = Engine::DOAnchorPos(rect, rect->anchoredPosition() + Vector2{0, dy}, duration)
                     .SetEase(Engine::Ease::OutBack, InGameUIController::SlideOvershoot);
    seq.Insert(0, tween);
    return tween;
  };
  slide(hud_.RectTopButtons(), -(d.top + d.extra));
  slide(hud_.RectBottomButtons(), d.bottom);
  slide(hud_.BoardUI(), d.bottom);
  if (healthPointsSlid_) slide(hud_.HealthPointUICanvas()->rectTransform(), -(d.extra + d.top));
  healthPointsSlid_ = false;
  if (IsWelcomeGiftVisible()) {
    // The tween may outlive the button, so its callback holds a weak handle and does nothing once
    // the button is gone.
    Engine::Weak<Engine::Button> gift = buttonWelcomeGift_;
    slide(static_cast<RectTransform*>(buttonWelcomeGift_->transform()), -(d.extra + d.top)).OnComplete([gift] {
      if (gift) gift->SetInteractable(true);
    });
  }
  // Placed at the moment the slides end; the callback is moved in because Show returns long before
  // it runs.
  seq.InsertCallback(duration, [onComplete = std::move(onComplete)] {
    if (onComplete) onComplete();
  });
  seq.SetUpdate(true);
  showSequence_ = seq;
}

void HudSlides::Stop() {
  showSequence_.Kill();
  hideSequence_.Kill();
}

}  // namespace Sticker
