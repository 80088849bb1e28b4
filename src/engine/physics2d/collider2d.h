#pragma once
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics2d/shape2d.h"

namespace Engine {

class Rigidbody2D;

// Base of the shapes that taps and dragged pieces are tested against. A collider takes part
// in queries and triggers while it is enabled, its object is active, it is not being
// destroyed, and the body it belongs to (if any) is simulated.
class Collider2D : public Component {
 public:
  Collider2D();
  ~Collider2D() override;

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger) { isTrigger_ = trigger; }
  // Shifts the shape in the object's local space.
  Vector2 offset() const { return offset_; }
  void SetOffset(Vector2 offset);

  int layer() const;
  // The nearest Rigidbody2D on this object or above it; null when there is none.
  Rigidbody2D* attachedRigidbody() const;
  // Whether it takes part now (see the class comment).
  bool inSimulation() const;

  // World-space box around the shape (z is the object's depth, with no thickness).
  Bounds bounds() const;
  // False while the collider takes no part (see the class comment).
  bool OverlapPoint(Vector2 worldPoint) const;
  // Whether the two shapes overlap now, both taking part; touching outlines count.
  bool Overlaps(const Collider2D& other) const;

  // The outline in world space, rebuilt when the transform or the shape changed.
  const Shape2D& worldShape() const;
  // Creation order across all colliders; later colliders have larger numbers.
  uint64_t serial() const { return serial_; }

 protected:
  // Writes the outline into an empty shape, in world space, mapping each local point
  // through LocalToWorld (which adds the offset first).
  virtual void BuildShape(const Matrix4x4& localToWorld, Shape2D& out) const = 0;
  Vector2 LocalToWorld(const Matrix4x4& m, Vector2 local) const;
  // Subclasses call this whenever their size, radius or points change.
  void MarkShapeChanged() { shapeDirty_ = true; }

  // Final so that a subclass cannot skip the trigger exits sent while its memory is still good.
  void OnDestroy() final;

 private:
  friend class PhysicsWorld2D;
  friend class TriggerTracker2D;
  bool isTrigger_ = false;
  Vector2 offset_;
  uint64_t serial_ = 0;
  size_t registryIndex_ = 0;
  int pairCount_ = 0;  // trigger pairs it is in; lets teardown skip the pair scan

  mutable Shape2D shape_;
  mutable bool shapeDirty_ = true;
  mutable uint64_t shapeTransformVersion_ = 0;
  mutable Rigidbody2D* body_ = nullptr;
  mutable bool bodyKnown_ = false;
  mutable uint64_t bodyTransformVersion_ = 0;
  mutable uint64_t bodyEpoch_ = 0;
};

}  // namespace Engine
