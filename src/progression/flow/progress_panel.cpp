/*
 * Builds the progress panel out of UI objects and drives it with two tweens and two fill
 * coroutines. Build has to run before the rest, since the other methods work on the objects it
 * stores. Both fills go through SetProgress, which keeps the stored value, the bar and the
 * percentage text in step. The fade and the caption's blink sit in handles, so that a change of
 * state can kill what the last one left running.
 */
#include "progression/flow/progress_panel.h"

#include <cmath>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/render/sprite.h"
#include "engine/text/text_style.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "progression/flow/cover_art.h"

namespace Sticker {

using Engine::Color;
using Engine::RectLayout;
using Engine::RectTransform;

namespace {

constexpr Color kInk{0.36f, 0.25f, 0.2f, 1};
// The ink colour at 18% opacity, so the empty track is a faint tint of the caption.
constexpr Color kBarTrack{0.36f, 0.25f, 0.2f, 0.18f};
constexpr Color kBarFill{0.96f, 0.55f, 0.28f, 1};

Engine::Text* AddText(RectTransform* rt, const std::string& text, float fontSize, bool bold) {
  auto* label = rt->gameObject()->AddComponent<Engine::Text>();
  Engine::TextStyle style;
  style.fontSize = fontSize;
  style.bold = bold;
  style.wrap = false;
  style.color = kInk;
  label->SetStyle(style);
  label->SetText(text);
  label->raycastTarget = false;
  return label;
}

}  // namespace

void ProgressPanel::Build(RectTransform* parent) {
  RectTransform* panel = RectLayout::Child("DownloadStatus", parent);
  panel->SetAnchors({0.5f, 0}, {0.5f, 0});
  panel->SetPivot({0.5f, 0});
  panel->SetAnchoredPosition({0, 230});
  panel->SetSizeDelta({720, 230});
  group_ = panel->gameObject()->AddComponent<Engine::CanvasGroup>();
  // The panel is for show only: its images and labels are no raycast targets either.
  group_->blocksRaycasts = false;

  RectTransform* caption = RectLayout::Child("DownloadText", panel);
  caption->SetAnchors({0, 1}, {1, 1});
  caption->SetPivot({0.5f, 1});
  caption->SetSizeDelta({0, 90});
  caption_ = AddText(caption, "Loading...", 64, true);

  RectTransform* track = RectLayout::Child("DownloadProgressBar", panel);
  track->SetAnchors({0.5f, 1}, {0.5f, 1});
  track->SetPivot({0.5f, 1});
  // Measured down from the panel's top: the caption ends at 90, the track takes 112 to 152 and the
  // percentage 160 to 230, the panel's full height.
  track->SetAnchoredPosition({0, -112});
  track->SetSizeDelta({640, 40});
  // Track and fill share one sprite, so their corners match; slicing keeps those corners in shape
  // as the fill's width changes.
  auto sprite = CoverArt::RoundedSprite(20);
  auto* trackImage = track->gameObject()->AddComponent<Engine::Image>();
  trackImage->SetSprite(sprite);
  trackImage->type = Engine::Image::Type::Sliced;
  trackImage->SetColor(kBarTrack);
  trackImage->raycastTarget = false;
  fill_ = RectLayout::Stretched("Fill", track);
  auto* fill = fill_->gameObject()->AddComponent<Engine::Image>();
  fill->SetSprite(sprite);
  fill->type = Engine::Image::Type::Sliced;
  fill->SetColor(kBarFill);
  fill->raycastTarget = false;

  RectTransform* percent = RectLayout::Child("DownloadProgressText", panel);
  percent->SetAnchors({0, 0}, {1, 0});
  percent->SetPivot({0.5f, 0});
  percent->SetSizeDelta({0, 70});
  percentage_ = AddText(percent, ProgressText(0), 50, false);

  SetProgress(0);
  panel->gameObject()->SetActive(false);
}

std::string ProgressPanel::ProgressText(float value) {
  // Float noise must not push a whole percentage up to the next one (0.07 shows 7%).
  const float percent = Engine::Mathf::Clamp01(value) * 100;
  // 0.071 gives 7.1 and shows 8%, while 7.0000005 less the 0.001 margin still rounds up to 7. At 0
  // the margin gives -0.001, which rounds up to 0.
  return std::to_string(static_cast<int>(std::ceil(percent - 1e-3f))) + "%";
}

bool ProgressPanel::IsShown() const { return group_->gameObject()->activeSelf(); }

const std::string& ProgressPanel::progressText() const { return percentage_->text(); }

void ProgressPanel::SetProgress(float value) {
  progress_ = Engine::Mathf::Clamp01(value);
  // The right anchor is the share of the track's width: 0.25 of 640 makes the fill 160 wide.
  fill_->SetAnchorMax({progress_, 1});
  fill_->gameObject()->SetActive(progress_ > 0);
  percentage_->SetText(ProgressText(progress_));
}

void ProgressPanel::Show() {
  // An unfinished fade-out has to die first, or its completion would switch the panel off again.
  fade_.Kill();
  captionBlink_.Kill();
  group_->gameObject()->SetActive(true);
  group_->alpha = 0;
  fade_ = Engine::DOFade(group_, 1, FadeDuration).SetUpdate(true);
  caption_->SetAlpha(0);
  captionBlink_ = Engine::DOFade(caption_, 1, CaptionBlinkDuration)
                      .SetEase(Engine::Ease::Linear)
                      .SetLoops(-1, Engine::LoopType::Yoyo)
                      .SetUpdate(true);
}

void ProgressPanel::HideNow() {
  fade_.Kill();
  captionBlink_.Kill();
  group_->alpha = 0;
  group_->gameObject()->SetActive(false);
}

void ProgressPanel::FadeOut() {
  if (!IsShown()) return;
  // The new fade starts from the alpha reached so far, so a fade-in cut short does not jump. The
  // blink goes on until the panel is gone.
  fade_.Kill();
  fade_ = Engine::DOFade(group_, 0, FadeDuration).SetUpdate(true).OnComplete([this] {
    captionBlink_.Kill();
    group_->gameObject()->SetActive(false);
  });
}

// The fade-out's callback holds this panel, so the tweens must not outlive it.
void ProgressPanel::Stop() {
  fade_.Kill();
  captionBlink_.Kill();
}

Engine::Routine ProgressPanel::FillByCurve(float seconds) {
  const double start = Engine::Time::unscaledTime();
  // Progress comes from the clock and not from a count of frames, so a slow frame skips ahead
  // instead of stretching the fill. With 0 seconds the loop, and its division, is skipped.
  for (double elapsed = 0; elapsed < seconds; elapsed = Engine::Time::unscaledTime() - start) {
    SetProgress(progressCurve.Evaluate(static_cast<float>(elapsed / seconds)));
    co_await Engine::NextFrame{};
  }
  // The loop's last step fell short of the end, so the curve's final value is set here.
  SetProgress(progressCurve.Evaluate(1));
}

// Picks up where the bar stands: from 0.6 it takes about 0.4 s, and from 1, where the default
// curve ends, it returns without waiting a frame.
Engine::Routine ProgressPanel::FillToEnd() {
  while (progress_ < 1) {
    // SetProgress clamps, so an overshoot lands on exactly 1 and ends the loop.
    SetProgress(progress_ + Engine::Time::deltaTime());
    co_await Engine::NextFrame{};
  }
}

}  // namespace Sticker
