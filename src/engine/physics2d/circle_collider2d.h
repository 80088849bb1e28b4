#pragma once
#include "engine/physics2d/collider2d.h"

namespace Engine {

// A circle around the offset. Scale stretches the radius by the larger of the x and y
// factors; it stays a circle, never an ellipse.
class CircleCollider2D : public Collider2D {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);

 protected:
  void BuildShape(const Matrix4x4& localToWorld, Shape2D& out) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace Engine
