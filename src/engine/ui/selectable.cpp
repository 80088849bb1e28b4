/*
 * Derives one visual state from the interactable flag, the canvas groups above and two pointer
 * flags, and tints a graphic to match. Setters and pointer handlers change their field and call
 * ApplyState, which records the state in shown_; LateUpdate compares against shown_ to catch
 * changes made elsewhere.
 */
#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace Engine {

void Selectable::SetInteractable(bool on) {
  interactable_ = on;
  ApplyState();
}

bool Selectable::IsInteractable() const {
  if (!interactable_) return false;
  for (const Transform* t = transform(); t; t = t->parent()) {
    bool stop = false;
    for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      if (!g->interactable) return false;
      // The walk ends only after this object's groups are all checked, so another group beside
      // this one can still block.
      stop = stop || g->ignoreParentGroups;
    }
    if (stop) break;
  }
  return true;
}

Graphic* Selectable::targetGraphic() const { return targetGraphic_.get(); }

void Selectable::SetTargetGraphic(Graphic* g) {
  // The old graphic gets its untinted look back, since later states go to the new one. Passing
  // null returns to the graphic on the same object.
  if (Graphic* old = targetGraphic_.get(); old && old != g) old->SetTint(Color::white());
  targetGraphic_ = g;
  ApplyState();
}

Selectable::State Selectable::currentState() const {
  // The order is a priority: a pointer that slides off while held down still shows Pressed, and
  // Disabled beats both pointer states.
  if (!IsInteractable()) return State::Disabled;
  if (pointerDown_) return State::Pressed;
  if (pointerInside_) return State::Highlighted;
  return State::Normal;
}

void Selectable::ApplyState() {
  shown_ = currentState();
  // The graphic on the same object unless another was chosen, whichever was added first.
  if (!targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
  Graphic* g = targetGraphic_.get();
  if (!g) return;
  if (transition != Transition::ColorTint) {
    g->SetTint(Color::white());
    return;
  }
  Color c = colors.normalColor;
  switch (shown_) {
    case State::Normal:
      break;
    case State::Highlighted:
      c = colors.highlightedColor;
      break;
    case State::Pressed:
      c = colors.pressedColor;
      break;
    case State::Disabled:
      c = colors.disabledColor;
      break;
  }
  g->SetTint(c * colors.colorMultiplier);
}

void Selectable::OnEnable() { ApplyState(); }

void Selectable::OnDisable() {
  // Cleared so that a widget disabled in mid-press does not come back looking pressed.
  pointerDown_ = false;
  pointerInside_ = false;
  ApplyState();
}

// A canvas group above can change interactability without telling anyone.
void Selectable::LateUpdate() {
  if (currentState() != shown_) ApplyState();
}

void Selectable::OnPointerDown(PointerEventData&) {
  pointerDown_ = true;
  ApplyState();
}

void Selectable::OnPointerUp(PointerEventData&) {
  pointerDown_ = false;
  ApplyState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  pointerInside_ = true;
  ApplyState();
}

void Selectable::OnPointerExit(PointerEventData&) {
  pointerInside_ = false;
  ApplyState();
}

}  // namespace Engine
