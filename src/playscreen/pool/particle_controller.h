#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"

namespace Tamber {

class Spawner;

// A pooled effect that goes back to its pool by itself `duration` seconds of game time after
// each activation, and can ride along with a moving object meanwhile.
class ParticleController : public Engine::Component {
 public:
  float duration = 1;

  // Raised as a correct mark goes back to the default pool, so the marks' owner can forget it.
  static inline Engine::Event<Engine::GameObject*> onCorrectMarkReturned;

  void SetThisAsCorrectMark() { isCorrectMark_ = true; }
  bool IsCorrectMark() const { return isCorrectMark_; }
  // Returns to this spawner instead of the default one, until the effect is next turned off.
  void SetCustomSpawner(Spawner* spawner);
  // Moves onto the transform at the end of every frame, until the transform is gone or off.
  void SetFollowTransform(Engine::Transform* target);
  Engine::Transform* followTransform() const;
  float Elapsed() const { return elapsed_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  Spawner* customSpawner() const;
  void ReturnToPool();
  Engine::Routine Follow();

  Spawner* customSpawner_ = nullptr;
  std::weak_ptr<const void> customSpawnerLife_;
  Engine::Weak<Engine::Transform> followTransform_;
  Engine::SequenceHandle following_;
  float elapsed_ = 0;
  bool isCorrectMark_ = false;
};

}  // namespace Tamber
