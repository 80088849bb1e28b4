/*
 * Checks where the layout groups put their children and how a fitter resizes the group itself.
 * Each test adds a layout component to a shared group rectangle, creates children that ask for
 * sizes through LayoutElement, and compares their rectangles with worked-out positions. Expected
 * values are in pixels from the group's top-left corner with y pointing down, and a test often
 * changes one setting and measures the same children again. The children vector keeps creation
 * order, so its indices do not change when the arrangement is reversed.
 */
#include <vector>

#include "engine/ui/content_size_fitter.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/vertical_layout_group.h"
#include "ui_fixture.h"

namespace UITest {
namespace {

// A group's rectangle at a known place on screen, with children that ask for sizes.
class LayoutTest : public Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    canvas = MakeCanvas();
    // Top-left at screen (50, 100).
    group = MakeRect("group", canvas->transform(), {0, 1}, {50, -100}, {300, 100}, {0, 1});
  }
  // Starts the child at 10x10 around the group's centre. That size shows up in the results when a
  // group does not control an axis or leaves the child alone, which tells it apart from the
  // preferred size.
  RectTransform* Child(const std::string& name, float preferredW, float preferredH) {
    RectTransform* rt = MakeRect(name, group, {0.5f, 0.5f}, {0, 0}, {10, 10});
    auto* e = rt->gameObject()->AddComponent<LayoutElement>();
    e->SetPreferredWidth(preferredW);
    e->SetPreferredHeight(preferredH);
    children.push_back(rt);
    return rt;
  }
  // Screen rects relative to the group's top-left corner.
  Rect Local(RectTransform* rt) {
    Rect r = ScreenRect(rt);
    return {r.x - 50, r.y - 100, r.width, r.height};
  }
  Canvas* canvas = nullptr;
  RectTransform* group = nullptr;
  std::vector<RectTransform*> children;
};

TEST_F(LayoutTest, HorizontalGroupPlacesPreferredSizesThenSharesTheSurplus) {
  auto* h = group->gameObject()->AddComponent<HorizontalLayoutGroup>();
  // Each child starts where the last one ended plus the spacing: 10, then 10 + 50 + 5 = 65, then
  // 65 + 60 + 5 = 130. Heights are stretched to 100 - 20 = 80 despite the preferred 30, because
  // only the width expansion is turned off.
  h->padding = {10, 10, 10, 10};
  h->spacing = 5;
  h->childForceExpandWidth = false;
  Child("a", 50, 30);
  Child("b", 60, 30);
  Child("c", 70, 30);
  ExpectRect(Local(children[0]), {10, 10, 50, 80});
  ExpectRect(Local(children[1]), {65, 10, 60, 80});
  ExpectRect(Local(children[2]), {130, 10, 70, 80});

  // Each child takes a third of the 90 spare pixels.
  h->childForceExpandWidth = true;
  // The padding leaves 280, and 180 of children plus 10 of spacing use 190. Adding 30 to each
  // gives widths 80, 90 and 100, so the last starts at 10 + 80 + 5 + 90 + 5 = 190.
  ExpectRect(Local(children[0]), {10, 10, 80, 80});
  ExpectRect(Local(children[2]), {190, 10, 100, 80});

  // Centred, not stretched: the row sits in the middle and keeps the children's heights.
  h->childForceExpandWidth = false;
  h->childForceExpandHeight = false;
  h->childAlignment = TextAnchor::MiddleCenter;
  // Half of the spare 90 goes before the row, so x = 10 + 45. Vertically, y = 10 + (80 - 30) / 2 =
  // 35.
  ExpectRect(Local(children[0]), {55, 35, 50, 30});

  // Reversing changes the order but not the row's position: the 70-wide child now leads at 55, and
  // the first one ends up at 55 + 70 + 5 + 60 + 5 = 195.
  h->reverseArrangement = true;
  ExpectRect(Local(children[2]), {55, 35, 70, 30});
  ExpectRect(Local(children[0]), {195, 35, 50, 30});
}

TEST_F(LayoutTest, HorizontalGroupSqueezesTowardsMinimumsAndSkipsIgnoredChildren) {
  auto* h = group->gameObject()->AddComponent<HorizontalLayoutGroup>();
  h->childForceExpandWidth = false;
  RectTransform* a = Child("a", 200, 10);
  RectTransform* b = Child("b", 200, 10);
  a->GetComponent<LayoutElement>()->SetMinWidth(100);
  b->GetComponent<LayoutElement>()->SetMinWidth(100);
  // Neither this child nor the inactive one may take a share. If either did, a and b could not
  // fill the whole 300 between them.
  RectTransform* ignored = Child("ignored", 50, 50);
  ignored->GetComponent<LayoutElement>()->SetIgnoreLayout(true);
  RectTransform* hidden = Child("hidden", 50, 50);
  hidden->gameObject()->SetActive(false);
  // 300 wide for 400 preferred and 200 minimum: halfway between.
  ExpectRect(Local(a), {0, 0, 150, 100});
  ExpectRect(Local(b), {150, 0, 150, 100});
  // Left where its own anchors put it.
  ExpectRect(Local(ignored), {145, 45, 10, 10});
}

