/*
 * Fades the screen by changing a CanvasGroup's alpha a little each frame from a coroutine.
 * ShowFade and HideFade each stop the other's coroutine before starting their own, so the two
 * never pull alpha in opposite directions. The two handles are the state they share, and each
 * coroutine empties its own before running its action, so the action may call either method again.
 */
#include "services/ui/fade_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/rect_transform.h"

namespace Orvo::UI {

using namespace Engine;

FadeController* FadeController::Create(Transform* parent, int sortOrder, Color color) {
  GameObject* root = GameObject::CreateWith<RectTransform>("Fade", parent);
  auto* canvas = root->AddComponent<Canvas>();
  canvas->renderMode = RenderMode::ScreenSpaceOverlay;
  canvas->sortingOrder = sortOrder;
  root->AddComponent<CanvasGroup>();
  GameObject* cover = RectLayout::Stretched("Cover", root->transform())->gameObject();
  cover->AddComponent<Image>()->SetColor(color);
  auto* fade = root->AddComponent<FadeController>();
  root->SetActive(false);
  return fade;
}

void FadeController::SetCanvasGroup(CanvasGroup* group) { canvasGroup_ = group; }

CanvasGroup* FadeController::canvasGroup() const {
  if (CanvasGroup* group = canvasGroup_.get()) return group;
  return GetComponent<CanvasGroup>();
}

void FadeController::ShowFade(std::function<void()> action, int delayInFrames) {
  CanvasGroup* group = canvasGroup();
  if (!group) return;
  hideCoroutine_.Stop();
  group->blocksRaycasts = true;
  // Alpha starts from 0 only when the fade was off. Covering again in the middle of an uncover,
  // say at 0.4, goes on from 0.4 without a jump.
  if (!group->gameObject()->activeInHierarchy()) {
    group->alpha = 0;
    group->gameObject()->SetActive(true);
  }
  if (showCoroutine_.IsRunning()) return;
  showCoroutine_ = StartSequence(this, FadeInSequence(std::move(action), delayInFrames));
}

void FadeController::HideFade(std::function<void()> action, int delayInFrames) {
  CanvasGroup* group = canvasGroup();
  if (!group || !group->gameObject()->activeInHierarchy()) return;
  showCoroutine_.Stop();
  // Uncovering starts from full cover even if the cover was stopped halfway.
  group->alpha = 1;
  group->blocksRaycasts = false;
  if (hideCoroutine_.IsRunning()) return;
  hideCoroutine_ = StartSequence(this, FadeOutSequence(std::move(action), delayInFrames));
}

Routine FadeController::FadeInSequence(std::function<void()> action, int delayInFrames) {
  for (int i = 0; i < delayInFrames; ++i) co_await NextFrame{};
  // The group is looked up again after every wait, since it may be destroyed between frames. At 60
  // frames a second a step is 4/60, about 0.067, so a full ramp takes about 15 frames.
  for (CanvasGroup* group = canvasGroup(); group && group->alpha < 1; group = canvasGroup()) {
    co_await NextFrame{};
    if (CanvasGroup* g = canvasGroup()) g->alpha += RampSpeed * Time::unscaledDeltaTime();
  }
  if (CanvasGroup* group = canvasGroup()) group->alpha = 1;
  // Has to come before the action: while the handle still counted as running, a ShowFade called
  // from the action would be dropped.
  showCoroutine_ = {};
  if (action) action();
}

Routine FadeController::FadeOutSequence(std::function<void()> action, int delayInFrames) {
  for (int i = 0; i < delayInFrames; ++i) co_await NextFrame{};
  for (CanvasGroup* group = canvasGroup(); group && group->alpha > 0; group = canvasGroup()) {
    co_await NextFrame{};
    if (CanvasGroup* g = canvasGroup()) g->alpha -= RampSpeed * Time::unscaledDeltaTime();
  }
  if (CanvasGroup* group = canvasGroup()) group->alpha = 0;
  hideCoroutine_ = {};
  if (action) action();
  // The action may have started covering again; turning off now would cut that short.
  CanvasGroup* group = canvasGroup();
  if (group && !showCoroutine_.IsRunning()) group->gameObject()->SetActive(false);
}

}  // namespace Orvo::UI
