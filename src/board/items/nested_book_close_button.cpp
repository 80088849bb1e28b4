/*
 * Turns polled pointer input into press, leave and release on a button in the world, and closes
 * the open nested book through the GameController. Update tests the pointer against the button's
 * collider and calls the handlers, which share isMouseInside_: a press sets it, leaving clears it,
 * and a release acts on it. Start adds a collider if the template has none; without one Update
 * does nothing.
 */
#include "board/items/nested_book_close_button.h"

#include "board/game_controller.h"
#include "board/items/book.h"
#include "board/items/sticker_piece.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"

namespace Sticker::Items {

namespace {

void ScaleTo(Engine::Transform* t, float scale, Engine::Ease ease) {
  // Dropping the running tween first lets a quick release take over from the press animation.
  Engine::TweenManager::Instance().KillTarget(t);
  Engine::DOScale(t, scale, NestedBookCloseButton::kScaleDuration).SetEase(ease);
}

}  // namespace

void NestedBookCloseButton::Start() {
  transform()->SetLocalScale({kRestScale, kRestScale, kRestScale});
  if (GetComponent<Engine::Collider2D>()) return;
  // A template without a collider gets one the size of its picture.
  auto* renderer = gameObject()->GetComponentInChildren<Engine::SpriteRenderer>(true);
  if (!renderer || !renderer->sprite()) return;
  auto* box = gameObject()->AddComponent<Engine::BoxCollider2D>();
  const Engine::Rect r = renderer->localRect();
  box->SetSize(r.size());
  box->SetOffset(r.center());
}

void NestedBookCloseButton::Update() {
  Engine::Camera* camera = Engine::Camera::main();
  auto* collider = GetComponent<Engine::Collider2D>();
  if (!camera || !collider) return;
  const bool down = Engine::Input::GetMouseButtonDown(0);
  const bool up = Engine::Input::GetMouseButtonUp(0);
  // The position counts while the button is down, held or just released, or while a mouse hovers;
  // otherwise the pointer is treated as being nowhere.
  const bool seen = down || up || Engine::Input::GetMouseButton(0) || Engine::Input::mouseHovering();
  const Engine::Vector2 screen = Engine::Input::mousePosition();
  const bool over = seen && collider->OverlapPoint(camera->ScreenToWorldPoint({screen.x, screen.y, 0}).xy());
  // Leaving is handled before the release, so letting go outside the button clears isMouseInside_
  // first and OnRelease does not close the book.
  if (pointerOver_ && !over) OnLeave();
  pointerOver_ = over;
  if (down && over) {
    pressedHere_ = true;
    OnPress();
  }
  if (up && pressedHere_) {
    pressedHere_ = false;
    OnRelease();
  }
}

void NestedBookCloseButton::OnPress() {
  if (!interactable_) return;
  isMouseInside_ = true;
  onPressed.Invoke();
  ScaleTo(transform(), kPressedScale, Engine::Ease::OutBack);
}

void NestedBookCloseButton::OnLeave() {
  if (!interactable_) return;
  ScaleTo(transform(), kRestScale, Engine::Ease::InBack);
  isMouseInside_ = false;
}

void NestedBookCloseButton::OnRelease() {
  if (!interactable_ || !isMouseInside_) return;
  isMouseInside_ = false;
  ScaleTo(transform(), kRestScale, Engine::Ease::InBack);
  if (GameController* controller = GameController::Instance()) controller->CloseNestedBook();
}

}  // namespace Sticker::Items
