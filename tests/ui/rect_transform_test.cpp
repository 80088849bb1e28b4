/*
 * Checks how anchors, pivot, offsets and scale turn into rectangles, and that the different ways
 * of setting them agree. Layout values use y pointing up from the parent's bottom-left, while
 * expected screen rectangles use y pointing down from the top-left of a 400x800 screen, so a top
 * edge at height h appears at 800 - h. Tests set values through one interface and read them back
 * through another, either as a screen rectangle or as a derived property.
 */
#include "ui_fixture.h"

namespace UITest {
namespace {

class RectTransformTest : public Fixture {};

// The table below fills these fields by position, so their order must match the order of the
// values in each row.
struct AnchorCase {
  const char* label;
  Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Rect screen;  // expected, in a 400x800 screen (origin top-left)
};

TEST_F(RectTransformTest, AnchorsPivotAndOffsetsPlaceRectanglesInTheParent) {
  // The size is the anchor span plus sizeDelta, and the pivot sits at its fraction of that span
  // plus anchoredPosition. For the top bar the width is 400 - 40 = 360 and the pivot is at (200,
  // 790), giving a left edge of 200 - 180 = 20 and a top of 800 - 790 = 10.
  const AnchorCase cases[] = {
      {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {150, 375, 100, 50}},
      {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 730, 100, 50}},
      {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {290, 20, 100, 50}},
      {"full stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20, 380, 760}},
      {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {-40, 100}, {20, 10, 360, 100}},
      {"pivot at top-left", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {100, 50}, {200, 400, 100, 50}},
      {"stretched column, offset", {0.25f, 0}, {0.75f, 1}, {0.5f, 0.5f}, {30, 0}, {0, 0}, {130, 0, 200, 800}},
  };
  Canvas* canvas = MakeCanvas();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    auto* rt = static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>(c.label, canvas->transform())->transform());
    rt->SetAnchors(c.anchorMin, c.anchorMax);
    rt->SetPivot(c.pivot);
    rt->SetAnchoredPosition(c.anchoredPosition);
    rt->SetSizeDelta(c.sizeDelta);
    ExpectRect(ScreenRect(rt), c.screen);
    EXPECT_NEAR(rt->rect().width, c.screen.width, 1e-3);
    // rect() is measured from the pivot, so its left edge is minus the pivot's share of the width:
    // -180 for a centred pivot and a width of 360.
    EXPECT_NEAR(rt->rect().x, -c.pivot.x * c.screen.width, 1e-3);
  }
}

TEST_F(RectTransformTest, NestedRectanglesFollowTheirParentsSizeAndScale) {
  Canvas* canvas = MakeCanvas();
  RectTransform* panel = MakeRect("panel", canvas->transform(), {0.5f, 0.5f}, {0, 0}, {200, 100});
  RectTransform* corner = MakeRect("corner", panel, {1, 0}, {-5, 5}, {20, 10}, {1, 0});
  RectTransform* fill = MakeRect("fill", panel, {0, 0}, {0, 0}, {0, 0});
  fill->SetAnchors({0, 0}, {1, 1});
  // The panel covers x 100 to 300 and y 350 to 450. The corner's own bottom-right sits 5 inside
  // the panel's, at (295, 445), so it starts at (275, 435).
  ExpectRect(ScreenRect(corner), {275, 435, 20, 10});
  ExpectRect(ScreenRect(fill), {100, 350, 200, 100});

  // Read straight away, without a layout pass: setters update the children at once.
  panel->SetSizeDelta({300, 200});
  ExpectRect(RectTransformUtility::GetScreenRect(corner), {325, 485, 20, 10});
  // Scaling happens around the panel's centre at (200, 400) and doubles the gap too: the corner
  // now ends 10 short of 500 and of 600.
  panel->SetLocalScale({2, 2, 1});
  ExpectRect(ScreenRect(fill), {-100, 200, 600, 400});
  ExpectRect(ScreenRect(corner), {450, 570, 40, 20});
}

TEST_F(RectTransformTest, OffsetsAndEdgeInsetsMatchTheirSizeAndPosition) {
  Canvas* canvas = MakeCanvas();
  RectTransform* rt = MakeRect("r", canvas->transform(), {0, 0}, {0, 0}, {0, 0});
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetOffsetMin({10, 20});
  rt->SetOffsetMax({-30, -40});
  // The offsets leave x from 10 to 370 and heights from 20 to 760, so the top is at 800 - 760 = 40
  // on screen.
  ExpectRect(ScreenRect(rt), {10, 40, 360, 740});
  EXPECT_EQ(rt->offsetMin(), (Vector2{10, 20}));
  EXPECT_EQ(rt->offsetMax(), (Vector2{-30, -40}));

  // Each call fixes one axis only, so it takes both to replace the stretched size. The left edge
  // becomes 400 - 5 - 50 = 345.
  rt->SetInsetAndSizeFromParentEdge(RectEdge::Top, 15, 100);
  rt->SetInsetAndSizeFromParentEdge(RectEdge::Right, 5, 50);
  ExpectRect(ScreenRect(rt), {345, 15, 50, 100});

  RectTransform* bar = MakeRect("bar", canvas->transform(), {0, 0}, {0, 0}, {0, 0});
  bar->SetAnchors({0.1f, 0.5f}, {0.9f, 0.5f});
  // The anchors already span 0.8 * 400 = 320, so a width of 100 has to be stored as a sizeDelta of
  // -220.
  bar->SetSizeWithCurrentAnchors(RectAxis::Horizontal, 100);
  EXPECT_NEAR(bar->rect().width, 100, 1e-3);
  EXPECT_NEAR(bar->sizeDelta().x, 100 - 320, 1e-3);
}

TEST_F(RectTransformTest, PositionsSetFromOutsideBecomeTheAnchoredPosition) {
  Canvas* canvas = MakeCanvas();
  RectTransform* panel = MakeRect("panel", canvas->transform(), {0, 0}, {50, 60}, {100, 100}, {0, 0});
  RectTransform* item = MakeRect("item", panel, {1, 1}, {0, 0}, {10, 10});
  Canvas::ForceUpdateCanvases();

  item->SetLocalPosition({80, 70, 0});  // a tween or drag moving it directly
  // The anchor is the panel's top-right corner, (100, 100) from its bottom-left pivot, so (80, 70)
  // is 20 and 30 short of it. When the panel widens to 200, the same -20 gives x = 180.
  EXPECT_EQ(item->anchoredPosition(), (Vector2{-20, -30}));
  panel->SetSizeDelta({200, 100});
  EXPECT_NEAR(item->localPosition().x, 180, 1e-3) << "stays put relative to its anchor after the parent grows";

  // Moved under another parent keeping its place on screen.
  RectTransform* other = MakeRect("other", canvas->transform(), {0.5f, 0.5f}, {0, 0}, {40, 40});
  // Taken before the parent changes, since it is the place the item must keep.
  Rect before = ScreenRect(item);
  item->SetParent(other, true);
  ExpectRect(ScreenRect(item), before);
  // Moved keeping its layout values: the same spot relative to the new parent's anchor.
  RectTransform* kept = MakeRect("kept", panel, {0, 0}, {5, 5}, {10, 10}, {0, 0});
  kept->SetParent(other, false);
  EXPECT_EQ(kept->anchoredPosition(), (Vector2{5, 5}));
  // The new parent's bottom-left is at screen (180, 420). Going 5 right and 5 up puts the bottom
  // edge at 415 and the top at 405.
  ExpectRect(ScreenRect(kept), {185, 405, 10, 10});
}

}  // namespace
}  // namespace UITest
