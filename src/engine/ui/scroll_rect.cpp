/*
 * Moves a content rectangle inside a view and reports when its place changes. Drag and wheel
 * events set the content's anchored position directly, while LateUpdate does what happens between
 * events: springing back past an edge, coasting, and measuring the velocity of a drag so that
 * release can carry it on. The limits come from comparing both rectangles in the view's local
 * space, and the same correction serves dragging, the wheel and coasting. LateUpdate also compares
 * the current state with the last snapshot to decide whether to raise onValueChanged.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>
#include <limits>

#include "engine/core/time.h"
#include "engine/motion.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace Engine {

namespace {

float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// How far content pulled `over` past an edge actually moves: less and less the further
// it is pulled, never more than the view's size.
float RubberDelta(float over, float viewSize) {
  // A view with no size would otherwise put a zero under the division below.
  if (viewSize <= 0) return 0;
  // Pulling 100 past the edge of a view 200 long gives (1 - 1 / 1.275) * 200, about 43 units; the
  // sign of `over` is kept.
  return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards `target` that never overshoots it.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // An elasticity of 0 is lifted to a tiny time, since the next line divides by it.
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2 / smoothTime;
  float x = omega * dt;
  float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  // Both sides true means it passed the target going up; both false means it reached or passed it
  // going down. Either way it lands on the target with no speed left to carry it through.
  if ((target - current > 0) == (out > target)) {
    out = target;
    velocity = 0;
  }
  return out;
}

}  // namespace

RectTransform* ScrollRect::content() const { return content_.get(); }
void ScrollRect::SetContent(RectTransform* r) {
  content_ = r;
  // Takes a fresh snapshot so that swapping the content does not itself count as a scroll in the
  // next LateUpdate.
  Remember();
}
void ScrollRect::SetViewport(RectTransform* r) { viewport_ = r; }

RectTransform* ScrollRect::viewport() const {
  if (RectTransform* v = viewport_.get()) return v;
  // Null when this object has a plain transform; the bounds below then come back empty.
  return dynamic_cast<RectTransform*>(transform());
}

ScrollRect::Box ScrollRect::ViewBounds() const {
  RectTransform* view = viewport();
  if (!view) return {};
  Rect r = view->rect();
  return {{r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}};
}

ScrollRect::Box ScrollRect::ContentBounds() const {
  RectTransform* content = content_.get();
  RectTransform* view = viewport();
  if (!content || !view) return {};
  // Starts inside out, so the first corner replaces both ends on both axes.
  Vector2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  Vector2 hi = -lo;
  for (const Vector3& corner : content->GetWorldCorners()) {
    // Going through world space brings the content's own scale and rotation into the box.
    Vector3 p = view->InverseTransformPoint(corner);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  // Content smaller than the view counts as view-sized, placed by its pivot, so a short
  // list rests at its top (or wherever its pivot says) instead of wandering.
  Vector2 viewSize = ViewBounds().size();
  Vector2 pivot = content->pivot();
  for (int a = 0; a < 2; ++a) {
    // For a view 400 high and content 100 high with pivot y at 1, the excess is 300: the bottom
    // drops by 300 and the top stays.
    float excess = At(viewSize, a) - (At(hi, a) - At(lo, a));
    if (excess > 0) {
      At(lo, a) -= excess * At(pivot, a);
      At(hi, a) += excess * (1 - At(pivot, a));
    }
  }
  return {lo, hi};
}

// The correction that would bring the content back to the view's edges after moving by `delta`,
// zero if none is needed. With a view from 0 to 100 and content from 0 to 300, a delta of 20
// leaves a gap of 20 at the left, so x becomes -20. The small tolerance keeps rounding errors from
// waking the spring in LateUpdate.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset{};
  if (movementType == MovementType::Unrestricted) return offset;
  Box view = ViewBounds();
  Box content = ContentBounds();
  if (horizontal) {
    float minOffset = view.min.x - (content.min.x + delta.x);
    float maxOffset = view.max.x - (content.max.x + delta.x);
    if (minOffset < -0.001f) offset.x = minOffset;
    else if (maxOffset > 0.001f) offset.x = maxOffset;
  }
  if (vertical) {
    float minOffset = view.min.y - (content.min.y + delta.y);
    float maxOffset = view.max.y - (content.max.y + delta.y);
    // The top edge wins: a list shorter than its view stays pinned to the top.
    if (maxOffset > 0.001f) offset.y = maxOffset;
    else if (minOffset < -0.001f) offset.y = minOffset;
  }
  return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
  RectTransform* content = content_.get();
  if (!content) return;
  Vector2 current = content->anchoredPosition();
  // An axis that is switched off keeps its present coordinate, whatever the caller worked out for
  // it.
  if (!horizontal) position.x = current.x;
  if (!vertical) position.y = current.y;
  if (position != current) content->SetAnchoredPosition(position);
}

float ScrollRect::NormalizedPosition(int axis) const {
  Box view = ViewBounds();
  Box content = ContentBounds();
  float hidden = At(content.size(), axis) - At(view.size(), axis);
  // Nothing is hidden, so there is no range to divide by and the answer is one end or the other.
  if (hidden <= 0) return At(view.min, axis) > At(content.min, axis) ? 1.0f : 0.0f;
  // A view from 0 to 100 over content from -50 to 250 hides 200, and 50 / 200 gives 0.25.
  return (At(view.min, axis) - At(content.min, axis)) / hidden;
}

void ScrollRect::SetNormalizedPosition(Vector2 v) {
  SetNormalizedPosition(v.x, 0);
  SetNormalizedPosition(v.y, 1);
}

// The inverse of NormalizedPosition: 0.25 of 200 hidden units puts the content's low edge 50 below
// the view's. `value` is not clamped, and the axis moves even when `horizontal` or `vertical` is
// off.
void ScrollRect::SetNormalizedPosition(float value, int axis) {
  RectTransform* content = content_.get();
  if (!content) return;
  Box view = ViewBounds();
  Box bounds = ContentBounds();
  float hidden = At(bounds.size(), axis) - At(view.size(), axis);
  float wantedMin = At(view.min, axis) - value * hidden;
  float shift = wantedMin - At(bounds.min, axis);
  if (std::fabs(shift) <= 0.01f) return;
  Vector2 position = content->anchoredPosition();
  At(position, axis) += shift;
  content->SetAnchoredPosition(position);
  // Leftover speed would carry the content away from the place just set.
  At(velocity_, axis) = 0;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& data) {
  RectTransform* content = content_.get();
  if (!isActiveAndEnabled() || !content) return;
  Vector2 local;
  // Leaving before `dragging_` is set makes OnDrag ignore the rest of this gesture.
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewport(), data.position, local)) return;
  pointerStartLocal_ = local;
  contentStartPosition_ = content->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
  RectTransform* content = content_.get();
  if (!dragging_ || !isActiveAndEnabled() || !content) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewport(), data.position, local)) return;
  // Measured from the start of the drag rather than the last event, so movement held back at an
  // edge is not lost and the content meets the finger again on the way back.
  Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
  Vector2 offset = CalculateOffset(position - content->anchoredPosition());
  // Puts the content exactly on the edge; the elastic case then lets part of the pull back in.
  position += offset;
  if (movementType == MovementType::Elastic) {
    Box view = ViewBounds();
    // Past an edge the content lags the finger like a stretched band.
    for (int a = 0; a < 2; ++a)
      if (At(offset, a) != 0) At(position, a) -= RubberDelta(At(offset, a), At(view.size(), a));
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData&, float wheelDelta) {
  RectTransform* content = content_.get();
  if (!isActiveAndEnabled() || !content) return;
  // Wheel up shows what is above (content moves down); a sideways-only list scrolls sideways.
  Vector2 delta = vertical ? Vector2{0, -wheelDelta} : Vector2{-wheelDelta, 0};
  Vector2 position = content->anchoredPosition() + delta * scrollSensitivity;
  // Elastic content may pass the edge here; LateUpdate springs it back.
  if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->anchoredPosition());
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEnable() { Remember(); }

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = {};
}

void ScrollRect::Remember() {
  RectTransform* content = content_.get();
  prevPosition_ = content ? content->anchoredPosition() : Vector2{};
  prevView_ = ViewBounds();
  prevContent_ = ContentBounds();
}

void ScrollRect::LateUpdate() {
  RectTransform* content = content_.get();
  if (!content) return;
  // Unscaled time keeps scrolling alive while the game's time scale is zero.
  float dt = Time::unscaledDeltaTime();
  Vector2 offset = CalculateOffset({});
  if (dt > 0) {
    if (!dragging_ && (offset != Vector2{} || velocity_ != Vector2{})) {
      Motion::Keep();
      Vector2 position = content->anchoredPosition();
      for (int a = 0; a < 2; ++a) {
        if (movementType == MovementType::Elastic && At(offset, a) != 0) {
          float speed = At(velocity_, a);
          At(position, a) = SmoothDamp(At(position, a), At(position, a) + At(offset, a), speed, elasticity, dt);
          // Speeds under one unit a second are dropped, so the motion ends instead of creeping on.
          if (std::fabs(speed) < 1) speed = 0;
          At(velocity_, a) = speed;
        } else if (inertia) {
          // Raising to the power of dt makes the slowdown independent of frame rate: at 0.135, a
          // speed of 1000 falls to 135 after one second however many frames that took.
          At(velocity_, a) *= std::pow(decelerationRate, dt);
          if (std::fabs(At(velocity_, a)) < 1) At(velocity_, a) = 0;
          At(position, a) += At(velocity_, a) * dt;
        } else {
          At(velocity_, a) = 0;
        }
      }
      if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->anchoredPosition());
      SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia) {
      // Needs the position from the previous snapshot, so it must run before Remember below.
      Vector2 moved = (content->anchoredPosition() - prevPosition_) / dt;
      // Blends in a fifth of the new speed at a dt of 0.02, so one jerky frame counts for little
      // and a finger that rests before release lets the speed die away.
      velocity_ = Vector2::Lerp(velocity_, moved, dt * 10);
    }
  }
  Box view = ViewBounds();
  Box bounds = ContentBounds();
  if (!(view == prevView_) || !(bounds == prevContent_) || content->anchoredPosition() != prevPosition_) {
    // Comes before the listeners, so if one of them moves the content, the next LateUpdate sees
    // that as a new change.
    Remember();
    onValueChanged.Invoke(normalizedPosition());
  }
}

}  // namespace Engine
