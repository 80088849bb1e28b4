/*
 * Enabling puts the root emitter and those below it on real time and notes the flag each one had;
 * disabling writes the flags back and empties the list.
 */
#include "playscreen/pool/unscaled_time_particle_system.h"

#include "engine/core/game_object.h"
#include "engine/particles/particle_emitter.h"

namespace Tamber {

using namespace Engine;

void UnscaledTimeParticleSystem::SetParticles(ParticleEmitter* particles) { particles_ = particles; }

ParticleEmitter* UnscaledTimeParticleSystem::particles() const {
  if (ParticleEmitter* set = particles_.get()) return set;
  return GetComponent<ParticleEmitter>();
}

void UnscaledTimeParticleSystem::OnEnable() {
  ParticleEmitter* root = particles();
  if (!root) return;
  // The emitters step themselves each frame; on real time they carry on where they are.
  for (ParticleEmitter* emitter : root->gameObject()->GetComponentsInChildren<ParticleEmitter>(true)) {
    // The old flag is saved before the overwrite, so an emitter already on real time stays there
    // after OnDisable.
    switched_.push_back({emitter, emitter->useUnscaledTime});
    emitter->useUnscaledTime = true;
  }
}

void UnscaledTimeParticleSystem::OnDisable() {
  // Emitters destroyed meanwhile read as null and are skipped.
  for (const Switched& s : switched_)
    if (ParticleEmitter* emitter = s.emitter.get()) emitter->useUnscaledTime = s.wasUnscaled;
  switched_.clear();
}

}  // namespace Tamber
