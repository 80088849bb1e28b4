/*
 * Checks the life of a pooled effect: it is spawned, counts down its duration in game time, and
 * goes back to a spawner by itself. The fixture registers a default spawner with a "burst" pool,
 * and the tests advance frames and then look at the effect's active flag or a pool's idle count.
 * Other tests change what happens on the way: following a target, returning to a custom spawner,
 * leaving a list of marks, or having no spawner left.
 */
#include "playscreen/pool/particle_controller.h"

#include "playscreen/effects/mark_controller.h"
#include "engine/core/log.h"
#include "pool_fixture.h"

namespace PoolTest {
namespace {

using Tamber::ParticleController;

class ParticleControllerTest : public Fixture {
 protected:
  // The base SetUp must come first, since it creates the spawner used here.
  void SetUp() override {
    Fixture::SetUp();
    spawner->SetAsDefault();
    spawner->AddPool("burst", [this](Transform* parent) {
      GameObject* object = GameObject::Create("Burst", parent);
      object->AddComponent<ParticleController>()->duration = kDuration;
      return object;
    });
  }
  ParticleController* SpawnBurst() { return spawner->Spawn<ParticleController>("burst"); }
  // Reads the object through the effect, so it must not be called once the effect has been
  // destroyed.
  bool Idle(ParticleController* effect) const { return !effect->gameObject()->activeSelf(); }

  static constexpr float kDuration = 0.5f;
};

TEST_F(ParticleControllerTest, GoesBackToItsPoolAfterItsDurationOfGameTime) {
  ParticleController* effect = SpawnBurst();
  // At 60 frames a second this is 24 frames, short of the 30 that make up the duration. The 9
  // frames that follow bring the total to 33.
  Seconds(kDuration - 0.1f);
  EXPECT_FALSE(Idle(effect));
  Seconds(0.15f);
  EXPECT_TRUE(Idle(effect));
  EXPECT_EQ(spawner->IdleCount("burst"), 1u);
}

TEST_F(ParticleControllerTest, APausedGameHoldsTheCountdown) {
  ParticleController* effect = SpawnBurst();
  Time::SetTimeScale(0);
  // These 120 frames would be four times the duration if the countdown ignored the time scale.
  Seconds(2);
  EXPECT_FALSE(Idle(effect));
  Time::SetTimeScale(1);
  Seconds(kDuration + 0.05f);
  EXPECT_TRUE(Idle(effect));
}

TEST_F(ParticleControllerTest, EachActivationCountsDownAfresh) {
  ParticleController* effect = SpawnBurst();
  Seconds(kDuration + 0.05f);
  ASSERT_TRUE(Idle(effect));
  // The pool hands out the same object again, so the checks below are about a reused effect and
  // not a new one.
  ASSERT_EQ(SpawnBurst(), effect);
  Seconds(kDuration - 0.1f);
  EXPECT_FALSE(Idle(effect));
  Seconds(0.15f);
  EXPECT_TRUE(Idle(effect));
}

TEST_F(ParticleControllerTest, FollowingStopsWhenTheTargetTurnsOffButTheEffectStillGoesBack) {
  GameObject* sticker = GameObject::Create("Sticker");
  ParticleController* effect = SpawnBurst();
  effect->SetFollowTransform(sticker->transform());

  sticker->transform()->SetPosition({2, 3, 0});
  Step();
  EXPECT_EQ(effect->transform()->position(), (Vector3{2, 3, 0}));

  // Switched off before it moves, so the effect must never pick up the position (5, 5, 0).
  sticker->SetActive(false);
  sticker->transform()->SetPosition({5, 5, 0});
  Step();
  EXPECT_EQ(effect->followTransform(), nullptr);
  EXPECT_EQ(effect->transform()->position(), (Vector3{2, 3, 0}));

  sticker->SetActive(true);
  Step();
  EXPECT_EQ(effect->transform()->position(), (Vector3{2, 3, 0})) << "following does not resume by itself";
  Seconds(kDuration);
  EXPECT_TRUE(Idle(effect));
}

TEST_F(ParticleControllerTest, FollowingStopsWhenTheTargetIsDestroyed) {
  GameObject* sticker = GameObject::Create("Sticker");
  ParticleController* effect = SpawnBurst();
  effect->SetFollowTransform(sticker->transform());
  Destroy(sticker);
  Step();
  Step();
  // The target must read as null and not as a pointer to the destroyed sticker.
  EXPECT_EQ(effect->followTransform(), nullptr);
  Seconds(kDuration);
  EXPECT_TRUE(Idle(effect));
}

TEST_F(ParticleControllerTest, ACustomSpawnerTakesItBackAndIsForgottenOnReturn) {
  GameObject* otherRoot = GameObject::Create("Popup pools");
  Spawner popupSpawner(otherRoot->transform());
  // The factory is not expected to build anything: this pool gets its idle object when the effect
  // is returned to it.
  popupSpawner.AddPool("burst", Factory("unused"));
  ParticleController* effect = SpawnBurst();
  effect->SetCustomSpawner(&popupSpawner);
  Seconds(kDuration + 0.05f);
  EXPECT_EQ(popupSpawner.IdleCount("burst"), 1u);
  EXPECT_EQ(spawner->IdleCount("burst"), 0u);

  // Spawning from the popup pool does not set the custom spawner again. The first return cleared
  // it, so the second one goes to the default.
  ASSERT_EQ(popupSpawner.Spawn("burst"), effect->gameObject());
  Seconds(kDuration + 0.05f);
  EXPECT_EQ(spawner->IdleCount("burst"), 1u) << "back to the default once the custom one was cleared";
}

TEST_F(ParticleControllerTest, AGoneCustomSpawnerFallsBackToTheDefault) {
  ParticleController* effect = SpawnBurst();
  {
    // Destroyed at the end of the block while the effect is still counting down, so the effect
    // must notice that its custom spawner is gone.
    Spawner shortLived(rootObject->transform());
    effect->SetCustomSpawner(&shortLived);
  }
  Seconds(kDuration + 0.05f);
  EXPECT_EQ(spawner->IdleCount("burst"), 1u);
}

TEST_F(ParticleControllerTest, ACorrectMarkLeavesTheMarkList) {
  auto* marks = GameObject::Create("Marks")->AddComponent<Sticker::MarkController>();
  ParticleController* effect = SpawnBurst();
  effect->SetThisAsCorrectMark();
  marks->AddCorrectMark(effect->gameObject());
  // An unmarked effect on the same list serves as the control: both finish together, but only the
  // marked one is taken off.
  ParticleController* plain = SpawnBurst();
  marks->AddCorrectMark(plain->gameObject());

  Seconds(kDuration + 0.05f);
  EXPECT_EQ(marks->correctMarkList(), (std::vector<GameObject*>{plain->gameObject()}));
  EXPECT_TRUE(effect->IsCorrectMark()) << "stays a correct mark for its next use";
}

TEST_F(ParticleControllerTest, WithNoSpawnerAtAllItIsDestroyed) {
  ParticleController* effect = SpawnBurst();
  // A weak reference is needed because the raw effect pointer dangles once the object is
  // destroyed.
  Weak<GameObject> ref = effect->gameObject();
  // Disposed while the effect is still out, which leaves it neither a custom nor a default spawner
  // when its time is up.
  spawner->Dispose();
  Log::Capture capture;
  Seconds(kDuration + 0.05f);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(capture.Contains("no spawner"));
}

}  // namespace
}  // namespace PoolTest
