/*
 * Derives a rectangle and a local position from anchors, pivot, anchored position, sizeDelta and
 * the parent's rectangle. Validate does the work and returns early when nothing it depends on has
 * changed; getters run it before reading. Setters bring the state up to date, store the new values
 * and call Changed, which passes the update down. stamp_ counts changes of the rectangle, which is
 * how a child notices that its parent's has changed.
 */
#include "engine/ui/rect_transform.h"

namespace Engine {

namespace {
float Axis(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
void SetAxis(Vector2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }
}  // namespace

RectTransform* RectTransform::parentRect() const { return dynamic_cast<RectTransform*>(parent()); }

Vector2 RectTransform::anchoredPosition() const {
  const_cast<RectTransform*>(this)->Validate();
  return anchoredPosition_;
}

Rect RectTransform::rect() const {
  const_cast<RectTransform*>(this)->Validate();
  return rect_;
}

uint64_t RectTransform::rectStamp() const {
  const_cast<RectTransform*>(this)->Validate();
  return stamp_;
}

// The point anchoredPosition is measured from: the pivot's place between the two anchors, in the
// parent's space. For a parent from -100 to 100, anchors 0 and 1 and pivot 0.5 give 0.
Vector2 RectTransform::ReferencePoint(const Rect& parent) const {
  Vector2 lo{parent.x + anchorMin_.x * parent.width, parent.y + anchorMin_.y * parent.height};
  Vector2 hi{parent.x + anchorMax_.x * parent.width, parent.y + anchorMax_.y * parent.height};
  return lo + Vector2::Scale(hi - lo, pivot_);
}

void RectTransform::Validate() {
  // Children told of a move read this rectangle, which leads back here while the outer call is
  // still running.
  if (validating_) return;
  validating_ = true;
  RectTransform* p = parentRect();
  // rect() validates the parent first, so the stamp read next is current; swapping the two lines
  // could record an old one.
  Rect parent = p ? p->rect() : Rect{};
  uint64_t parentStamp = p ? p->stamp_ : 0;
  Vector3 local = localPosition();
  // A difference from the last position written here means localPosition was set directly.
  bool moved = local.x != written_.x || local.y != written_.y;
  if (!selfDirty_ && !moved && seenValid_ && p == seenParent_ && parentStamp == seenParentStamp_) {
    validating_ = false;
    return;
  }
  // A direct move becomes a new anchoredPosition, so the write below does not undo it.
  if (moved) anchoredPosition_ = Vector2{local.x, local.y} - ReferencePoint(parent);

  Vector2 lo{parent.x + anchorMin_.x * parent.width, parent.y + anchorMin_.y * parent.height};
  Vector2 hi{parent.x + anchorMax_.x * parent.width, parent.y + anchorMax_.y * parent.height};
  // Under a parent 200 wide, anchors 0 and 1 with a sizeDelta of -20 give 180. With the anchors
  // together, sizeDelta is the size itself.
  Vector2 size = hi - lo + sizeDelta_;
  // The pivot is the origin of the rectangle's own space: 180 wide with pivot 0.5 starts at -90.
  Rect r{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
  // The rectangle is settled before localPosition is written: writing it tells the children,
  // and they read this rectangle straight away.
  if (!(r == rect_)) {
    rect_ = r;
    ++stamp_;
  }
  seenParent_ = p;
  seenParentStamp_ = parentStamp;
  seenValid_ = true;
  selfDirty_ = false;
  Vector2 pos = ReferencePoint(parent) + anchoredPosition_;
  // Recorded before the write so that the new position is not mistaken for an outside move.
  written_ = pos;
  if (local.x != pos.x || local.y != pos.y) SetLocalPosition({pos.x, pos.y, local.z});
  validating_ = false;
}

void RectTransform::Changed() {
  selfDirty_ = true;
  uint64_t before = stamp_;
  Validate();
  // Children depend on this rectangle, not on where it sits, so a pure move ends here.
  if (stamp_ == before) return;
  for (Transform* c : children())
    if (auto* rt = dynamic_cast<RectTransform*>(c)) rt->Changed();
}

// Unlike Changed, this walks the whole tree of RectTransforms even where nothing differs, parents
// first.
void RectTransform::ValidateTree() {
  Validate();
  for (Transform* c : children())
    if (auto* rt = dynamic_cast<RectTransform*>(c)) rt->ValidateTree();
}

void RectTransform::ForceUpdateRectTransforms() { ValidateTree(); }

void RectTransform::OnTransformChanged() { Validate(); }

void RectTransform::SetAnchorMin(Vector2 v) { SetAnchors(v, anchorMax_); }
void RectTransform::SetAnchorMax(Vector2 v) { SetAnchors(anchorMin_, v); }

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  // Takes in any direct move while the old anchors still apply; afterwards it would be converted
  // against the new ones. The other setters validate first for the same reason.
  Validate();
  if (min == anchorMin_ && max == anchorMax_) return;
  anchorMin_ = min;
  anchorMax_ = max;
  Changed();
}

void RectTransform::SetPivot(Vector2 v) {
  Validate();
  if (v == pivot_) return;
  pivot_ = v;
  Changed();
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
  Validate();
  if (v == anchoredPosition_) return;
  anchoredPosition_ = v;
  Changed();
}

void RectTransform::SetSizeDelta(Vector2 v) {
  Validate();
  if (v == sizeDelta_) return;
  sizeDelta_ = v;
  Changed();
}

Vector2 RectTransform::offsetMin() const {
  // The lower-left corner measured from the lower-left anchor. The parent's size cancels out.
  return anchoredPosition() - Vector2::Scale(sizeDelta_, pivot_);
}

Vector2 RectTransform::offsetMax() const {
  return anchoredPosition() + Vector2::Scale(sizeDelta_, Vector2{1, 1} - pivot_);
}

void RectTransform::SetOffsetMin(Vector2 v) {
  Vector2 offset = v - offsetMin();
  if (offset == Vector2{}) return;
  // Moves one corner and leaves offsetMax alone. An offset of 10 with pivot 0.25 takes 10 off the
  // size and adds 7.5 to the position.
  sizeDelta_ -= offset;
  anchoredPosition_ += Vector2::Scale(offset, Vector2{1, 1} - pivot_);
  Changed();
}

void RectTransform::SetOffsetMax(Vector2 v) {
  Vector2 offset = v - offsetMax();
  if (offset == Vector2{}) return;
  // The mirror case: an offset of 10 with pivot 0.25 adds 10 to the size and 2.5 to the position,
  // so offsetMin stays.
  sizeDelta_ += offset;
  anchoredPosition_ += Vector2::Scale(offset, pivot_);
  Changed();
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
  Rect r = rect();
  // Order is bottom-left, top-left, top-right, bottom-right.
  return {Vector3{r.xMin(), r.yMin(), 0}, Vector3{r.xMin(), r.yMax(), 0}, Vector3{r.xMax(), r.yMax(), 0},
          Vector3{r.xMax(), r.yMin(), 0}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  auto corners = GetLocalCorners();
  for (auto& c : corners) c = TransformPoint(c);
  return corners;
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
  int a = axis == RectAxis::Horizontal ? 0 : 1;
  RectTransform* p = parentRect();
  float parentSize = p ? Axis(p->rect().size(), a) : 0;
  Vector2 delta = sizeDelta_;
  // Takes off what the anchors already span: for a size of 150 in a parent of 200 with anchors
  // 0.25 and 0.75, sizeDelta is 50. The other axis keeps its value.
  SetAxis(delta, a, size - parentSize * (Axis(anchorMax_, a) - Axis(anchorMin_, a)));
  SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
  Validate();
  int a = (edge == RectEdge::Top || edge == RectEdge::Bottom) ? 1 : 0;
  bool fromEnd = edge == RectEdge::Top || edge == RectEdge::Right;
  float anchor = fromEnd ? 1.0f : 0.0f;
  Vector2 min = anchorMin_, max = anchorMax_, delta = sizeDelta_, pos = anchoredPosition_;
  SetAxis(min, a, anchor);
  SetAxis(max, a, anchor);
  SetAxis(delta, a, size);
  float pivot = Axis(pivot_, a);
  // Finds the pivot from the chosen edge. An inset of 10, size 40 and pivot 0.5 give 30 from the
  // left, or -30 from the top, where inwards is negative.
  SetAxis(pos, a, fromEnd ? -inset - size * (1 - pivot) : inset + size * pivot);
  if (min == anchorMin_ && max == anchorMax_ && delta == sizeDelta_ && pos == anchoredPosition_) return;
  // All four are stored before the single Changed call, so children never see a half-updated
  // rectangle.
  anchorMin_ = min;
  anchorMax_ = max;
  sizeDelta_ = delta;
  anchoredPosition_ = pos;
  Changed();
}

}  // namespace Engine
