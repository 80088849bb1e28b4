/*
 * Supplies the base class with the four corners of a rectangle, listed counter-clockwise in local
 * space.
 */
#include "engine/physics2d/box_collider2d.h"

#include <cmath>

namespace Engine {

void BoxCollider2D::SetSize(Vector2 size) {
  // Absolute values keep the half extents from turning negative and reversing corners.
  size_ = {std::fabs(size.x), std::fabs(size.y)};
  MarkShapeChanged();
}

void BoxCollider2D::BuildShape(const Matrix4x4& localToWorld, Shape2D& out) const {
  Vector2 h = size_ * 0.5f;
  out.AddPoint(LocalToWorld(localToWorld, {-h.x, -h.y}));
  out.AddPoint(LocalToWorld(localToWorld, {h.x, -h.y}));
  out.AddPoint(LocalToWorld(localToWorld, {h.x, h.y}));
  out.AddPoint(LocalToWorld(localToWorld, {-h.x, h.y}));
  out.EndPath();
}

}  // namespace Engine
