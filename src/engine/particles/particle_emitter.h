#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/particles/particle.h"
#include "engine/particles/particle_random.h"
#include "engine/render/draw_target.h"
#include "engine/render/renderer.h"

namespace Engine {

class Sprite;

// A value picked uniformly between min and max for each new particle.
struct ParticleRange {
  float min = 0;
  float max = 0;
};

// `count` particles at once when the cycle passes `time` seconds.
struct ParticleBurst {
  float time = 0;
  int count = 0;
};

enum class ParticleShape {
  Point,   // from the centre, in any direction
  Circle,  // from anywhere inside `radius`, moving away from the centre
  Cone,    // from the centre, within `coneAngle` degrees either side of the emitter's up
};

enum class ParticleSpace {
  Local,  // particles move with the emitter
  World,  // particles stay where they were born when the emitter moves
};

// Sparkles, confetti and dust. Emits over a cycle of `duration` seconds (repeating when
// looping), steps itself every frame on game time (or real time), and draws each particle as a
// quad of its sprite, sorted with the other renderers by sorting layer and order. All
// randomness comes from the emitter's own seeded generator, so an effect plays back the same
// for the same seed.
class ParticleEmitter : public Renderer {
 public:
  // Emission
  float duration = 5;
  bool looping = true;
  bool playOnAwake = true;
  float rateOverTime = 10;  // particles per second
  std::vector<ParticleBurst> bursts;
  int maxParticles = 1000;

  // Each new particle
  ParticleRange startLifetime{5, 5};
  ParticleRange startSpeed{5, 5};
  ParticleRange startSize{1, 1};
  Color startColor = Color::white();

  // Over each particle's life: colour is startColor times a blend from the first to the
  // second gradient colour, size is startSize times a blend of the two multipliers.
  Color colorOverLifetimeStart = Color::white();
  Color colorOverLifetimeEnd = Color::white();
  float sizeOverLifetimeStart = 1;
  float sizeOverLifetimeEnd = 1;
  Vector3 gravity{};  // world units per second squared, in world space

  ParticleShape shape = ParticleShape::Point;
  float radius = 1;
  float coneAngle = 25;
  ParticleSpace simulationSpace = ParticleSpace::Local;
  bool useUnscaledTime = false;

  // Drawing: each particle is `size` world units wide (and as tall as the sprite's shape
  // makes it); no sprite draws flat squares. Materials do not apply to particles: `blend`
  // picks how they mix with what is behind (additive for glows).
  std::shared_ptr<Sprite> sprite;
  BlendMode blend = BlendMode::Alpha;

  // Seeds the generator now; every Play from stopped starts again from this seed.
  void SetRandomSeed(uint64_t seed);
  uint64_t randomSeed() const { return seed_; }

  // Starts emitting from the beginning of the cycle; does nothing while already playing.
  void Play();
  // Stops emitting; particles already out live out their lifetimes.
  void Stop();
  // Removes every particle at once; emission carries on if playing.
  void Clear();
  // Spawns `count` particles now, playing or not, up to maxParticles.
  void Emit(int count);
  // Steps the effect by dt seconds (the emitter also does this itself every frame).
  void Simulate(float dt);

  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  // True from Play until Stop, or until a non-looping cycle is over and its particles died.
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  // Emitting or still showing particles.
  bool isAlive() const { return emitting_ || !particles_.empty(); }
  // Seconds into the current cycle.
  float time() const { return static_cast<float>(cycleTime_); }

  Vector3 WorldPosition(const Particle& p) const;
  // One quad (4 vertices, 6 indices) per particle in target pixels, oldest first, so newer
  // particles draw on top; what Draw submits.
  void BuildGeometry(const Matrix4x4& worldToScreen, std::vector<Vertex2D>& vertices, std::vector<int>& indices) const;

  Bounds bounds() const override;
  bool HasContent() const override { return !particles_.empty(); }
  void Draw(const RenderContext& context) const override;

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Spawn(int count);
  void Age(float dt);
  void AdvanceEmission(float dt);
  void Refresh(Particle& p) const;
  Vector2 HalfExtents(const Particle& p) const;

  std::vector<Particle> particles_;
  ParticleRandom random_;
  uint64_t seed_ = 0;
  double cycleTime_ = 0;
  double emissionDebt_ = 0;  // fractional particles owed by the rate
  bool playing_ = false;
  bool emitting_ = false;
  bool started_ = false;
};

}  // namespace Engine
