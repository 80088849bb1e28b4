/*
 * Places a circle through the base class and reads its scale from the matrix.
 */
#include "engine/physics2d/circle_collider2d.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void CircleCollider2D::SetRadius(float radius) {
  radius_ = std::fabs(radius);
  MarkShapeChanged();
}

void CircleCollider2D::BuildShape(const Matrix4x4& localToWorld, Shape2D& out) const {
  const auto& m = localToWorld.m;
  float sx = std::hypot(m[0][0], m[0][1]);
  float sy = std::hypot(m[1][0], m[1][1]);
  // Scales of 2 and 3 turn a radius of 0.5 into 1.5.
  out.SetCircle(LocalToWorld(localToWorld, {0, 0}), radius_ * std::max(sx, sy));
}

}  // namespace Engine
