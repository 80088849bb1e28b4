/*
 * Checks the tween shortcuts for transforms: moves, scales, rotations, punches, shakes, jumps and
 * paths, and what happens when their target is killed, destroyed or null. The tests start tweens
 * on a child transform, advance time in chosen steps and compare the transform with values worked
 * out by hand. Linear ease is set where an exact value half way is checked; elsewhere the end
 * point is what gets compared.
 */
#include "engine/tween/transform_tweens.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "tween_fixture.h"

namespace Engine {
namespace {

class TransformTweensTest : public TweenTest {
 protected:
  void SetUp() override {
    TweenTest::SetUp();
    parent = GameObject::Create("Parent")->transform();
    // The offset keeps world and local positions apart: world x is local x plus 10, so a tween
    // working in the wrong space misses its target.
    parent->SetPosition({10, 0, 0});
    t = GameObject::Create("Sticker", parent)->transform();
  }

  Transform* parent = nullptr;
  Transform* t = nullptr;
};

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(TransformTweensTest, MovesInWorldAndLocalSpace) {
  DOMove(t, {12, 4, 0}, 1).SetEase(Ease::Linear);
  Frame(0.5f);
  ExpectNear(t->position(), {11, 2, 0});
  Frame(0.5f);
  ExpectNear(t->localPosition(), {2, 4, 0});

  DOLocalMove(t, {0, 0, 0}, 1).SetEase(Ease::Linear);
  Frame(1);
  ExpectNear(t->position(), {10, 0, 0});
}

TEST_F(TransformTweensTest, SingleAxisMovesLeaveTheOtherAxesAlone) {
  t->SetLocalPosition({1, 2, 3});
  // Local (1, 2, 3) is world x 11. Half way to world 20 is 15.5, which is 5.5 in local x, while y
  // goes from 2 to 4 and z stays.
  DOMoveX(t, 20, 1).SetEase(Ease::Linear);
  DOLocalMoveY(t, 6, 1).SetEase(Ease::Linear);
  Frame(0.5f);
  ExpectNear(t->localPosition(), {5.5f, 4, 3});
  Frame(0.5f);
  ExpectNear(t->position(), {20, 6, 3});

  DOLocalMoveX(t, 0, 1);
  DOMoveY(t, 0, 1);
  Frame(1);
  ExpectNear(t->localPosition(), {0, 0, 3});
}

TEST_F(TransformTweensTest, ScaleAndRotate) {
  DOScale(t, 3.0f, 1).SetEase(Ease::Linear);
  DOLocalRotate(t, {0, 0, 90}, 1).SetEase(Ease::Linear);
  Frame(0.5f);
  ExpectNear(t->localScale(), {2, 2, 2});
  EXPECT_NEAR(t->localEulerAngles().z, 45, 1e-3f);
  Frame(0.5f);
  EXPECT_NEAR(t->localEulerAngles().z, 90, 1e-3f);

  DOScale(t, Vector3{1, 2, 1}, 0.5f);
  // With the parent turned by 30 degrees, reaching world rotation zero needs a local rotation of
  // -30, so a tween that confused the two would show.
  parent->SetRotation(Quaternion::Euler(0, 0, 30));
  DORotate(t, {0, 0, 0}, 0.5f);
  Frame(0.5f);
  ExpectNear(t->localScale(), {1, 2, 1});
  EXPECT_LT(Quaternion::Angle(t->rotation(), Quaternion::identity()), 1e-2f);

  DORotateQuaternion(t, Quaternion::Euler(0, 0, 60), 0.5f);
  Frame(0.5f);
  EXPECT_LT(Quaternion::Angle(t->rotation(), Quaternion::Euler(0, 0, 60)), 1e-2f);
  DOLocalRotateQuaternion(t, Quaternion::identity(), 0.5f);
  Frame(0.5f);
  EXPECT_EQ(t->localRotation(), Quaternion::identity());
}

TEST_F(TransformTweensTest, PunchesAndShakesReturnToTheStart) {
  // The position and rotation start away from zero, so that returning to the start differs from a
  // reset to the origin.
  t->SetLocalPosition({1, 2, 0});
  t->SetLocalScale({1, 1, 1});
  t->SetLocalRotation(Quaternion::Euler(0, 0, 10));
  const Quaternion rotation = t->localRotation();
  DOPunchPosition(t, {0.3f, 0, 0}, 0.4f);
  DOPunchScale(t, {0.2f, 0.2f, 0}, 0.4f);
  DOPunchRotation(t, {0, 0, 15}, 0.4f);
  Frame(0.05f);
  EXPECT_NE(t->localPosition(), (Vector3{1, 2, 0}));
  // 0.05 + 40 * 0.01 = 0.45 s, past the 0.4 s duration. The comparison is exact, so no drift may
  // remain.
  Frames(40, 0.01f);
  EXPECT_EQ(t->localPosition(), (Vector3{1, 2, 0}));
  EXPECT_EQ(t->localScale(), (Vector3{1, 1, 1}));
  EXPECT_EQ(t->localRotation(), rotation);

  DOShakePosition(t, 0.3f, {0.5f, 0.5f, 0});
  DOShakeScale(t, 0.3f, {0.1f, 0.1f, 0});
  DOShakeRotation(t, 0.3f, {0, 0, 10});
  Frames(5, 0.01f);
  EXPECT_NE(t->localPosition(), (Vector3{1, 2, 0}));
  Frames(40, 0.01f);
  EXPECT_EQ(t->localPosition(), (Vector3{1, 2, 0}));
  EXPECT_EQ(t->localScale(), (Vector3{1, 1, 1}));
  EXPECT_EQ(t->localRotation(), rotation);
}

TEST_F(TransformTweensTest, JumpsAndPaths) {
  DOJump(t, {14, 0, 0}, 2, 1, 1).SetEase(Ease::Linear);
  Frame(0.5f);
  // The top of a single jump: half way along x, from 10 to 14, and 2 units up.
  ExpectNear(t->position(), {12, 2, 0});
  Frame(0.5f);
  ExpectNear(t->position(), {14, 0, 0});

  DOLocalJump(t, {0, 0, 0}, 1, 3, 1);
  Frame(1);
  ExpectNear(t->localPosition(), {0, 0, 0});

  DOPath(t, {{10, 4, 0}, {13, 4, 0}}, 1).SetEase(Ease::Linear);
  Frame(0.5f);
  // Progress goes by distance, not by waypoint: the path is 4 + 3 = 7 units long, so half the time
  // covers 3.5, still on the first leg.
  ExpectNear(t->position(), {10, 3.5f, 0});
  Frame(0.5f);
  DOLocalPath(t, {{0, 1, 0}}, 1, PathType::CatmullRom);
  Frame(1);
  ExpectNear(t->localPosition(), {0, 1, 0});
}

TEST_F(TransformTweensTest, ShortcutsTargetTheTransform) {
  DOMove(t, {0, 0, 0}, 1);
  DOScale(t, 2.0f, 1);
  DOMove(parent, {0, 0, 0}, 1);
  EXPECT_TRUE(TweenManager::Instance().IsTweening(t));
  EXPECT_EQ(TweenManager::Instance().KillTarget(t), 2);
  EXPECT_FALSE(TweenManager::Instance().IsTweening(t));
  EXPECT_TRUE(TweenManager::Instance().IsTweening(parent));
}

TEST_F(TransformTweensTest, DestroyingTheObjectKillsItsTweensSilently) {
  int callbacks = 0;
  TweenHandle move = DOMove(t, {0, 5, 0}, 1).OnComplete([&] { ++callbacks; }).OnKill([&] { ++callbacks; });
  // Its delay keeps this tween waiting at 0.25 s, so destruction is also checked for one that has
  // not begun.
  TweenHandle scale = DOScale(t, 2.0f, 1).SetDelay(0.5f);
  TweenSequence flight = Tweens::Sequence().Append(DOLocalMove(t, {0, 0, 0}, 1)).AppendCallback([&] { ++callbacks; });
  Frame(0.25f);
  Destroy(t->gameObject());
  World::Get().FlushDestroyed();
  Frame(0.5f);  // must not touch the freed transform
  Frame(2);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(scale.IsActive());
  EXPECT_EQ(callbacks, 1) << "only the sequence's own callback, which is not linked";
  EXPECT_FALSE(flight.IsActive());
}

TEST_F(TransformTweensTest, NullTransformGivesANullHandle) {
  EXPECT_FALSE(DOMove(nullptr, {1, 1, 0}, 1).IsActive());
  EXPECT_FALSE(DOPunchScale(nullptr, {1, 1, 0}, 1).IsActive());
  // No tween was registered either, so nothing is left for the manager to update.
  EXPECT_EQ(TweenManager::Instance().PlayingCount(), 0);
}

}  // namespace
}  // namespace Engine
