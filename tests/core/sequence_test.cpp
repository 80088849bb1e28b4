/*
 * Runs coroutines on the World's sequencer and checks on which frame each kind of wait resumes. A
 * routine runs at once up to its first wait when it is started, and then goes on inside World
 * steps of 1/60 second. The routines leave marks through pointers to the test's locals, so the
 * tests can compare progress after an exact number of frames. Their owner object bounds their
 * life: destroying or deactivating it ends them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/sequence.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/engine_reset.h"

using namespace Engine;

namespace {

class SequenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::ResetAll();
    owner = GameObject::Create("owner");
  }
  void TearDown() override { Engine::ResetAll(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) World::Get().Step(1.0f / 60);
  }
  GameObject* owner = nullptr;
};

Routine WaitGame(double s, int* marks) {
  ++*marks;
  co_await WaitSeconds(s);
  ++*marks;
}

Routine WaitReal(double s, int* marks) {
  ++*marks;
  co_await WaitRealSeconds(s);
  ++*marks;
}

TEST_F(SequenceTest, StartsImmediatelyAndResumesOnFirstFrameAfterTheWait) {
  int marks = 0;
  StartSequence(owner, WaitGame(0.5, &marks));
  EXPECT_EQ(marks, 1);
  // Half a second is 30 frames: the wait still holds after 29, and the 30th resumes it.
  Frames(29);
  EXPECT_EQ(marks, 1);
  Frames(1);
  EXPECT_EQ(marks, 2);
}

TEST_F(SequenceTest, GameTimeWaitsFreezeAtTimeScaleZeroRealTimeWaitsDoNot) {
  int game = 0, real = 0;
  StartSequence(owner, WaitGame(0.25, &game));
  StartSequence(owner, WaitReal(0.25, &real));
  Time::SetTimeScale(0);
  // One real second passes, well over the 0.25 wait, while game time stands still. At scale 1 the
  // game wait then needs its full 15 frames.
  Frames(60);
  EXPECT_EQ(game, 1);
  EXPECT_EQ(real, 2);
  Time::SetTimeScale(1);
  Frames(15);
  EXPECT_EQ(game, 2);
}

Routine FrameCounter(std::vector<int64_t>* frames) {
  for (int i = 0; i < 3; ++i) {
    frames->push_back(Time::frameCount());
    co_await NextFrame{};
  }
}

TEST_F(SequenceTest, NextFrameWaitsExactlyOneFrame) {
  std::vector<int64_t> frames;
  Frames(2);
  StartSequence(owner, FrameCounter(&frames));
  Frames(3);
  // The first entry is made at the start, when two frames have passed. The next two steps add 3
  // and 4, and the third only ends the loop.
  EXPECT_EQ(frames, (std::vector<int64_t>{2, 3, 4}));
}

Routine Child(std::vector<int>* log) {
  log->push_back(2);
  co_await WaitSeconds(0.1);
  log->push_back(3);
}

Routine Parent(std::vector<int>* log, bool* flag) {
  log->push_back(1);
  // Runs the child to its end before going on. The child starts at once, so 2 is logged before
  // StartSequence returns.
  co_await Child(log);
  log->push_back(4);
  co_await WaitUntil([flag] { return *flag; });
  log->push_back(5);
  co_await EndOfFrame{};
  log->push_back(6);
}

TEST_F(SequenceTest, NestedRoutinesPredicatesAndEndOfFrame) {
  std::vector<int> log;
  bool flag = false;
  auto h = StartSequence(owner, Parent(&log, &flag));
  EXPECT_EQ(log, (std::vector<int>{1, 2}));
  // Six frames cover the child's 0.1 seconds, and the parent goes on in the same frame, so 3 and 4
  // appear together.
  Frames(6);
  EXPECT_EQ(log, (std::vector<int>{1, 2, 3, 4}));
  flag = true;
  // One frame is enough for both waits: the predicate passes during it, and the end-of-frame wait
  // resumes before the step returns.
  Frames(1);
  EXPECT_EQ(log, (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_FALSE(h.IsRunning());
}

Routine Forever(int* ticks) {
  for (;;) {
    ++*ticks;
    co_await NextFrame{};
  }
}

TEST_F(SequenceTest, OwnerDestructionOrDeactivationCancels) {
  int a = 0, b = 0;
  auto* other = GameObject::Create("other");
  StartSequence(owner, Forever(&a));
  auto hb = StartSequence(other, Forever(&b));
  Frames(2);
  Destroy(owner);
  other->SetActive(false);
  EXPECT_FALSE(hb.IsRunning());
  Frames(3);
  // One tick at the start and one in each of two frames; the three frames after cancellation add
  // none.
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 3);
  EXPECT_EQ(World::Get().sequencer().runningCount(), 0u);
}

Routine StopsItself(SequenceHandle* self, int* after) {
  // This wait lets StartSequence return and the test store the handle before self is used.
  co_await NextFrame{};
  self->Stop();
  ++*after;  // runs on to the next wait, then ends
  co_await NextFrame{};
  ++*after;
}

TEST_F(SequenceTest, StopFromInsideEndsAtTheNextWait) {
  int after = 0;
  SequenceHandle h;
  h = StartSequence(owner, StopsItself(&h, &after));
  Frames(3);
  EXPECT_EQ(after, 1);
  EXPECT_FALSE(h.IsRunning());
}

}  // namespace
