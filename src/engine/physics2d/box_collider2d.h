#pragma once
#include "engine/physics2d/collider2d.h"

namespace Engine {

// A rectangle centred on the offset, turned and scaled with its object (tray tiles, buttons).
class BoxCollider2D : public Collider2D {
 public:
  Vector2 size() const { return size_; }
  void SetSize(Vector2 size);

 protected:
  void BuildShape(const Matrix4x4& localToWorld, Shape2D& out) const override;

 private:
  Vector2 size_{1, 1};
};

}  // namespace Engine
