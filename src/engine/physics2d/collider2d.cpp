/*
 * Ties each collider to the physics world from construction to destruction and caches two lookups:
 * its outline in world space and the body it belongs to. Both caches fill on demand inside const
 * methods and are checked against version numbers, so a change costs nothing until the next read.
 * The overlap tests ask whether the collider takes part before they touch its outline.
 */
#include "engine/physics2d/collider2d.h"

#include "engine/core/game_object.h"
#include "engine/physics2d/physics_world2d.h"
#include "engine/physics2d/rigidbody2d.h"

namespace Engine {

Collider2D::Collider2D() { PhysicsWorld2D::Get().Register(this); }

Collider2D::~Collider2D() { PhysicsWorld2D::Get().Unregister(this); }

void Collider2D::OnDestroy() { PhysicsWorld2D::Get().Departing(this); }

void Collider2D::SetOffset(Vector2 offset) {
  offset_ = offset;
  MarkShapeChanged();
}

int Collider2D::layer() const { return gameObject() ? gameObject()->layer() : 0; }

Rigidbody2D* Collider2D::attachedRigidbody() const {
  const Transform* t = transform();
  if (!t) return nullptr;
  uint64_t epoch = PhysicsWorld2D::Get().bodyEpoch();
  // Bodies come and go rarely and reparenting bumps the transform version, so the walk up
  // the hierarchy runs only when one of those happened.
  if (bodyKnown_ && bodyEpoch_ == epoch && bodyTransformVersion_ == t->version() &&
      !(body_ && body_->IsDestroyRequested()))
    return body_;
  body_ = gameObject()->GetComponentInParent<Rigidbody2D>();
  // Finding no body is remembered too; a null body_ alone could not tell that from never having
  // looked.
  bodyKnown_ = true;
  bodyEpoch_ = epoch;
  bodyTransformVersion_ = t->version();
  return body_;
}

bool Collider2D::inSimulation() const {
  if (!gameObject() || IsDestroyRequested() || !isActiveAndEnabled()) return false;
  Rigidbody2D* body = attachedRigidbody();
  // A collider without a body still takes part.
  return !body || body->simulated();
}

const Shape2D& Collider2D::worldShape() const {
  const Transform* t = transform();
  if (!t) {
    shape_.Clear();
    return shape_;
  }
  // The flag covers size and offset edits, the version covers transform changes.
  if (shapeDirty_ || shapeTransformVersion_ != t->version()) {
    // BuildShape adds to what is there, so the old outline must go first. References returned
    // earlier see the new outline.
    shape_.Clear();
    BuildShape(t->localToWorldMatrix(), shape_);
    shape_.Finish();
    shapeDirty_ = false;
    shapeTransformVersion_ = t->version();
  }
  return shape_;
}

Vector2 Collider2D::LocalToWorld(const Matrix4x4& m, Vector2 local) const {
  // The offset is scaled as well: local x 1 with offset 3 at scale 2 lands 8 from the object's
  // origin.
  Vector3 w = m.MultiplyPoint({local.x + offset_.x, local.y + offset_.y, 0});
  return {w.x, w.y};
}

Bounds Collider2D::bounds() const {
  const Shape2D& s = worldShape();
  Vector3 origin = transform() ? transform()->position() : Vector3{};
  if (s.empty()) return Bounds(origin, {});
  float z = origin.z;
  Vector2 c = (s.min + s.max) * 0.5f;
  return Bounds({c.x, c.y, z}, {s.max.x - s.min.x, s.max.y - s.min.y, 0});
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
  return inSimulation() && worldShape().ContainsPoint(worldPoint);
}

bool Collider2D::Overlaps(const Collider2D& other) const {
  return &other != this && inSimulation() && other.inSimulation() && Shape2D::Overlap(worldShape(), other.worldShape());
}

}  // namespace Engine
