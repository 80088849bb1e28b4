/*
 * Checks two small UI components on a canvas in a 400 by 800 screen. One test feeds a tap through
 * the input system and counts button clicks; the other runs a frame and reads the order of the
 * canvas's children.
 */
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "playscreen/pool/touchable.h"
#include "playscreen/pool/ui_order.h"
#include "pool_fixture.h"

namespace PoolTest {
namespace {

using Tamber::Touchable;
using Tamber::UIOrder;

class UiPartsTest : public Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    Screen::SetSize(400, 800);
    canvas = GameObject::CreateWith<RectTransform>("Canvas")->AddComponent<Canvas>();
  }
  GameObject* Child(const std::string& name) {
    return GameObject::CreateWith<RectTransform>(name, canvas->transform());
  }
  Canvas* canvas = nullptr;
};

TEST_F(UiPartsTest, ATouchableAreaCatchesTapsButDrawsNothing) {
  GameObject* area = Child("HitArea");
  // The cast holds because Child creates its objects with a RectTransform. The tap below, at (200,
  // 400), is the middle of the screen.
  static_cast<RectTransform*>(area->transform())->SetSizeDelta({200, 200});
  auto* touchable = area->AddComponent<Touchable>();
  auto* button = area->AddComponent<Button>();
  int clicks = 0;
  auto sub = button->onClick.Subscribe([&] { ++clicks; });

  Input::FeedPointerDown(0, {200, 400});
  Input::FeedPointerUp(0, {200, 400});
  Step();
  Step();
  EXPECT_EQ(clicks, 1);

  UIMesh mesh;
  // The mesh starts with a quad in it, so ending up empty proves that PopulateMesh clears it and
  // does not merely add nothing.
  mesh.AddQuad({0, 0, 1, 1}, {0, 0, 1, 1}, Color::white());
  touchable->PopulateMesh(mesh, 1);
  EXPECT_TRUE(mesh.empty());
}

TEST_F(UiPartsTest, UIOrderPutsItsElementAtItsPlaceWhenItFirstRuns) {
  Child("Back");
  Child("Middle");
  GameObject* front = Child("Front");
  // "Front" was created last, at index 2. Moving it to 0 pushes "Back" from 0 to 1.
  front->AddComponent<UIOrder>()->index = 0;
  Step();
  EXPECT_EQ(front->transform()->GetSiblingIndex(), 0);
  EXPECT_EQ(canvas->transform()->GetChild(1)->gameObject()->name(), "Back");
}

}  // namespace
}  // namespace PoolTest
