/*
 * Keeps at most one pending move per body, which the physics world applies at the start of its
 * step.
 */
#include "engine/physics2d/rigidbody2d.h"

#include "engine/core/transform.h"
#include "engine/physics2d/physics_world2d.h"

namespace Engine {

Rigidbody2D::Rigidbody2D() { PhysicsWorld2D::Get().BodiesChanged(); }

Rigidbody2D::~Rigidbody2D() { PhysicsWorld2D::Get().BodiesChanged(); }

Vector2 Rigidbody2D::position() const {
  Transform* t = transform();
  return t ? static_cast<Vector2>(t->position()) : Vector2{};
}

void Rigidbody2D::MovePosition(Vector2 position) {
  move_ = position;
  // Already in the queue, so replacing the target is enough.
  if (hasMove_) return;
  hasMove_ = true;
  PhysicsWorld2D::Get().QueueMove(this);
}

void Rigidbody2D::ApplyMove() {
  if (!hasMove_) return;
  hasMove_ = false;
  // Keeps the current z, since the move is only in x and y.
  if (Transform* t = transform()) t->SetPosition({move_.x, move_.y, t->position().z});
}

}  // namespace Engine