TEST_F(LayoutTest, VerticalGroupStacksDownwardsOrUpwardsWhenReversed) {
  auto* v = group->gameObject()->AddComponent<VerticalLayoutGroup>();
  group->SetSizeDelta({300, 400});
  v->spacing = 10;
  // The order is left, right, top, bottom, so the stack starts 20 down and keeps 5 from the right
  // edge.
  v->padding = {5, 5, 20, 0};
  v->childForceExpandHeight = false;
  // With width control off the children keep their own 10 instead of the preferred 0, and right
  // alignment puts them at 300 - 5 - 10 = 285.
  v->childControlWidth = false;
  v->childAlignment = TextAnchor::UpperRight;
  Child("a", 0, 40);
  Child("b", 0, 60);
  ExpectRect(Local(children[0]), {285, 20, 10, 40});
  ExpectRect(Local(children[1]), {285, 70, 10, 60});
  // The stack still begins at the top padding, but the last child comes first, so the other starts
  // at 20 + 60 + 10 = 90.
  v->reverseArrangement = true;
  ExpectRect(Local(children[1]), {285, 20, 10, 60});
  ExpectRect(Local(children[0]), {285, 90, 10, 40});
}

TEST_F(LayoutTest, GridFillsFixedColumnsFromTheStartCorner) {
  auto* g = group->gameObject()->AddComponent<GridLayoutGroup>();
  group->SetSizeDelta({400, 300});
  g->cellSize = {100, 50};
  g->spacing = {10, 5};
  g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  g->constraintCount = 3;
  for (int i = 0; i < 7; ++i) Child("cell" + std::to_string(i), 0, 0);
  // Cells repeat every 110 across and 55 down. Child 6 is the first cell of the third row, at y =
  // 2 * 55.
  ExpectRect(Local(children[0]), {0, 0, 100, 50});
  ExpectRect(Local(children[2]), {220, 0, 100, 50});
  ExpectRect(Local(children[3]), {0, 55, 100, 50});
  ExpectRect(Local(children[6]), {0, 110, 100, 50});

  // Only the filling order is mirrored, while the 320x160 block stays at the group's top-left.
  // Child 0 takes the last column and row, and child 6 moves from the bottom-left to the
  // top-right.
  g->startCorner = GridLayoutGroup::Corner::LowerRight;
  ExpectRect(Local(children[0]), {220, 110, 100, 50});
  ExpectRect(Local(children[6]), {220, 0, 100, 50});

  g->startCorner = GridLayoutGroup::Corner::UpperLeft;
  g->startAxis = GridLayoutGroup::Axis::Vertical;
  // Down the columns first: three rows are needed for seven cells in three columns.
  ExpectRect(Local(children[1]), {0, 55, 100, 50});
  ExpectRect(Local(children[3]), {110, 0, 100, 50});

  g->startAxis = GridLayoutGroup::Axis::Horizontal;
  g->childAlignment = TextAnchor::UpperCenter;
  // The 320-wide block is centred in 400.
  ExpectRect(Local(children[0]), {40, 0, 100, 50});
}

TEST_F(LayoutTest, FlexibleGridFitsAsManyColumnsAsTheWidthAllows) {
  auto* g = group->gameObject()->AddComponent<GridLayoutGroup>();
  // Three columns need 3 * 100 + 2 * 10 = 320 and fit in 330; a fourth would need 430. Child 3
  // therefore wraps to the second row.
  group->SetSizeDelta({330, 300});
  g->cellSize = {100, 50};
  g->spacing = {10, 10};
  for (int i = 0; i < 4; ++i) Child("cell" + std::to_string(i), 0, 0);
  ExpectRect(Local(children[2]), {220, 0, 100, 50});
  ExpectRect(Local(children[3]), {0, 60, 100, 50});
}

TEST_F(LayoutTest, ContentSizeFitterGrowsAGroupToItsChildren) {
  auto* v = group->gameObject()->AddComponent<VerticalLayoutGroup>();
  v->padding = {0, 0, 5, 5};
  v->spacing = 10;
  v->childForceExpandHeight = false;
  auto* fitter = group->gameObject()->AddComponent<ContentSizeFitter>();
  fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  // Three rows of 40, two gaps of 10 and padding of 5 at the top and bottom add up to 150.
  for (int i = 0; i < 3; ++i) Child("row" + std::to_string(i), 0, 40);
  Rect r = Local(group);
  ExpectRect(r, {0, 0, 300, 150});  // grows down from its top pivot
  ExpectRect(Local(children[2]), {0, 105, 300, 40});

  // An inactive row takes its gap with it: 2 * 40 + 10 + 10 = 100.
  children[1]->gameObject()->SetActive(false);
  ExpectRect(Local(group), {0, 0, 300, 100});

  fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
  // The other rows prefer a width of 0, so the widest request, 120, decides the group's width.
  children[0]->GetComponent<LayoutElement>()->SetPreferredWidth(120);
  EXPECT_NEAR(Local(group).width, 120, 1e-3);
}

}  // namespace
}  // namespace UITest
