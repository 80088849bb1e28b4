#pragma once
#include <array>
#include <cstdint>

#include "engine/core/transform.h"

namespace Engine {

enum class RectEdge { Left, Right, Top, Bottom };
enum class RectAxis { Horizontal, Vertical };

// A UI transform: a rectangle placed relative to its parent's rectangle. Local space is
// y-up (anchor 0,0 is the parent's bottom-left). The anchors and size drive localPosition:
// any change is applied at once, and a localPosition set from outside (a tween, a drag,
// a re-parent that keeps the world position) is read back into anchoredPosition.
class RectTransform : public Transform {
 public:
  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 anchoredPosition() const;
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(Vector2 v);
  void SetAnchorMax(Vector2 v);
  void SetAnchors(Vector2 min, Vector2 max);
  void SetPivot(Vector2 v);
  void SetAnchoredPosition(Vector2 v);
  void SetSizeDelta(Vector2 v);

  // The lower-left and upper-right corners relative to their anchors.
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  void SetOffsetMin(Vector2 v);
  void SetOffsetMax(Vector2 v);

  // In local space: the pivot is the origin.
  Rect rect() const;
  // Bottom-left, top-left, top-right, bottom-right.
  std::array<Vector3, 4> GetLocalCorners() const;
  std::array<Vector3, 4> GetWorldCorners() const;

  void SetSizeWithCurrentAnchors(RectAxis axis, float size);
  // Pins one side at `inset` from the parent's edge with the given size along that axis.
  void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

  // Null when the parent is a plain transform (its rectangle counts as empty).
  RectTransform* parentRect() const;
  // Brings this rectangle and everything below it up to date with their parents.
  void ForceUpdateRectTransforms();

  // Changes whenever rect() does; children use it to notice their parent resized.
  uint64_t rectStamp() const;

  void OnTransformChanged() override;

 private:
  void Changed();
  void Validate();
  void ValidateTree();
  Vector2 ReferencePoint(const Rect& parentRect) const;

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_{};
  Vector2 sizeDelta_{100, 100};

  Rect rect_{-50, -50, 100, 100};
  uint64_t stamp_ = 1;
  const RectTransform* seenParent_ = nullptr;
  uint64_t seenParentStamp_ = 0;
  bool seenValid_ = false;
  bool selfDirty_ = true;
  Vector2 written_{};  // the localPosition this wrote last
  bool validating_ = false;
};

}  // namespace Engine
