/*
 * Checks which objects a screen point hits and in what order, by building small canvas trees and
 * asking the EventSystem. Most tests go through NamesAt, which turns the hits into names listed
 * from the topmost down, so one comparison covers both membership and order. A test usually
 * establishes a baseline, changes one property and queries the same point again, so later checks
 * depend on earlier changes being undone. Points are screen pixels from the top-left corner of a
 * 400x800 screen.
 */
#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_mask_2d.h"
#include "ui_fixture.h"

namespace UITest {
namespace {

class RaycastTest : public Fixture {
 protected:
  // Keeps the order RaycastAll returns, so a wrong stacking order fails just as a missing hit
  // does.
  std::vector<std::string> NamesAt(Vector2 p) {
    std::vector<std::string> names;
    for (GameObject* go : EventSystem::Get().RaycastAll(p)) names.push_back(go->name());
    return names;
  }
  using Names = std::vector<std::string>;
};

TEST_F(RaycastTest, LaterSiblingsAndTheirChildrenAreOnTop) {
  Canvas* canvas = MakeCanvas();
  Image* back = MakeImageAt("back", canvas->transform(), {200, 400}, {200, 200});
  MakeImageAt("front", canvas->transform(), {250, 400}, {200, 200});
  // With anchors at opposite corners and a size of zero, the badge covers its parent exactly. It
  // is therefore hit wherever back is, above it.
  MakeImageAt("badge", back->transform(), {0, 0}, {0, 0})->rectTransform()->SetAnchors({0, 0}, {1, 1});
  // back covers x 100 to 300 and front covers 150 to 350, so x = 260 lies in both while x = 120
  // lies in back alone.
  EXPECT_EQ(NamesAt({260, 400}), (Names{"front", "badge", "back"}));
  EXPECT_EQ(NamesAt({120, 400}), (Names{"badge", "back"}));
  EXPECT_EQ(NamesAt({10, 10}), Names{});
  // Reordering moves the whole subtree, so the badge rises above front together with its parent.
  back->transform()->SetAsLastSibling();
  EXPECT_EQ(NamesAt({260, 400}), (Names{"badge", "back", "front"}));
}

TEST_F(RaycastTest, CanvasesAreHitInSortingOrder) {
  Canvas* root = MakeCanvas("root", 0);
  MakeImageAt("panel", root->transform(), {200, 400}, {300, 300});
  Canvas* popup = MakeCanvas("popup", 3);
  MakeImageAt("dialog", popup->transform(), {200, 400}, {100, 100});
  Canvas* nested = MakeCanvas("nested", 5, root->transform());
  // Stretching the nested canvas over the root makes positions inside it match screen positions,
  // so the tooltip is centred on the same point as the others.
  nested->rectTransform()->SetAnchors({0, 0}, {1, 1});
  nested->rectTransform()->SetSizeDelta({0, 0});
  MakeImageAt("tooltip", nested->transform(), {200, 400}, {50, 50});

  // Without its own sorting a nested canvas is part of its parent.
  EXPECT_EQ(NamesAt({200, 400}), (Names{"dialog", "tooltip", "panel"}));
  // Its order of 5 had no effect until now. Once it counts, it beats the popup's 3, until the
  // popup is raised to 9.
  nested->overrideSorting = true;
  EXPECT_EQ(NamesAt({200, 400}), (Names{"tooltip", "dialog", "panel"}));
  popup->sortingOrder = 9;
  EXPECT_EQ(NamesAt({200, 400}), (Names{"dialog", "tooltip", "panel"}));
  popup->gameObject()->SetActive(false);
  EXPECT_EQ(NamesAt({200, 400}), (Names{"tooltip", "panel"}));
}

TEST_F(RaycastTest, BlockedInactiveAndNonTargetGraphicsLetPointersThrough) {
  Canvas* canvas = MakeCanvas();
  // The floor fills the screen and stays hittable throughout, so it shows that a pointer passed
  // through the things above it.
  MakeImageAt("floor", canvas->transform(), {200, 400}, {400, 800});
  Image* panel = MakeImageAt("panel", canvas->transform(), {200, 400}, {200, 200});
  Image* button = MakeImageAt("button", panel->transform(), {0, 0}, {0, 0});
  button->rectTransform()->SetAnchors({0, 0}, {1, 1});
  EXPECT_EQ(NamesAt({200, 400}), (Names{"button", "panel", "floor"}));

  auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
  // The group's setting reaches the button beneath it as well as the panel itself.
  group->blocksRaycasts = false;
  EXPECT_EQ(NamesAt({200, 400}), Names{"floor"});
  // A group lower down can opt back in.
  auto* inner = button->gameObject()->AddComponent<CanvasGroup>();
  inner->ignoreParentGroups = true;
  EXPECT_EQ(NamesAt({200, 400}), (Names{"button", "floor"}));
  // The panel's group takes hits again before the button is tested on its own, so the next results
  // depend only on the button's settings.
  group->blocksRaycasts = true;
  Destroy(inner);

  button->raycastTarget = false;
  EXPECT_EQ(NamesAt({200, 400}), (Names{"panel", "floor"}));
  button->raycastTarget = true;
  button->SetEnabled(false);
  EXPECT_EQ(NamesAt({200, 400}), (Names{"panel", "floor"}));
  button->SetEnabled(true);
  // Deactivating the panel also removes the button, although the button itself has just been
  // enabled again.
  panel->gameObject()->SetActive(false);
  EXPECT_EQ(NamesAt({200, 400}), Names{"floor"});
}

TEST_F(RaycastTest, MasksClipHitsToTheirRectangle) {
  Canvas* canvas = MakeCanvas();
  Image* viewport = MakeImageAt("viewport", canvas->transform(), {200, 400}, {100, 100});
  viewport->gameObject()->AddComponent<RectMask2D>();
  MakeImageAt("content", viewport->transform(), {50, 50}, {300, 300});  // centred on the viewport
  // The viewport covers x 150 to 250 and y 350 to 450, while the content covers 50 to 350 and 250
  // to 550. The point (200, 300) is thus in the content only, and (249, 449) is just inside the
  // mask's corner.
  EXPECT_EQ(NamesAt({200, 400}), (Names{"content", "viewport"}));
  EXPECT_EQ(NamesAt({200, 300}), Names{}) << "inside the content but outside the mask";
  EXPECT_EQ(NamesAt({249, 449}), (Names{"content", "viewport"}));

  // A mask hiding its own graphic still takes hits on it.
  Destroy(viewport->GetComponent<RectMask2D>());
  // A frame runs between removing one mask and adding the other, so that the checks below are
  // about Mask rather than both together.
  Step();
  viewport->gameObject()->AddComponent<Mask>()->showMaskGraphic = false;
  EXPECT_EQ(NamesAt({200, 300}), Names{});
  EXPECT_EQ(NamesAt({200, 400}), (Names{"content", "viewport"}));
}

TEST_F(RaycastTest, PointerOverUIAsksByLayer) {
  Canvas* canvas = MakeCanvas();
  Image* hud = MakeImageAt("hud", canvas->transform(), {200, 50}, {400, 100});
  hud->gameObject()->SetLayer(5);
  EventSystem& es = EventSystem::Get();
  EXPECT_TRUE(es.IsPointerOverUI({200, 50}));
  // The second argument is a bit mask of layers, so layer 5 is matched by 1 << 5 and not by 1 <<
  // 0. Without it, the query accepts this layer too.
  EXPECT_TRUE(es.IsPointerOverUI({200, 50}, 1 << 5));
  EXPECT_FALSE(es.IsPointerOverUI({200, 50}, 1 << 0));
  EXPECT_FALSE(es.IsPointerOverUI({200, 400}));
}

TEST_F(RaycastTest, FindTopmostByNameTakesTheActiveOneDrawnLast) {
  Canvas* lower = MakeCanvas("lower", 0);
  Canvas* upper = MakeCanvas("upper", 2);
  MakeImageAt("Play", upper->transform(), {100, 100}, {40, 20});
  // Created after the other one but on the lower canvas, so creation order alone would give the
  // wrong answer.
  MakeImageAt("Play", lower->transform(), {300, 500}, {60, 30});
  // Last in the upper canvas, this one would win if inactive objects were considered.
  RectTransform* hidden = MakeRect("Play", upper->transform(), {0, 1}, {10, -10}, {5, 5});
  hidden->gameObject()->SetActive(false);

  UIObjectLocation found = EventSystem::Get().FindTopmostByName("Play");
  ASSERT_TRUE(found);
  // The objects share a name, so the parent is what tells which one was found.
  EXPECT_EQ(found.object->transform()->parent(), upper->transform());
  EXPECT_EQ(found.screenCenter, (Vector2{100, 100}));
  ExpectRect(found.screenRect, {80, 90, 40, 20});

  // An order of -1 puts this canvas below the other's 0, and the same search now finds the other
  // object.
  upper->sortingOrder = -1;
  EXPECT_EQ(EventSystem::Get().FindTopmostByName("Play").screenCenter, (Vector2{300, 500}));
  EXPECT_FALSE(EventSystem::Get().FindTopmostByName("Missing"));
}

}  // namespace
}  // namespace UITest
