/*
 * Keeps one dimming layer alive for several users, with a use count deciding when it turns on and
 * off. Show and ShowImmediately raise the count and Hide lowers it; callbacks queue in a shared
 * list that is emptied when a fade ends, when an immediate show cuts in, or when the last user
 * leaves. Borrowed settings form a chain in which each entry remembers what it replaced, so they
 * can be returned in any order. Bind has to run first, because it supplies the parts and the
 * values a reset goes back to.
 */
#include "progression/ui/overlay_ui_controller.h"

#include <algorithm>
#include <iterator>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/tween/tweens.h"

namespace Sticker::UI {

using namespace Engine;

namespace {
constexpr float kCameraPlaneDistance = 1;
}  // namespace

OverlayUIController* OverlayUIController::Create(Transform* parent, int sortOrder, float opacity, Color color) {
  GameObject* root = GameObject::CreateWith<RectTransform>("OverlayUI", parent);
  auto* canvas = root->AddComponent<Canvas>();
  // Set before Bind, which records the canvas's current mode and order as the ones to reset to.
  canvas->renderMode = RenderMode::ScreenSpaceOverlay;
  canvas->sortingOrder = sortOrder;

  // The part that gets switched off is a child, so the canvas and the controller on the root stay
  // active while the overlay is hidden.
  GameObject* overlay = RectLayout::Stretched("Overlay", root->transform())->gameObject();
  auto* group = overlay->AddComponent<CanvasGroup>();
  auto* image = overlay->AddComponent<Image>();
  image->SetColor(color);

  auto* controller = root->AddComponent<OverlayUIController>();
  controller->Bind(canvas, group, image, opacity);
  return controller;
}

void OverlayUIController::Bind(Canvas* canvas, CanvasGroup* canvasGroup, Image* imageOverlay, float opacity) {
  canvas_ = canvas;
  canvasGroup_ = canvasGroup;
  imageOverlay_ = imageOverlay;
  ChangeOpacity(opacity);
  initialOverlayOpacity_ = opacity;
  if (canvas) {
    initialRenderMode_ = canvas->renderMode;
    initialSortOrder_ = canvas->sortingOrder;
  }
  // A use taken before Bind keeps the group on.
  if (countUsed_ == 0) SetGroupActive(false);
}

Canvas* OverlayUIController::canvas() const { return canvas_.get(); }
CanvasGroup* OverlayUIController::canvasGroup() const { return canvasGroup_.get(); }
Image* OverlayUIController::imageOverlay() const { return imageOverlay_.get(); }

void OverlayUIController::Show(std::function<void()> onComplete) {
  ++countUsed_;
  if (onComplete) waitingCompletions_.push_back(std::move(onComplete));
  SetGroupActive(true);
  // The old fade stops without completing, so callbacks already queued wait for the new fade along
  // with this one.
  fade_.Kill(false);
  CanvasGroup* group = canvasGroup_.get();
  if (!group) {
    // With no group there is nothing to fade, so the callbacks run before Show returns.
    RunWaitingCompletions();
    return;
  }
  group->alpha = 0;
  // Lives with this controller (its completion calls back here) and reads the group weakly.
  Weak<CanvasGroup> weakGroup = group;
  fade_ = Tweens::To([weakGroup] { return weakGroup ? weakGroup->alpha : 1.0f; },
                     [weakGroup](float a) {
                       if (CanvasGroup* g = weakGroup.get()) g->alpha = a;
                     },
                     1.0f, ShowFadeDuration)
              .SetEase(Ease::InQuint)
              .SetUpdate(true)
              .SetTarget(group)
              .SetLink(LifeToken())
              .OnComplete([this] {
                fade_ = {};
                RunWaitingCompletions();
              });
}

void OverlayUIController::ShowImmediately() {
  ++countUsed_;
  SetGroupActive(true);
  fade_.Kill(false);
  fade_ = {};
  if (CanvasGroup* group = canvasGroup_.get()) group->alpha = 1;
  // The fade that would have run the callbacks of earlier Show calls has just been killed, so they
  // run here instead.
  RunWaitingCompletions();
}

void OverlayUIController::Hide() {
  // The count stops at 0, but a surplus Hide still goes on to the cleanup and reset below.
  if (countUsed_ > 0) --countUsed_;
  if (countUsed_ > 0) return;
  fade_.Kill(false);
  fade_ = {};
  waitingCompletions_.clear();
  // Tokens still out after this match no entry, so giving one back later changes nothing.
  taken_.clear();
  SetGroupActive(false);
  ResetSettings();
}

void OverlayUIController::ChangeSettings(RenderMode renderMode, int sortOrder, float opacity) {
  if (Canvas* c = canvas_.get()) {
    c->renderMode = renderMode;
    if (renderMode == RenderMode::ScreenSpaceCamera) {
      c->SetWorldCamera(Camera::main());
      c->planeDistance = kCameraPlaneDistance;
    }
    c->sortingOrder = sortOrder;
  }
  overlayOpacity = opacity;
}

void OverlayUIController::SetSortOrder(int value) {
  if (Canvas* c = canvas_.get()) c->sortingOrder = value;
}

OverlayUIController::Settings OverlayUIController::CurrentSettings() const {
  Settings current;
  current.overlayOpacity = overlayOpacity;
  if (const Canvas* c = canvas_.get()) {
    current.renderMode = c->renderMode;
    current.sortOrder = c->sortingOrder;
  }
  return current;
}

void OverlayUIController::Apply(const Settings& settings) {
  ChangeSettings(settings.renderMode, settings.sortOrder, settings.overlayOpacity);
}

int OverlayUIController::TakeSettings(const Settings& settings) {
  // Tokens start at 1 and count up, which leaves 0 free for holders to mean "no token".
  const int token = nextToken_++;
  taken_.push_back({token, CurrentSettings()});
  Apply(settings);
  return token;
}

void OverlayUIController::GiveBackSettings(int token) {
  auto it = std::find_if(taken_.begin(), taken_.end(), [token](const Taken& t) { return t.token == token; });
  if (it == taken_.end()) return;
  // Only the newest entry's settings are on the overlay; an older one just hands its saved
  // settings to the next. With base order 5, A takes 10 and B takes 20. If A gives back first, the
  // overlay stays at 20 and B's saved order changes from 10 to 5, so B's return restores 5.
  if (std::next(it) == taken_.end()) Apply(it->before);
  else std::next(it)->before = it->before;
  taken_.erase(it);
}

void OverlayUIController::ResetSettings() {
  ChangeOpacity(initialOverlayOpacity_);
  if (Canvas* c = canvas_.get()) {
    c->renderMode = initialRenderMode_;
    c->sortingOrder = initialSortOrder_;
  }
}

void OverlayUIController::ChangeOpacity(float opacity) {
  overlayOpacity = opacity;
  if (Image* image = imageOverlay_.get()) image->SetAlpha(opacity);
}

void OverlayUIController::SetBlockRaycast(bool blockRaycast) {
  if (Image* image = imageOverlay_.get()) image->raycastTarget = blockRaycast;
}

void OverlayUIController::SetGroupActive(bool active) {
  if (CanvasGroup* group = canvasGroup_.get()) group->gameObject()->SetActive(active);
}

void OverlayUIController::RunWaitingCompletions() {
  // A callback may call Show or Hide, which change waitingCompletions_, so the loop runs over a
  // local list. Callbacks already moved here still run even if one of them calls Hide.
  auto completions = std::move(waitingCompletions_);
  waitingCompletions_.clear();
  for (auto& fn : completions) fn();
}

}  // namespace Sticker::UI
