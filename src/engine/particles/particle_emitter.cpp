/*
 * Simulates and draws a particle effect. Each Update steps Simulate, which ages the live
 * particles, then emits new ones from the rate and the bursts, then ends playback once emission is
 * over and nothing is left. Emission by rate, by burst and by hand all pass through Spawn, which
 * enforces maxParticles and draws from the one seeded generator, so the order of those draws is
 * part of what a seed reproduces. Drawing turns the particle list into quads in list order.
 */
#include "engine/particles/particle_emitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/motion.h"
#include "engine/render/sprite.h"

namespace Engine {

namespace {

// A zero-length cycle would spin forever; this is far below any effect anyone authors.
constexpr double kShortestCycle = 0.01;

float Pick(ParticleRandom& random, ParticleRange range) { return random.Range(range.min, range.max); }

// Angles run from the x axis towards y: 0 points right and 90 points up.
Vector3 Direction(float degrees) {
  float r = degrees * Mathf::Deg2Rad;
  return {std::cos(r), std::sin(r), 0};
}

}  // namespace

void ParticleEmitter::SetRandomSeed(uint64_t seed) {
  seed_ = seed;
  random_.Seed(seed);
}

// playing_ stays true while the last particles of a finished cycle live on, so Play does nothing
// until they are gone. After Stop it restarts at once, and particles still out are kept.
void ParticleEmitter::Play() {
  if (playing_) return;
  random_.Seed(seed_);
  cycleTime_ = 0;
  emissionDebt_ = 0;
  playing_ = emitting_ = true;
}

void ParticleEmitter::Stop() { playing_ = emitting_ = false; }

void ParticleEmitter::Clear() {
  particles_.clear();
  // With emission over, playing_ was only waiting for the particles just removed.
  if (!emitting_) playing_ = false;
}

void ParticleEmitter::Emit(int count) { Spawn(count); }

void ParticleEmitter::Simulate(float dt) {
  // Written as a negation so that a NaN step is refused along with zero and negative ones.
  if (!(dt > 0)) return;
  // Ageing comes before emission so that particles born in this step start at age 0 and are not
  // moved until the next.
  Age(dt);
  if (emitting_) AdvanceEmission(dt);
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleEmitter::Spawn(int count) {
  // Room goes negative when maxParticles is lowered below the live count; the test on n then
  // spawns nothing. With a limit of 1000 and 990 alive, a request for 25 yields 10.
  int room = std::max(maxParticles, 0) - particleCount();
  int n = std::min(count, room);
  if (n <= 0) return;
  const Transform* t = transform();
  bool world = simulationSpace == ParticleSpace::World;
  particles_.reserve(particles_.size() + static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    Vector3 position{};
    Vector3 direction;
    switch (shape) {
      case ParticleShape::Point:
        direction = Direction(random_.Range(0, 360));
        break;
      case ParticleShape::Circle:
        direction = Direction(random_.Range(0, 360));
        // The square root spreads them evenly over the area instead of bunching at the centre.
        position = direction * (radius * std::sqrt(random_.Value()));
        break;
      case ParticleShape::Cone:
        // 90 is straight up, so a coneAngle of 25 picks between 65 and 115 degrees.
        direction = Direction(90 + random_.Range(-coneAngle, coneAngle));
        break;
    }
    Particle p;
    float speed = Pick(random_, startSpeed);
    p.lifetime = Pick(random_, startLifetime);
    p.startSize = Pick(random_, startSize);
    p.startColor = startColor;
    // World particles are converted once, at birth, which is why moving the emitter later leaves
    // them where they are. Local ones are converted on each WorldPosition call instead.
    p.position = world ? t->TransformPoint(position) : position;
    p.velocity = (world ? t->TransformDirection(direction) : direction) * speed;
    // Sets size and colour now, as the particle can be drawn before its first Age.
    Refresh(p);
    particles_.push_back(p);
  }
}

void ParticleEmitter::Age(float dt) {
  if (particles_.empty()) return;
  // Gravity is given in world space, so local particles need it turned into the emitter's space,
  // anew each step because the emitter may have rotated.
  Vector3 g = simulationSpace == ParticleSpace::World ? gravity : transform()->InverseTransformDirection(gravity);
  for (Particle& p : particles_) {
    p.age += dt;
    // Velocity changes before position, so the new speed already counts: from rest with gravity
    // -10 and dt 0.1, velocity becomes -1 and the particle moves -0.1.
    p.velocity += g * dt;
    p.position += p.velocity * dt;
    Refresh(p);
  }
  // Erasing keeps the survivors in birth order, which the oldest-first drawing relies on.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

// Splits dt at cycle ends, so a long frame loses no loops: with a duration of 5, at 4.9, a dt of
// 0.3 runs as 0.1 to the end and 0.2 into the next cycle.
void ParticleEmitter::AdvanceEmission(float dt) {
  double cycle = std::max<double>(duration, kShortestCycle);
  double remaining = dt;
  while (remaining > 0 && emitting_) {
    double t0 = cycleTime_;
    bool reachesEnd = remaining >= cycle - t0;
    double step = reachesEnd ? cycle - t0 : remaining;
    // The end is set to cycle exactly, not summed, so rounding cannot miss a burst timed at the
    // duration.
    double t1 = reachesEnd ? cycle : t0 + step;

    // The fraction carries over: at 10 per second, a step of 0.25 owes 2.5 and spawns 2, and the
    // next owes 3. Particles refused by maxParticles are dropped, not owed.
    emissionDebt_ += std::max(rateOverTime, 0.0f) * step;
    int due = static_cast<int>(std::floor(emissionDebt_));
    emissionDebt_ -= due;
    Spawn(due);
    // A burst goes off in the step that reaches its time; one at 0 in the cycle's first step.
    for (const ParticleBurst& b : bursts)
      if ((b.time > t0 || (t0 == 0 && b.time >= 0)) && b.time <= t1) Spawn(b.count);

    remaining -= step;
    cycleTime_ = t1;
    if (reachesEnd) {
      // Looping returns to exactly 0, which re-arms bursts at time 0. Otherwise clearing emitting_
      // ends the loop and the leftover time is discarded.
      if (looping)
        cycleTime_ = 0;
      else
        emitting_ = false;
    }
  }
}

// Works from the start values, not the current ones, so repeated calls do not compound.
void ParticleEmitter::Refresh(Particle& p) const {
  float t = p.normalizedAge();
  p.color = p.startColor * Color::Lerp(colorOverLifetimeStart, colorOverLifetimeEnd, t);
  p.size = p.startSize * Mathf::Lerp(sizeOverLifetimeStart, sizeOverLifetimeEnd, t);
}

Vector3 ParticleEmitter::WorldPosition(const Particle& p) const {
  return simulationSpace == ParticleSpace::Local ? transform()->TransformPoint(p.position) : p.position;
}

Vector2 ParticleEmitter::HalfExtents(const Particle& p) const {
  float h = p.size * 0.5f;
  // Also keeps a zero-width sprite out of the division below. A 64 by 32 sprite at size 2 gives
  // half extents of 1 and 0.5.
  if (!sprite || sprite->rect().width <= 0) return {h, h};
  return {h, h * sprite->rect().height / sprite->rect().width};
}

Bounds ParticleEmitter::bounds() const {
  if (particles_.empty()) return Bounds(transform()->position(), {});
  // Starts from a real particle so that the box does not stretch to take in the origin.
  Bounds b(WorldPosition(particles_.front()), {});
  for (const Particle& p : particles_) {
    Vector3 c = WorldPosition(p);
    Vector2 e = HalfExtents(p);
    b.Encapsulate({c.x - e.x, c.y - e.y, c.z});
    b.Encapsulate({c.x + e.x, c.y + e.y, c.z});
  }
  return b;
}

void ParticleEmitter::BuildGeometry(const Matrix4x4& worldToScreen, std::vector<Vertex2D>& vertices,
                                    std::vector<int>& indices) const {
  vertices.clear();
  indices.clear();
  vertices.reserve(particles_.size() * 4);
  indices.reserve(particles_.size() * 6);
  // Corners top-left, top-right, bottom-right, bottom-left; world y points up.
  Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  if (sprite) {
    Rect r = sprite->rect();
    uv[0] = sprite->UV(0, r.height);
    uv[1] = sprite->UV(r.width, r.height);
    uv[2] = sprite->UV(r.width, 0);
    uv[3] = sprite->UV(0, 0);
  }
  // Corners are offset along the world axes before projection, so quads do not turn with the
  // emitter.
  auto place = [&](Vector3 w) { return worldToScreen.MultiplyPoint(w).xy(); };
  for (const Particle& p : particles_) {
    Vector3 c = WorldPosition(p);
    Vector2 e = HalfExtents(p);
    // Indices are relative to this quad's first vertex; the second particle gets 4, 5, 6, 4, 6, 7.
    int base = static_cast<int>(vertices.size());
    vertices.push_back({place({c.x - e.x, c.y + e.y, c.z}), p.color, uv[0]});
    vertices.push_back({place({c.x + e.x, c.y + e.y, c.z}), p.color, uv[1]});
    vertices.push_back({place({c.x + e.x, c.y - e.y, c.z}), p.color, uv[2]});
    vertices.push_back({place({c.x - e.x, c.y - e.y, c.z}), p.color, uv[3]});
    for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
  }
}

void ParticleEmitter::Draw(const RenderContext& context) const {
  if (particles_.empty()) return;
  std::vector<Vertex2D> vertices;
  std::vector<int> indices;
  BuildGeometry(context.worldToScreen, vertices, indices);
  context.target.DrawGeometry(sprite ? sprite->texture().get() : nullptr, vertices, indices, blend);
}

void ParticleEmitter::Start() {
  started_ = true;
  if (playOnAwake) Play();
}

// Not on the first enable: the object's creator has not configured the effect yet then.
void ParticleEmitter::OnEnable() {
  if (started_ && playOnAwake) Play();
}

void ParticleEmitter::OnDisable() {
  // Stop goes first so that Clear sees emission already off.
  Stop();
  Clear();
}

void ParticleEmitter::Update() {
  // Returning before Keep lets a finished effect stop asking for full-rate frames.
  if (!isAlive()) return;
  Motion::Keep();
  Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

}  // namespace Engine
