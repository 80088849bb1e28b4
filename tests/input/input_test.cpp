/*
 * Feeds raw pointer and wheel events into the static Input state and checks what a frame then
 * reports. Events wait in a queue until World steps, and each step publishes one consistent
 * picture of touches, mouse button, pinch and wheel. A press and its release are spread over
 * separate frames, so a quick tap is not lost. Each test therefore feeds first, steps, and only
 * then reads.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/world.h"
#include "engine/engine_reset.h"
#include "engine/input/input.h"

using namespace Engine;

namespace {

class InputTest : public ::testing::Test {
 protected:
  // Input's state and settings are static, and tests change some of them without putting them
  // back, so everything is reset on both sides of a test.
  void SetUp() override { Engine::ResetAll(); }
  void TearDown() override { Engine::ResetAll(); }
  void Step() { World::Get().Step(1.0f / 60); }
};

TEST_F(InputTest, TapBetweenTwoFramesIsAPressThenARelease) {
  Input::FeedPointerDown(0, {10, 20});
  Input::FeedPointerUp(0, {10, 20});
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  // The release fed before the first step comes out only now. The touch is still counted in its
  // last frame, though the button is no longer held, and is gone one frame later.
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  Step();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, TwoTapsOfOneFingerInOneFrameAreBothSeen) {
  for (int i = 0; i < 2; ++i) {
    Input::FeedPointerDown(3, {5, 5});
    Input::FeedPointerUp(3, {5, 5});
  }
  std::vector<TouchPhase> phases;
  // Four frames carry the two taps. The fifth has no touch and adds no phase, which shows that
  // nothing is left in the queue.
  for (int frame = 0; frame < 5; ++frame) {
    Step();
    if (Input::touchCount() > 0) phases.push_back(Input::GetTouch(0).phase);
  }
  EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended, TouchPhase::Began,
                                             TouchPhase::Ended}));
}

TEST_F(InputTest, MovesWithinAFrameAddUpAndAPressKeepsItsPosition) {
  Input::FeedPointerDown(0, {100, 100});
  Input::FeedPointerMove(0, {110, 100});  // arrives with the press: waits a frame
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).position, (Vector2{100, 100}));
  Input::FeedPointerMove(0, {120, 90});
  Step();
  Touch t = Input::GetTouch(0);
  EXPECT_EQ(t.phase, TouchPhase::Moved);
  EXPECT_EQ(t.position, (Vector2{120, 90}));
  // The difference is taken from the published press at (100, 100), so it covers the move held
  // back from the first frame as well: 120 - 100 = 20 and 90 - 100 = -10.
  EXPECT_EQ(t.deltaPosition, (Vector2{20, -10}));
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{}));
  EXPECT_EQ(Input::mousePosition(), (Vector2{120, 90}));
}

TEST_F(InputTest, TwoFingersPinchByTheirChangeInDistance) {
  Input::FeedPointerDown(1, {100, 100});
  Input::FeedPointerDown(2, {200, 100});
  Step();
  EXPECT_FLOAT_EQ(Input::pinchDelta(), 1) << "a finger that just landed has no previous distance";
  Input::FeedPointerMove(1, {50, 100});
  Input::FeedPointerMove(2, {250, 100});
  Step();
  // The pinch is a ratio of distances: the fingers went from 100 to 200 apart, which gives 2. The
  // center is midway between them, (50 + 250) / 2 = 150.
  EXPECT_FLOAT_EQ(Input::pinchDelta(), 2);
  EXPECT_EQ(Input::pinchCenter(), (Vector2{150, 100}));
  Step();
  // The ratio compares one frame with the one before, so resting fingers give 1, which means no
  // zoom.
  EXPECT_FLOAT_EQ(Input::pinchDelta(), 1);
  EXPECT_TRUE(Input::GetMouseButton(0));
}

TEST_F(InputTest, WheelNotchesPinchByTheConfiguredFactor) {
  Input::wheelZoomFactor = 1.25f;
  Input::FeedWheel(2, {30, 40});
  // Notches within a frame are summed, 2 - 1 = 1, so the factor applies once. The center is where
  // the last wheel event happened.
  Input::FeedWheel(-1, {31, 41});
  Step();
  EXPECT_NEAR(Input::pinchDelta(), 1.25f, 1e-5);
  EXPECT_EQ(Input::pinchCenter(), (Vector2{31, 41}));
  EXPECT_FLOAT_EQ(Input::wheelDelta(), 1);
  Step();
  EXPECT_FLOAT_EQ(Input::pinchDelta(), 1);
  EXPECT_FLOAT_EQ(Input::wheelDelta(), 0);
}

TEST_F(InputTest, WithoutMultiTouchASecondFingerIsIgnoredUntilItLifts) {
  Input::multiTouchEnabled = false;
  Input::FeedPointerDown(1, {10, 10});
  Input::FeedPointerDown(2, {50, 50});
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
  // The ignored finger's move and release must be swallowed too. Otherwise they could move the
  // mouse, end the first finger's touch or pass for hovering.
  Input::FeedPointerMove(2, {60, 60});
  Input::FeedPointerUp(2, {60, 60});
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::mousePosition(), (Vector2{10, 10}));
  EXPECT_FALSE(Input::mouseHovering());
}

TEST_F(InputTest, CancelEndsThePressWherePointerWas) {
  Input::FeedPointerDown(0, {10, 10});
  Step();
  // A cancel brings no position, so the last known one is reported. It still counts as the mouse
  // button going up, so whatever waits for a release gets one.
  Input::FeedPointerCancel(0);
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_EQ(Input::GetTouch(0).position, (Vector2{10, 10}));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, HoverMovesTheMouseWithoutATouch) {
  // No finger is down, so the move counts as hovering and creates no touch.
  Input::FeedPointerMove(0, {7, 8});
  Step();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_TRUE(Input::mouseHovering());
  EXPECT_EQ(Input::mousePosition(), (Vector2{7, 8}));
}

TEST_F(InputTest, KeepsLatchingAcrossWorldResetsWithoutTakingOtherHooksDown) {
  // A new world hands out hook ids from the start again; input's hook from the old world
  // must not unhook whoever got the same id in the new one.
  World::Reset();
  int calls = 0;
  FrameHook other = World::Get().Hook(FramePhase::Input, [&] { ++calls; });
  // Input lets go of its old hook only here, after the other hook was registered in the new world.
  // The count of 1 shows that hook survived, and the touch shows input hooked itself in again.
  Input::Reset();
  Input::FeedPointerDown(0, {1, 1});
  Step();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Input::touchCount(), 1);
}

}  // namespace
