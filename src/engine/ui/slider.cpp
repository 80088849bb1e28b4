/*
 * Keeps a value and shows it by moving the anchors of the fill and handle within their parents.
 * Pointer positions become a fraction of the track, mirrored for the two reversed directions, and
 * pass through SetNormalizedValue into Set, where clamping, rounding, redrawing and the event
 * happen. A drag uses the offset_ left by the press, so OnPointerDown has to come before OnDrag.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace Engine {

namespace {
void SetAxis(Vector2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }
float Axis(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

int Slider::axis() const {
  return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
}

bool Slider::reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }

void Slider::SetMinValue(float v) {
  minValue_ = v;
  // Set again so that the old value is brought within the new limit, which may raise
  // onValueChanged.
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
  maxValue_ = v;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
  wholeNumbers_ = on;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetDirection(Direction d) {
  direction_ = d;
  UpdateVisuals();
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::normalizedValue() const {
  // Equal limits leave no range to divide by, so the value counts as the start.
  if (minValue_ == maxValue_) return 0;
  return Mathf::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::SetNormalizedValue(float v) { SetValue(Mathf::LerpUnclamped(minValue_, maxValue_, Mathf::Clamp01(v))); }

void Slider::Set(float v, bool notify) {
  // Sorted so that a minimum above the maximum, such as 10 and 0, still clamps.
  float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
  v = Mathf::Clamp(v, lo, hi);
  if (wholeNumbers_) v = std::round(v);
  bool changed = v != value_;
  value_ = v;
  // Needed even when the value is unchanged: after a new limit, 5 sits at half of 0 to 10 but at a
  // quarter of 0 to 20.
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(v);
}

RectTransform* Slider::fillRect() const { return fillRect_.get(); }
RectTransform* Slider::handleRect() const { return handleRect_.get(); }

void Slider::SetFillRect(RectTransform* r) {
  fillRect_ = r;
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
  handleRect_ = r;
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  float n = normalizedValue();
  int a = axis();
  if (RectTransform* fill = fillRect_.get()) {
    Vector2 lo{0, 0}, hi{1, 1};
    // From right to left at 0.25, the fill spans anchors 0.75 to 1 and the handle below sits at
    // 0.75.
    if (reversed()) SetAxis(lo, a, 1 - n);
    else SetAxis(hi, a, n);
    fill->SetAnchors(lo, hi);
  }
  if (RectTransform* handle = handleRect_.get()) {
    Vector2 lo{0, 0}, hi{1, 1};
    float at = reversed() ? 1 - n : n;
    SetAxis(lo, a, at);
    SetAxis(hi, a, at);
    handle->SetAnchors(lo, hi);
  }
}

bool Slider::MayDrag() const { return isActiveAndEnabled() && IsInteractable(); }

void Slider::OnInitializePotentialDrag(PointerEventData& data) { data.useDragThreshold = false; }

void Slider::OnPointerDown(PointerEventData& data) {
  Selectable::OnPointerDown(data);
  if (!MayDrag()) return;
  offset_ = {};
  RectTransform* handle = handleRect_.get();
  // A press on the handle only records the grab point and leaves the value alone; a press
  // elsewhere moves the value there at once.
  if (handle && RectTransformUtility::RectangleContainsScreenPoint(handle, data.position)) {
    Vector2 local;
    if (RectTransformUtility::ScreenPointToLocalPointInRectangle(handle, data.position, local)) offset_ = local;
    return;
  }
  UpdateDrag(data);
}

void Slider::OnDrag(PointerEventData& data) {
  if (MayDrag()) UpdateDrag(data);
}

void Slider::UpdateDrag(const PointerEventData& data) {
  // The track is the area the handle (or else the fill) moves in.
  RectTransform* moving = handleRect_.get() ? handleRect_.get() : fillRect_.get();
  RectTransform* track = moving ? moving->parentRect() : nullptr;
  if (!track) return;
  int a = axis();
  Rect r = track->rect();
  float length = Axis(r.size(), a);
  if (length <= 0) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(track, data.position, local)) return;
  // On a track 200 long, a pointer 110 from its start that grabbed the handle 10 past its pivot
  // gives 100 / 200 = 0.5.
  float along = Axis(local - Vector2{r.x, r.y} - offset_, a);
  float n = Mathf::Clamp01(along / length);
  SetNormalizedValue(reversed() ? 1 - n : n);
}

}  // namespace Engine
