#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/engine_reset.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace UITest {

using namespace Engine;

inline void ExpectRect(const Rect& actual, const Rect& expected, float eps = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
  EXPECT_NEAR(actual.width, expected.width, eps);
  EXPECT_NEAR(actual.height, expected.height, eps);
}

// A 400x800 screen with a clean engine: world, input, event system and the rest.
class Fixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::ResetAll();
    Screen::SetSize(400, 800);
  }
  void TearDown() override { Engine::ResetAll(); }

  static void Step(float dt = 1.0f / 60) { World::Get().Step(dt); }

  static Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0, Transform* parent = nullptr) {
    auto* go = GameObject::CreateWith<RectTransform>(name, parent);
    auto* canvas = go->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    return canvas;
  }

  // A rectangle with both anchors at `anchor` (so anchoredPosition is from that point).
  static RectTransform* MakeRect(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position,
                                 Vector2 size, Vector2 pivot = {0.5f, 0.5f}) {
    // The cast relies on CreateWith<RectTransform> having made the object's transform a
    // RectTransform.
    auto* rt = static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>(name, parent)->transform());
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot(pivot);
    rt->SetAnchoredPosition(position);
    rt->SetSizeDelta(size);
    return rt;
  }

  // A flat-colour image centred on `screenCentre` (screen pixels, origin top-left) of a
  // canvas at scale 1.
  static Image* MakeImageAt(const std::string& name, Transform* parent, Vector2 screenCentre, Vector2 size) {
    // Anchoring at the parent's top-left with y pointing up means the screen y is negated: {200,
    // 400} becomes {200, -400}. Under a parent smaller than the screen the centre counts from that
    // parent's corner, so {30, 30} is the middle of a 60x60 box.
    RectTransform* rt = MakeRect(name, parent, {0, 1}, {screenCentre.x, -screenCentre.y}, size);
    return rt->gameObject()->AddComponent<Image>();
  }

  static Rect ScreenRect(const RectTransform* rt) {
    // Brings the layout up to date first, so a test may move something and measure it without
    // running a frame.
    Canvas::ForceUpdateCanvases();
    return RectTransformUtility::GetScreenRect(rt);
  }
  static Rect ScreenRect(const Component* c) { return ScreenRect(static_cast<const RectTransform*>(c->transform())); }

  static void Tap(Vector2 at, int id = 0) {
    // Press and release are both fed before the first frame, whereas Drag runs frames between
    // them.
    Input::FeedPointerDown(id, at);
    Input::FeedPointerUp(id, at);
    Step();
    Step();
  }
  // Presses at `from`, moves in `steps` frames to `to`, and lets go there.
  static void Drag(Vector2 from, Vector2 to, int steps = 5, int id = 0) {
    Input::FeedPointerDown(id, from);
    Step();
    // Counting from 1 to steps makes the last move land exactly on `to`: five steps give 0.2, 0.4,
    // 0.6, 0.8 and 1.
    for (int i = 1; i <= steps; ++i) {
      Input::FeedPointerMove(id, Vector2::Lerp(from, to, static_cast<float>(i) / steps));
      Step();
    }
    Input::FeedPointerUp(id, to);
    Step();
  }
};

}  // namespace UITest
