#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace Engine {
class ParticleEmitter;
}

namespace Tamber {

// Keeps a particle effect (its child effects too) running on real time while it is on, so
// it plays over a paused game: a reward burst behind a popup keeps sparkling.
class UnscaledTimeParticleSystem : public Engine::Component {
 public:
  // The effect to drive; when unset, the one on this object.
  void SetParticles(Engine::ParticleEmitter* particles);
  Engine::ParticleEmitter* particles() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Switched {
    Engine::Weak<Engine::ParticleEmitter> emitter;
    bool wasUnscaled;
  };
  Engine::Weak<Engine::ParticleEmitter> particles_;
  std::vector<Switched> switched_;
};

}  // namespace Tamber
