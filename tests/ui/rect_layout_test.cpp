/*
 * Verifies the RectLayout helpers by the screen rectangle they produce rather than by their stored
 * fields. A table of cases builds one child each under a 400x800 canvas, and a second test resizes
 * a parent and stretches an already placed rectangle again. Offsets count y upwards while the
 * expected rectangles count it downwards from the top, so vertical signs flip between the two.
 */
#include <functional>

#include "engine/ui/rect_layout.h"
#include "ui_fixture.h"

namespace UITest {
namespace {

class RectLayoutTest : public Fixture {};

struct LayoutCase {
  const char* label;
  std::function<RectTransform*(Transform* parent)> make;
  Rect screen;  // expected, in a 400x800 screen (origin top-left)
};

TEST_F(RectLayoutTest, ChildrenArePlacedByTheirAnchorsAndOffsets) {
  const LayoutCase cases[] = {
      {"defaults: centred, 100 x 100", [](Transform* p) { return RectLayout::Child("r", p); }, {150, 350, 100, 100}},
      {"between two anchors: a top bar",
       [](Transform* p) {
         // The anchors span the parent's width, so a size of -40 leaves 400 - 40 = 360, while the
         // height 60 is taken as it is. The centre lies 30 below the top edge, which puts the bar
         // at y 0.
         return RectLayout::Child("r", p, {0, 1}, {1, 1}, {0, -30}, {-40, 60});
       },
       {20, 0, 360, 60}},
      {"anchored to the bottom-left corner",
       [](Transform* p) {
         // The position places the centre: x 60 - 50 = 10, and y 800 - 40 - 25 = 735.
         return RectLayout::Anchored("r", p, {0, 0}, {60, 40}, {100, 50});
       },
       {10, 735, 100, 50}},
      {"anchored to the top-right corner, half outside",
       [](Transform* p) {
         return RectLayout::Anchored("r", p, {1, 1}, {-12, -12}, {64, 64});
       },
       {356, -20, 64, 64}},
      {"stretched over the parent", [](Transform* p) { return RectLayout::Stretched("r", p); }, {0, 0, 400, 800}},
      {"stretched and inset",
       [](Transform* p) {
         return RectLayout::Stretched("r", p, {18, 18}, {-18, -18});
       },
       {18, 18, 364, 764}},
      {"stretched beyond the parent and dropped, as a shadow",
       [](Transform* p) {
         // The bottom goes 26 below the parent and the top 14 above it: y -14, height 800 + 26 +
         // 14 = 840.
         return RectLayout::Stretched("r", p, {-20, -26}, {20, 14});
       },
       {-20, -14, 440, 840}},
  };
  Canvas* canvas = MakeCanvas();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    RectTransform* rt = c.make(canvas->transform());
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->gameObject()->name(), "r");
    EXPECT_EQ(rt->parent(), canvas->transform());
    EXPECT_EQ(rt->pivot(), (Vector2{0.5f, 0.5f}));
    ExpectRect(ScreenRect(rt), c.screen);
  }
}

TEST_F(RectLayoutTest, AStretchedRectangleFollowsItsParentAndForgetsWhereItWas) {
  Canvas* canvas = MakeCanvas();
  RectTransform* panel = RectLayout::Anchored("panel", canvas->transform(), {0.5f, 0.5f}, {0, 0}, {200, 100});
  RectTransform* inset = RectLayout::Stretched("inset", panel, {10, 5}, {-10, -5});
  ExpectRect(ScreenRect(inset), {110, 355, 180, 90});

  panel->SetSizeDelta({300, 200});
  ExpectRect(ScreenRect(inset), {60, 305, 280, 190});

  // Stretching a rectangle that was placed and sized before leaves nothing of that behind.
  RectTransform* moved = RectLayout::Anchored("moved", panel, {1, 1}, {-12, -12}, {64, 64});
  RectLayout::Stretch(moved, {4, 6}, {-8, -2});
  EXPECT_EQ(moved->anchorMin(), (Vector2{0, 0}));
  EXPECT_EQ(moved->anchorMax(), (Vector2{1, 1}));
  EXPECT_EQ(moved->offsetMin(), (Vector2{4, 6}));
  EXPECT_EQ(moved->offsetMax(), (Vector2{-8, -2}));
  // The panel now covers x 50 to 350 and y 300 to 500. The left edge is 50 + 4 and the top 300 +
  // 2, and the size is 300 - 12 by 200 - 8.
  ExpectRect(ScreenRect(moved), {54, 302, 288, 192});
}

}  // namespace
}  // namespace UITest
