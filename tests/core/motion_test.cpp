// The window slows down when this says nothing moves: each source of motion must keep it
// awake, and a screen that only waits for the player must let it rest.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/sequence.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/engine_reset.h"
#include "engine/frame_modules.h"
#include "engine/input/input.h"
#include "engine/input/keyboard.h"
#include "engine/motion.h"
#include "engine/tween/tweens.h"

using namespace Engine;

namespace {

class MotionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::ResetAll();
    owner = GameObject::Create("Owner");
  }
  void TearDown() override { Engine::ResetAll(); }
  // Frames are 1/60 second long, so 60 steps make one second.
  void Step(int n = 1) {
    EnsureFrameModules();
    for (int i = 0; i < n; ++i) World::Get().Step(1.0f / 60);
  }
  GameObject* owner = nullptr;
};

TEST_F(MotionTest, AStillWorldRestsAndATweenWakesItUntilItEnds) {
  Step();
  EXPECT_FALSE(Motion::Any());
  float value = 0;
  // Runs from 0 to 1 in 0.1 seconds, which is six frames: still going after 4 steps, over after
  // 14.
  Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, 1, 0.1f);
  EXPECT_TRUE(Motion::Any()) << "a tween waiting to start";
  Step(4);
  EXPECT_TRUE(Motion::Any());
  Step(10);
  EXPECT_FALSE(Motion::Any());
}

TEST_F(MotionTest, RoutinesMoveWhileTheyWaitOnTimeNotOnTheirCondition) {
  bool go = false;
  // The flag comes in as a parameter, not a capture: the coroutine outlives the temporary lambda
  // and its captures, while its parameters are kept in the coroutine frame.
  StartSequence(owner, [](bool& go) -> Routine { co_await WaitUntil([&go] { return go; }); }(go));
  Step();
  EXPECT_FALSE(Motion::Any()) << "waiting for the player is not motion";
  go = true;
  // Lets the first routine finish, so it plays no part in the checks that follow.
  Step();
  SequenceHandle timed = StartSequence(owner, []() -> Routine { co_await WaitSeconds(0.5); }());
  EXPECT_TRUE(timed.IsRunning());
  EXPECT_TRUE(Motion::Any());
  Time::SetTimeScale(0);
  EXPECT_FALSE(Motion::Any()) << "game seconds do not pass while the game is held";
  // The timed routine is still frozen, so this one alone accounts for the motion.
  StartSequence(owner, []() -> Routine { co_await WaitRealSeconds(0.5); }());
  EXPECT_TRUE(Motion::Any()) << "real seconds still do";
  Time::SetTimeScale(1);
}

TEST_F(MotionTest, InputAndKeepWakeItForTheNextFrame) {
  Step();
  // Fed between frames: the press counts as motion before any step has handled it, and the held
  // finger keeps counting after.
  Input::FeedPointerDown(0, {5, 5});
  EXPECT_TRUE(Motion::Any()) << "a press waiting for its frame";
  Step();
  EXPECT_TRUE(Motion::Any()) << "a finger held down";
  Input::FeedPointerUp(0, {5, 5});
  Step(2);
  EXPECT_FALSE(Motion::Any());
  Keyboard::FeedDown({Key::Left});
  EXPECT_TRUE(Motion::Any()) << "a key";
  Keyboard::FeedUp(Key::Left);
  Step(2);
  EXPECT_FALSE(Motion::Any());
  // Nothing else moves at this point, so the result comes from Keep alone. One step may still
  // report motion, and two must not.
  Motion::Keep();
  EXPECT_TRUE(Motion::Any());
  Step();
  Step();
  EXPECT_FALSE(Motion::Any()) << "kept for the frame after, not for ever";
}

}  // namespace
