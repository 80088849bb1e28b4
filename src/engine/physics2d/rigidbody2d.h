#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace Engine {

// Static bodies (and colliders with no body) never trigger each other; a pair needs a
// Dynamic or Kinematic body on at least one side. Nothing applies forces: Dynamic bodies
// stay where their transform puts them, like Kinematic ones.
enum class RigidbodyType2D { Dynamic, Kinematic, Static };

// Gives its colliders (on this object and below) a body that moves, so they fire triggers.
class Rigidbody2D : public Component {
 public:
  Rigidbody2D();
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType() const { return bodyType_; }
  void SetBodyType(RigidbodyType2D type) { bodyType_ = type; }
  bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
  // A body that is not simulated takes its colliders out of queries and triggers.
  bool simulated() const { return simulated_; }
  void SetSimulated(bool simulated) { simulated_ = simulated; }

  // World x, y of the transform.
  Vector2 position() const;
  // Moves the transform at the start of the next physics step, so that step's triggers
  // already see the new place; the last call before the step wins.
  void MovePosition(Vector2 position);

 private:
  friend class PhysicsWorld2D;
  void ApplyMove();
  void DropMove() { hasMove_ = false; }

  RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
  bool simulated_ = true;
  bool hasMove_ = false;
  Vector2 move_;
};

}  // namespace Engine
