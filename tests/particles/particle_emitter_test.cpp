/*
 * Steps ParticleEmitter by hand and checks emission, ageing, motion, blending and the geometry
 * handed to a draw target. Most tests set fields on the fixture's emitter, start it with Play or
 * Emit, advance it with Simulate and read the particles back. Play starts the timed emission of
 * rate and bursts, while Emit adds particles at once and needs no Play. Only the game time test
 * steps the whole World, and the drawing tests at the end need no steps at all.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/engine_reset.h"
#include "engine/particles/particle_emitter.h"
#include "engine/render/draw_target.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/render/texture_variants.h"

using namespace Engine;

namespace {

// An emitter configured by hand: no play on awake, long-lived particles, no emission
// until a test asks for it.
class ParticleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::ResetAll();
    emitter = Make("fx");
  }
  void TearDown() override { Engine::ResetAll(); }
  // The one second duration makes a cycle four default steps long, and the ten second lifetime
  // keeps particles from dying in tests that don't set their own.
  ParticleEmitter* Make(const char* name) {
    auto* e = GameObject::Create(name)->AddComponent<ParticleEmitter>();
    e->playOnAwake = false;
    e->rateOverTime = 0;
    e->startLifetime = {10, 10};
    e->startSpeed = {1, 3};
    e->duration = 1;
    return e;
  }
  // A step of 0.25 s is exact in binary, so step times add up without rounding and a burst or a
  // cycle end falls in the step the test expects.
  static void Steps(ParticleEmitter* e, int n, float dt = 0.25f) {
    for (int i = 0; i < n; ++i) e->Simulate(dt);
  }
  static std::vector<Vector3> Positions(const ParticleEmitter* e) {
    std::vector<Vector3> out;
    for (const Particle& p : e->particles()) out.push_back(p.position);
    return out;
  }
  ParticleEmitter* emitter = nullptr;
};

TEST_F(ParticleTest, RateEmitsWholeParticlesAndCarriesTheFraction) {
  emitter->rateOverTime = 10;
  emitter->Play();
  std::vector<int> counts;
  for (int i = 0; i < 4; ++i) {
    emitter->Simulate(0.25f);
    counts.push_back(emitter->particleCount());
  }
  // Each step is owed 10 * 0.25 = 2.5 particles. The first emits 2 and carries 0.5, the second
  // makes that 3 for a total of 5, and the pair repeats for 7 and 10. Dropping the fraction would
  // give 8 at the end.
  EXPECT_EQ(counts, (std::vector<int>{2, 5, 7, 10}));
}

TEST_F(ParticleTest, SameSeedSameEffectDifferentSeedDifferentEffect) {
  auto configure = [](ParticleEmitter* e, uint64_t seed) {
    e->rateOverTime = 20;
    // The circle and the spread of sizes give the seed something to decide; without randomness the
    // different seed could not show.
    e->shape = ParticleShape::Circle;
    e->radius = 2;
    e->startSize = {0.5f, 1.5f};
    e->SetRandomSeed(seed);
    e->Play();
    Steps(e, 6);
  };
  ParticleEmitter* twin = Make("twin");
  ParticleEmitter* other = Make("other");
  configure(emitter, 7);
  configure(twin, 7);
  configure(other, 8);
  // 20 * 0.25 = 5 particles a step over 6 steps. Asserted first, so that the comparisons below
  // can't pass or fail on empty lists.
  ASSERT_EQ(emitter->particleCount(), 30);
  EXPECT_EQ(Positions(emitter), Positions(twin));
  EXPECT_NE(Positions(emitter), Positions(other));
}

TEST_F(ParticleTest, PlayingAgainFromStoppedReplaysTheSamePattern) {
  emitter->SetRandomSeed(99);
  emitter->Play();
  emitter->Emit(5);
  auto first = Positions(emitter);
  emitter->Stop();
  // Stop leaves the particles alive. Without Clear the second list would hold the first five as
  // well and never equal the saved one.
  emitter->Clear();
  emitter->Play();
  emitter->Emit(5);
  EXPECT_EQ(Positions(emitter), first);
}

TEST_F(ParticleTest, BurstsGoOffInTheStepThatReachesTheirTimeEveryCycle) {
  emitter->bursts = {{0, 3}, {0.5f, 5}};
  emitter->Play();
  std::vector<int> counts;
  for (int i = 0; i < 6; ++i) {
    emitter->Simulate(0.25f);
    counts.push_back(emitter->particleCount());
  }
  // The first step covers time 0 and fires 3, the second reaches 0.5 and fires 5. Steps three and
  // four cross no burst, then the next cycle adds 3 and 5 again: 8 + 3 = 11, 11 + 5 = 16.
  EXPECT_EQ(counts, (std::vector<int>{3, 8, 8, 8, 11, 16}));
}

TEST_F(ParticleTest, OneLongStepFiresTheBurstsOfEveryCycleItCrosses) {
  emitter->bursts = {{0, 1}};
  emitter->Play();
  emitter->Simulate(2.5f);
  EXPECT_EQ(emitter->particleCount(), 3) << "cycles starting at 0, 1 and 2";
  // Two whole cycles of one second are taken off 2.5, which leaves the position within the third.
  EXPECT_FLOAT_EQ(emitter->time(), 0.5f);
}

TEST_F(ParticleTest, ANonLoopingEffectEndsAfterItsDurationAndLastParticle) {
  emitter->looping = false;
  emitter->bursts = {{0, 4}};
  // Longer than the one second duration, so there is a stretch in which emission is over but
  // particles remain. After 4 steps the cycle has ended with all 4 alive; after 7 steps, 1.75 s,
  // they are gone too.
  emitter->startLifetime = {1.5f, 1.5f};
  emitter->Play();
  Steps(emitter, 4);
  EXPECT_FALSE(emitter->isEmitting());
  EXPECT_TRUE(emitter->isPlaying()) << "particles are still out";
  EXPECT_EQ(emitter->particleCount(), 4);
  Steps(emitter, 3);
  EXPECT_EQ(emitter->particleCount(), 0);
  EXPECT_FALSE(emitter->isPlaying());
  EXPECT_FALSE(emitter->isAlive());
}

TEST_F(ParticleTest, ParticlesDieWhenTheirLifetimeRunsOut) {
  emitter->startLifetime = {0.5f, 1.0f};
  emitter->Emit(40);
  Steps(emitter, 1);
  EXPECT_EQ(emitter->particleCount(), 40);
  // Now at 0.75 s, the middle of the 0.5 to 1 s range: some of the 40 have died and some have not.
  // One step more reaches the longest lifetime, so none may be left.
  Steps(emitter, 2);
  int midway = emitter->particleCount();
  EXPECT_GT(midway, 0);
  EXPECT_LT(midway, 40) << "lifetimes are spread over the range";
  Steps(emitter, 1);
  EXPECT_EQ(emitter->particleCount(), 0);
}

TEST_F(ParticleTest, MaxParticlesCapsEveryWayOfEmitting) {
  emitter->maxParticles = 4;
  emitter->Emit(10);
  EXPECT_EQ(emitter->particleCount(), 4);
  // The emitter is already full from Emit. A second of this rate would add 100 and the burst 50,
  // so a path that ignored the cap would show in the count.
  emitter->rateOverTime = 100;
  emitter->bursts = {{0, 50}};
  emitter->Play();
  Steps(emitter, 4);
  EXPECT_EQ(emitter->particleCount(), 4);
}

TEST_F(ParticleTest, StopLetsParticlesLiveOutClearRemovesThemButKeepsEmitting) {
  emitter->rateOverTime = 8;
  emitter->startLifetime = {1, 1};
  emitter->Play();
  Steps(emitter, 2);
  ASSERT_EQ(emitter->particleCount(), 4);

  emitter->Clear();
  EXPECT_EQ(emitter->particleCount(), 0);
  EXPECT_TRUE(emitter->isEmitting());
  Steps(emitter, 1);
  // One step at rate 8 gives 8 * 0.25 = 2, the new ones since Clear.
  EXPECT_EQ(emitter->particleCount(), 2) << "emission carried on after Clear";

  emitter->Stop();
  EXPECT_FALSE(emitter->isPlaying());
  EXPECT_TRUE(emitter->isAlive());
  // The two left were emitted in the last step before Stop. Three steps bring them to 0.75 s of
  // their 1 s life, and the fourth uses it up.
  Steps(emitter, 3);
  EXPECT_EQ(emitter->particleCount(), 2) << "no new ones, the old ones still flying";
  Steps(emitter, 1);
  EXPECT_EQ(emitter->particleCount(), 0);
  EXPECT_FALSE(emitter->isAlive());
}

TEST_F(ParticleTest, GravityAcceleratesParticlesStepByStep) {
  emitter->startSpeed = {0, 0};
  emitter->gravity = {0, -10, 0};
  emitter->Emit(1);
  emitter->Simulate(0.5f);
  emitter->Simulate(0.5f);
  const Particle& p = emitter->particles()[0];
  EXPECT_FLOAT_EQ(p.velocity.y, -10);
  // Velocity is updated before position. Step one gives v = -5 and y = -2.5; step two gives v =
  // -10 and y = -2.5 - 5 = -7.5. Moving first and accelerating after would end at -2.5.
  EXPECT_FLOAT_EQ(p.position.y, -7.5f);
}

TEST_F(ParticleTest, ShapesPlaceAndAimNewParticles) {
  emitter->shape = ParticleShape::Cone;
  // With no opening the cone is a line along +y, so sideways speed must vanish and the whole speed
  // of 2 be in y.
  emitter->coneAngle = 0;
  emitter->startSpeed = {2, 2};
  emitter->Emit(10);
  for (const Particle& p : emitter->particles()) {
    EXPECT_NEAR(p.velocity.x, 0, 1e-5f);
    EXPECT_NEAR(p.velocity.y, 2, 1e-5f);
  }
  emitter->Clear();
  emitter->coneAngle = 30;
  emitter->Emit(50);
  // The angle is measured from the axis to the side of the cone, so a particle tilted by the full
  // 30 degrees still has 2 * cos 30, about 1.73, in y.
  for (const Particle& p : emitter->particles()) EXPECT_GE(p.velocity.y, 2 * std::cos(30 * Mathf::Deg2Rad) - 1e-4f);

  emitter->Clear();
  emitter->shape = ParticleShape::Circle;
  emitter->radius = 3;
  emitter->Emit(50);
  for (const Particle& p : emitter->particles()) {
    EXPECT_LE(p.position.Length(), 3 + 1e-4f);
    EXPECT_GE(Vector3::Dot(p.position, p.velocity), 0) << "moving away from the centre";
  }
}

TEST_F(ParticleTest, LocalParticlesFollowTheEmitterWorldParticlesStayBehind) {
  ParticleEmitter* local = emitter;
  ParticleEmitter* world = Make("world");
  world->simulationSpace = ParticleSpace::World;
  for (ParticleEmitter* e : {local, world}) {
    e->startSpeed = {0, 0};
    e->transform()->SetPosition({5, 0, 0});
    e->Emit(1);
    // Moved after emitting: a local particle is carried along to -5, while a world particle keeps
    // the 5 it was born at.
    e->transform()->SetPosition({-5, 0, 0});
  }
  EXPECT_EQ(local->WorldPosition(local->particles()[0]), Vector3(-5, 0, 0));
  EXPECT_EQ(world->WorldPosition(world->particles()[0]), Vector3(5, 0, 0));
}

TEST_F(ParticleTest, ColourAndSizeBlendOverEachLife) {
  emitter->startLifetime = {1, 1};
  emitter->startSize = {2, 2};
  emitter->startColor = {1, 1, 1, 0.5f};
  emitter->colorOverLifetimeStart = {1, 0, 0, 1};
  emitter->colorOverLifetimeEnd = {0, 0, 1, 1};
  emitter->sizeOverLifetimeStart = 1;
  emitter->sizeOverLifetimeEnd = 0;
  emitter->Emit(1);
  emitter->Simulate(0.5f);
  const Particle& p = emitter->particles()[0];
  // Half way through life the blend from red to blue is (0.5, 0, 0.5, 1). It multiplies the start
  // colour, whose alpha of 0.5 carries through. Size works the same way: 2 * 0.5 = 1.
  EXPECT_EQ(p.color, Color(0.5f, 0, 0.5f, 0.5f));
  EXPECT_FLOAT_EQ(p.size, 1);
}

TEST_F(ParticleTest, StepsItselfOnGameTimeUnlessToldToUseRealTime) {
  ParticleEmitter* real = Make("real");
  real->useUnscaledTime = true;
  for (ParticleEmitter* e : {emitter, real}) {
    e->rateOverTime = 4;
    // Set after AddComponent and still obeyed, so the emitter can't read it before the first World
    // step. Fields may be filled in right after creation.
    e->playOnAwake = true;
  }
  Time::SetTimeScale(0);
  for (int i = 0; i < 4; ++i) World::Get().Step(0.25f);
  EXPECT_TRUE(emitter->isPlaying()) << "play on awake started it";
  EXPECT_EQ(emitter->particleCount(), 0) << "paused game time";
  // Four steps of 0.25 s at rate 4 are worth one particle each.
  EXPECT_EQ(real->particleCount(), 4);
}

TEST_F(ParticleTest, DisablingTheObjectClearsTheEffect) {
  emitter->Play();
  emitter->Emit(3);
  emitter->gameObject()->SetActive(false);
  EXPECT_EQ(emitter->particleCount(), 0);
  EXPECT_FALSE(emitter->isPlaying());
}

TEST_F(ParticleTest, GeometryIsOneQuadPerParticleAroundItsCentre) {
  emitter->startSpeed = {0, 0};
  emitter->startSize = {2, 2};
  emitter->transform()->SetPosition({3, 4, 0});
  emitter->Emit(2);
  std::vector<Vertex2D> vertices;
  std::vector<int> indices;
  // A camera that puts world y down the target, 10 pixels per unit.
  emitter->BuildGeometry(Matrix4x4::TRS({}, {}, {10, -10, 1}), vertices, indices);
  ASSERT_EQ(vertices.size(), 8u);
  // Two triangles share the diagonal 0-2 of each quad, and the second quad uses the same pattern
  // shifted by its 4 vertices.
  EXPECT_EQ(indices, (std::vector<int>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
  // The particle covers x 2 to 4 and y 3 to 5. Vertex 0 is its upper left corner (2, 5), which the
  // matrix takes to (20, -50); vertex 2 is the opposite corner (4, 3), taken to (40, -30).
  EXPECT_EQ(vertices[0].position, Vector2(20, -50));
  EXPECT_EQ(vertices[2].position, Vector2(40, -30));
  EXPECT_EQ(vertices[0].uv, Vector2(0, 0));
  EXPECT_EQ(vertices[2].uv, Vector2(1, 1));
  Bounds b = emitter->bounds();
  EXPECT_EQ(b.min(), Vector3(2, 3, 0));
  EXPECT_EQ(b.max(), Vector3(4, 5, 0));
}

TEST_F(ParticleTest, ASpriteGivesItsShapeAndItsCutOfTheTexture) {
  emitter->startSpeed = {0, 0};
  emitter->startSize = {2, 2};
  // The cut is 32x16 out of 64x32. Size 2 sets the width and the height follows as 1, hence y at
  // 0.5; the uv range ends at 32/64 and 16/32, both 0.5.
  emitter->sprite = Sprite::Create(std::make_shared<Texture>(64, 32), Rect{0, 0, 32, 16});
  emitter->Emit(1);
  std::vector<Vertex2D> vertices;
  std::vector<int> indices;
  emitter->BuildGeometry(Matrix4x4::identity(), vertices, indices);
  ASSERT_EQ(vertices.size(), 4u);
  EXPECT_EQ(vertices[0].position, Vector2(-1, 0.5f)) << "half as tall as wide, like the sprite";
  EXPECT_EQ(vertices[0].uv, Vector2(0, 0));
  EXPECT_EQ(vertices[2].uv, Vector2(0.5f, 0.5f));
}

// Records what reached the target.
class RecordingTarget : public DrawTarget {
 public:
  int width() const override { return 100; }
  int height() const override { return 100; }
  void Clear(Color) override {}
  void DrawGeometry(const Texture* texture, std::span<const Vertex2D> vertices, std::span<const int>,
                    BlendMode blend) override {
    calls.push_back({texture, vertices.size(), blend});
  }
  void SetClip(std::optional<RectInt>) override {}
  std::optional<RectInt> clip() const override { return std::nullopt; }
  struct Call {
    const Texture* texture;
    // Only the number is stored, because the span need not stay valid after the call.
    size_t vertices;
    BlendMode blend;
  };
  std::vector<Call> calls;
};

TEST_F(ParticleTest, DrawSubmitsEveryParticleInOneCallWithTheChosenBlend) {
  RecordingTarget target;
  TextureVariants variants;
  RenderContext context{target, Matrix4x4::identity(), variants};
  // No particle has been emitted yet, and an empty emitter must not submit even an empty call.
  emitter->Draw(context);
  EXPECT_TRUE(target.calls.empty()) << "nothing to draw";
  EXPECT_FALSE(emitter->HasContent());

  auto texture = std::make_shared<Texture>(8, 8);
  emitter->sprite = Sprite::Create(texture);
  emitter->blend = BlendMode::Additive;
  emitter->Emit(3);
  emitter->Draw(context);
  ASSERT_EQ(target.calls.size(), 1u);
  EXPECT_EQ(target.calls[0].texture, texture.get());
  // Three particles at 4 vertices each, in one batch.
  EXPECT_EQ(target.calls[0].vertices, 12u);
  EXPECT_EQ(target.calls[0].blend, BlendMode::Additive);
}

}  // namespace
