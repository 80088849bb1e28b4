/*
 * Checks that a component can switch particle emitters from game time to unscaled time, on its own
 * object and its children or on an emitter handed to it. The tests read the result from the
 * emitter's flag, or from how far particles age while the time scale is 0. The component's enabled
 * and active state decides which clock the emitter uses.
 */
#include "playscreen/pool/unscaled_time_particle_system.h"

#include "engine/particles/particle_emitter.h"
#include "pool_fixture.h"

namespace PoolTest {
namespace {

using Tamber::UnscaledTimeParticleSystem;

class UnscaledTimeParticleSystemTest : public Fixture {
 protected:
  static ParticleEmitter* Emitter(GameObject* object) {
    auto* emitter = object->AddComponent<ParticleEmitter>();
    // With no steady rate the burst is the only source of particles, and a lifetime of 10 outlasts
    // the half second played, so the first particle's age stands for the time the effect has run.
    emitter->rateOverTime = 0;
    emitter->bursts = {{0, 5}};
    emitter->startLifetime = {10, 10};
    emitter->SetRandomSeed(1);
    return emitter;
  }
};

TEST_F(UnscaledTimeParticleSystemTest, TheEffectAndItsChildrenPlayWhileTheGameIsPaused) {
  GameObject* burst = GameObject::Create("Confetti");
  GameObject* sparkles = GameObject::Create("Sparkles", burst->transform());
  ParticleEmitter* main = Emitter(burst);
  ParticleEmitter* child = Emitter(sparkles);
  burst->AddComponent<UnscaledTimeParticleSystem>();
  Time::SetTimeScale(0);
  Seconds(0.5f);
  EXPECT_GT(main->particleCount(), 0);
  EXPECT_GT(child->particleCount(), 0);
  EXPECT_NEAR(main->particles().front().age, 0.5f, 0.05f);
  EXPECT_NEAR(child->particles().front().age, 0.5f, 0.05f);
}

TEST_F(UnscaledTimeParticleSystemTest, TurnedOffTheEffectGoesBackToGameTime) {
  GameObject* burst = GameObject::Create("Confetti");
  ParticleEmitter* main = Emitter(burst);
  auto* unscaled = burst->AddComponent<UnscaledTimeParticleSystem>();
  EXPECT_TRUE(main->useUnscaledTime);
  unscaled->SetEnabled(false);
  EXPECT_FALSE(main->useUnscaledTime);
  unscaled->SetEnabled(true);
  EXPECT_TRUE(main->useUnscaledTime);
}

TEST_F(UnscaledTimeParticleSystemTest, DrivesAnEffectElsewhereWhenGivenOne) {
  GameObject* effect = GameObject::Create("Glow");
  ParticleEmitter* glow = Emitter(effect);
  GameObject* driver = GameObject::Create("Driver");
  // Keeping the driver inactive lets SetParticles run before the component is enabled; the emitter
  // changes clock only on activation.
  driver->SetActive(false);
  driver->AddComponent<UnscaledTimeParticleSystem>()->SetParticles(glow);
  EXPECT_FALSE(glow->useUnscaledTime);
  driver->SetActive(true);
  EXPECT_TRUE(glow->useUnscaledTime);
}

}  // namespace
}  // namespace PoolTest
