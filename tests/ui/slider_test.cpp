#include <vector>

#include "engine/ui/slider.h"
#include "ui_fixture.h"

namespace UITest {
namespace {

// A 200-wide slider across the middle of the screen (x 100..300 at y 400), built like a
// default one: a fill area with its fill, and a slide area with a 20-wide handle.
class SliderTest : public Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    Canvas* canvas = MakeCanvas();
    Image* track = MakeImageAt("slider", canvas->transform(), {200, 400}, {200, 20});
    slider = track->gameObject()->AddComponent<Slider>();
    RectTransform* fillArea = Stretch("Fill Area", track->transform());
    fill = Stretch("Fill", fillArea);
    RectTransform* slideArea = Stretch("Handle Slide Area", track->transform());
    handle = MakeRect("Handle", slideArea, {0, 0}, {0, 0}, {20, 0});
    handle->gameObject()->AddComponent<Image>();
    slider->SetFillRect(fill);
    slider->SetHandleRect(handle);
    slider->onValueChanged.Subscribe(slider, [this](float v) { changes.push_back(v); });
  }
  RectTransform* Stretch(const std::string& name, Transform* parent) {
    RectTransform* rt = MakeRect(name, parent, {0, 0}, {0, 0}, {0, 0});
    rt->SetAnchors({0, 0}, {1, 1});
    return rt;
  }
  float HandleX() { return ScreenRect(handle).center().x; }

  Slider* slider = nullptr;
  RectTransform* fill = nullptr;
  RectTransform* handle = nullptr;
  std::vector<float> changes;
};

TEST_F(SliderTest, PressingAndDraggingSetTheValueAlongTheTrack) {
  Input::FeedPointerDown(0, {150, 400});
  Step();
  EXPECT_NEAR(slider->value(), 0.25f, 1e-4);
  EXPECT_NEAR(HandleX(), 150, 1e-3);
  EXPECT_NEAR(fill->anchorMax().x, 0.25f, 1e-4);
  ExpectRect(ScreenRect(fill), {100, 390, 50, 20});

  // Follows the finger at once, with no drag threshold, and stops at the end.
  Input::FeedPointerMove(0, {153, 400});
  Step();
  EXPECT_NEAR(slider->value(), 0.265f, 1e-4);
  Input::FeedPointerMove(0, {390, 380});
  Step();
  EXPECT_EQ(slider->value(), 1);
  Input::FeedPointerUp(0, {390, 380});
  Step();
  EXPECT_EQ(changes.size(), 3u);
  EXPECT_EQ(changes.back(), 1);
}

TEST_F(SliderTest, GrabbingTheHandleKeepsItUnderTheFinger) {
  slider->SetValue(0.5f);
  EXPECT_NEAR(HandleX(), 200, 1e-3);
  Input::FeedPointerDown(0, {205, 400});
  Step();
  EXPECT_EQ(slider->value(), 0.5f) << "pressing the handle does not make it jump";
  Input::FeedPointerMove(0, {255, 400});
  Step();
  EXPECT_NEAR(slider->value(), 0.75f, 1e-4);
}

TEST_F(SliderTest, WholeNumbersReversedDirectionAndLimits) {
  slider->SetMaxValue(10);
  slider->SetWholeNumbers(true);
  slider->SetDirection(Slider::Direction::RightToLeft);
  Input::FeedPointerDown(0, {166, 400});  // a third of the way from the right end is 6.7
  Step();
  EXPECT_EQ(slider->value(), 7);
  EXPECT_NEAR(HandleX(), 300 - 140, 1e-3);
  EXPECT_NEAR(fill->anchorMin().x, 0.3f, 1e-4) << "fills from the right";

  changes.clear();
  slider->SetValue(42);
  EXPECT_EQ(slider->value(), 10);
  slider->SetValueWithoutNotify(3);
  EXPECT_EQ(changes, (std::vector<float>{10}));
  slider->SetInteractable(false);
  Input::FeedPointerUp(0, {166, 400});
  Step();
  Tap({290, 400});
  EXPECT_EQ(slider->value(), 3);
}

}  // namespace
}  // namespace UITest
