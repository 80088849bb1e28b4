/*
 * Drives a ScrollRect with simulated drags, presses and wheel turns, and follows the content's
 * position frame by frame. The content starts 600 tall in a 200-tall view, which leaves 400 to
 * scroll: y = 0 shows the top and y = 400 the bottom, while the normalized position runs the other
 * way, from 1 to 0. Tests that do not choose a movement type rely on the elastic default, and 60
 * calls to Step make one second.
 */
#include <cmath>
#include <vector>

#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/scroll_rect.h"
#include "ui_fixture.h"

namespace UITest {
namespace {

// A 200x200 viewport in the middle of the screen (y 300..500) over a taller list pinned to
// its top.
class ScrollRectTest : public Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    Canvas* canvas = MakeCanvas();
    Image* view = MakeImageAt("view", canvas->transform(), {200, 400}, {200, 200});
    view->gameObject()->AddComponent<RectMask2D>();
    scroll = view->gameObject()->AddComponent<ScrollRect>();
    content = MakeRect("content", view->transform(), {0.5f, 1}, {0, 0}, {200, 600}, {0.5f, 1});
    scroll->SetContent(content);
    scroll->horizontal = false;
    // The drag distances expected below depend on this threshold, so it is set here rather than
    // left to the default.
    EventSystem::Get().pixelDragThreshold = 10;
  }
  // Grows as the content moves up, that is, as the list is scrolled down.
  float y() const { return content->anchoredPosition().y; }
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
};

TEST_F(ScrollRectTest, DragMovesTheContentAndClampsItToTheEnds) {
  scroll->movementType = ScrollRect::MovementType::Clamped;
  // With inertia off the content stays where the drag left it, so the position can be compared
  // exactly.
  scroll->inertia = false;
  Drag({200, 480}, {200, 320}, 8);  // 20 pixels a frame, the first past the threshold
  // Of the 160 pixels dragged, the first frame's 20 go into crossing the threshold, which leaves
  // 140.
  EXPECT_NEAR(y(), 140, 1e-3);
  EXPECT_NEAR(content->anchoredPosition().x, 0, 1e-6) << "horizontal scrolling is off";
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - 140.0f / 400, 1e-4);

  // The drag runs far past the end, but the content stops at 600 - 200 = 400.
  Drag({200, 480}, {200, -1000}, 10);
  EXPECT_NEAR(y(), 400, 1e-3);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4);
  Drag({200, 320}, {200, 2000}, 10);
  EXPECT_NEAR(y(), 0, 1e-3);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4);
}

TEST_F(ScrollRectTest, ElasticContentStretchesPastTheEndAndSpringsBack) {
  scroll->inertia = false;
  // Of the 150 pixels dragged, the first 30 only start the drag.
  Drag({200, 320}, {200, 470}, 5);  // pull down past the top by 120
  float pulled = y();
  EXPECT_LT(pulled, -10);
  EXPECT_GT(pulled, -120) << "it lags behind the finger";
  float last = pulled;
  // Two seconds of frames. The small margins allow for rounding, while still requiring y to climb
  // from below zero without passing it.
  for (int i = 0; i < 120; ++i) {
    Step();
    EXPECT_GE(y(), last - 1e-4) << "springs back without turning round";
    EXPECT_LE(y(), 1e-3) << "and without overshooting";
    last = y();
  }
  EXPECT_NEAR(y(), 0, 0.01);
  EXPECT_EQ(scroll->velocity(), (Vector2{}));
}

TEST_F(ScrollRectTest, FlungContentCoastsAndSlowsByTheDecelerationRate) {
  // A very long list keeps the end out of reach: even at 30 pixels a frame, a second of coasting
  // covers only 1800 of the 19800 available.
  content->SetSizeDelta({200, 20000});
  Drag({200, 480}, {200, 330}, 5);  // 30 pixels a frame
  float v0 = scroll->velocity().y;
  ASSERT_GT(v0, 500);
  std::vector<float> positions{y()};
  for (int i = 0; i < 60; ++i) {
    Step();
    positions.push_back(y());
  }
  // Starts at 2 because each check compares a step with the one before it, which takes three
  // positions.
  for (size_t i = 2; i < positions.size(); ++i) {
    float step = positions[i] - positions[i - 1];
    EXPECT_GT(step, 0);
    EXPECT_LT(step, positions[i - 1] - positions[i - 2] + 1e-4);
  }
  // The rate is the share of the speed left after one second, which holds here because exactly 60
  // frames have run since v0 was read.
  EXPECT_NEAR(scroll->velocity().y / v0, scroll->decelerationRate, 0.01) << "after one second";

  // A press stops the coasting at once.
  Input::FeedPointerDown(0, {200, 400});
  // The press is only fed above; this frame handles it. The second Step then shows that the
  // content really stays still.
  Step();
  EXPECT_EQ(scroll->velocity(), (Vector2{}));
  float held = y();
  Step();
  EXPECT_EQ(y(), held);
}

TEST_F(ScrollRectTest, NormalizedPositionMovesTheContentAndReportsChanges) {
  std::vector<Vector2> seen;
  auto sub = scroll->onValueChanged.Subscribe([&](Vector2 v) { seen.push_back(v); });
  Canvas::ForceUpdateCanvases();
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4) << "starts at the top";
  scroll->SetVerticalNormalizedPosition(0.25f);
  // A quarter of the way up from the bottom means (1 - 0.25) * 400 = 300.
  EXPECT_NEAR(y(), 300, 1e-3);
  Step();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_NEAR(seen[0].y, 0.25f, 1e-4);
  Step();
  EXPECT_EQ(seen.size(), 1u) << "quiet while nothing moves";

  // A list shorter than its view springs back to rest at the top.
  content->SetSizeDelta({200, 100});
  for (int i = 0; i < 120; ++i) Step();
  EXPECT_NEAR(y(), 0, 0.01);
}

TEST_F(ScrollRectTest, WheelScrollsTheListUnderThePointer) {
  scroll->movementType = ScrollRect::MovementType::Clamped;
  Input::FeedWheel(-2, {200, 400});  // towards the user: further down the list
  Step();
  EXPECT_NEAR(y(), 2 * scroll->scrollSensitivity, 1e-3);
  // The view covers y 300 to 500, so this wheel turn at y = 100 misses it and the position must
  // not change.
  Input::FeedWheel(-2, {200, 100});
  Step();
  EXPECT_NEAR(y(), 2 * scroll->scrollSensitivity, 1e-3) << "not over the list";
}

}  // namespace
}  // namespace UITest
