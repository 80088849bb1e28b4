/*
 * Feeds pointer input into the event system and checks which objects hear about it and in what
 * order. Recorder and Dragger are components that append what they receive to gLog, while the
 * button tests count clicks and read tints. The Feed calls queue input and Step hands it out; Tap
 * and Drag do both for a whole gesture. Positions are screen pixels on a canvas that SetUp makes
 * anew.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/scroll_rect.h"
#include "ui_fixture.h"

namespace UITest {
namespace {

// Global so that components can write to it without knowing the test. It outlives the fixture
// object, hence the clear in SetUp.
std::vector<std::string> gLog;

// Writes every event it gets as "name:event".
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler {
 public:
  void OnPointerDown(PointerEventData&) override { Add("down"); }
  void OnPointerUp(PointerEventData&) override { Add("up"); }
  void OnPointerClick(PointerEventData&) override { Add("click"); }
  void OnPointerEnter(PointerEventData&) override { Add("enter"); }
  void OnPointerExit(PointerEventData&) override { Add("exit"); }

 private:
  void Add(const char* what) { gLog.push_back(gameObject()->name() + ":" + what); }
};

// Logs where a drag begins, as whole pixels of x, and that it ended. The moves are summed in total
// instead, so their number does not affect the log.
class Dragger : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  void OnBeginDrag(PointerEventData& d) override { gLog.push_back("begin@" + Where(d.position)); }
  void OnDrag(PointerEventData& d) override { total += d.delta; }
  void OnEndDrag(PointerEventData&) override { gLog.push_back("end"); }
  Vector2 total{};

 private:
  static std::string Where(Vector2 p) { return std::to_string(static_cast<int>(p.x)); }
};

class EventSystemTest : public Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    gLog.clear();
    canvas = MakeCanvas();
  }
  using Log = std::vector<std::string>;
  Canvas* canvas = nullptr;
};

TEST_F(EventSystemTest, TapClicksEvenWhenPressAndReleaseArriveTogether) {
  Image* target = MakeImageAt("target", canvas->transform(), {200, 400}, {100, 100});
  target->gameObject()->AddComponent<Recorder>();
  // Both are queued before a single Step, so a system that looked at the pointer's final state
  // alone would miss the tap.
  Input::FeedPointerDown(0, {200, 400});
  Input::FeedPointerUp(0, {200, 400});
  Step();
  Step();
  EXPECT_EQ(gLog, (Log{"target:enter", "target:down", "target:up", "target:click", "target:exit"}));
}

TEST_F(EventSystemTest, MovingPastTheDragThresholdCancelsTheClick) {
  Image* target = MakeImageAt("target", canvas->transform(), {200, 400}, {200, 200});
  target->gameObject()->AddComponent<Recorder>();
  EventSystem::Get().pixelDragThreshold = 10;
  // (6, 4) is about 7.2 pixels away, under the threshold of 10.
  Drag({200, 400}, {206, 404}, 2);
  EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "target:click"), 1) << "a wobble within the threshold";
  gLog.clear();
  // 30 pixels turn the press into a drag. The pressed object still gets its up event, just no
  // click.
  Drag({200, 400}, {230, 400}, 3);
  EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "target:click"), 0);
  EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "target:up"), 1);
}

TEST_F(EventSystemTest, ReleasingAwayFromThePressedObjectDoesNotClick) {
  Image* a = MakeImageAt("a", canvas->transform(), {100, 400}, {100, 100});
  Image* b = MakeImageAt("b", canvas->transform(), {300, 400}, {100, 100});
  a->gameObject()->AddComponent<Recorder>();
  b->gameObject()->AddComponent<Recorder>();
  EventSystem::Get().pixelDragThreshold = 1000;  // isolate the "same object" rule
  // The up event goes to a, where the press began, although the finger is over b by then. b gets
  // enter and exit but no click.
  Drag({100, 400}, {300, 400}, 2);
  EXPECT_EQ(gLog, (Log{"a:enter", "a:down", "a:exit", "b:enter", "a:up", "b:exit"}));
}

TEST_F(EventSystemTest, EventsBubbleToTheNearestHandler) {
  Image* panel = MakeImageAt("panel", canvas->transform(), {200, 400}, {200, 200});
  panel->gameObject()->AddComponent<Recorder>();
  // Sits in the middle of the 200 pixel panel, so the tap at (200, 400) lands on the icon. It has
  // no handler yet, and the press climbs to its parent.
  Image* icon = MakeImageAt("icon", panel->transform(), {100, 100}, {50, 50});
  Tap({200, 400});
  // The press and click go to the panel; enter and exit reach every object under the pointer.
  EXPECT_EQ(gLog, (Log{"panel:enter", "panel:down", "panel:up", "panel:click", "panel:exit"}));
  gLog.clear();
  icon->gameObject()->AddComponent<Recorder>();
  // Now the icon takes the press and the click, and the panel gets neither. Enter and exit both go
  // from child to parent.
  Tap({200, 400});
  EXPECT_EQ(gLog, (Log{"icon:enter", "panel:enter", "icon:down", "icon:up", "icon:click", "icon:exit", "panel:exit"}));
}

TEST_F(EventSystemTest, HoveringMouseEntersAndExitsBelowTheSharedParent) {
  Image* panel = MakeImageAt("panel", canvas->transform(), {200, 400}, {300, 200});
  panel->gameObject()->AddComponent<Recorder>();
  // The panel's left edge is at x 50, so this child is centred at 125 and the other at 275.
  Image* left = MakeImageAt("left", panel->transform(), {75, 100}, {100, 100});
  Image* right = MakeImageAt("right", panel->transform(), {225, 100}, {100, 100});
  left->gameObject()->AddComponent<Recorder>();
  right->gameObject()->AddComponent<Recorder>();
  Input::FeedPointerMove(0, {125, 400});
  Step();
  EXPECT_EQ(gLog, (Log{"left:enter", "panel:enter"}));
  gLog.clear();
  // Crosses from one child to the other. The panel stays an ancestor of what is under the pointer,
  // so it gets no exit and no second enter.
  Input::FeedPointerMove(0, {275, 400});
  Step();
  EXPECT_EQ(gLog, (Log{"left:exit", "right:enter"}));
  gLog.clear();
  // Pressing with a hovering mouse neither enters nor leaves.
  Tap({275, 400});
  EXPECT_EQ(gLog, (Log{"right:down", "right:up", "right:click"}));
  gLog.clear();
  // Off the panel altogether, so child and parent both get their exit.
  Input::FeedPointerMove(0, {5, 5});
  Step();
  EXPECT_EQ(gLog, (Log{"right:exit", "panel:exit"}));
}

TEST_F(EventSystemTest, DragGoesToTheDragHandlerAfterTheThreshold) {
  Image* board = MakeImageAt("board", canvas->transform(), {200, 400}, {400, 400});
  auto* dragger = board->gameObject()->AddComponent<Dragger>();
  EventSystem::Get().pixelDragThreshold = 10;
  // Six moves of 10 pixels. The first ends exactly 10 away and already starts the drag, so
  // reaching the threshold is enough. Its own 10 pixels count too, which makes 60 in total and not
  // 50.
  Drag({100, 400}, {160, 400}, 6);
  EXPECT_EQ(gLog, (Log{"begin@110", "end"})) << "begins at the first move past 10 pixels";
  EXPECT_EQ(dragger->total, (Vector2{60, 0})) << "the move that begins the drag is dragged too";
}

TEST_F(EventSystemTest, DisabledButtonsNeitherClickNorTintAsPressed) {
  Image* img = MakeImageAt("button", canvas->transform(), {200, 400}, {100, 100});
  auto* button = img->gameObject()->AddComponent<Button>();
  int clicks = 0;
  auto sub = button->onClick.Subscribe([&] { ++clicks; });
  // Down and up go in separate steps so that the pressed tint can be seen in between.
  Input::FeedPointerDown(0, {200, 400});
  Step();
  EXPECT_EQ(img->tint(), button->colors.pressedColor);
  Input::FeedPointerUp(0, {200, 400});
  Step();
  EXPECT_EQ(img->tint(), button->colors.normalColor);
  EXPECT_EQ(clicks, 1);

  button->SetInteractable(false);
  Tap({200, 400});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(img->tint(), button->colors.disabledColor);

  button->SetInteractable(true);
  // The button itself is interactable again. The group on its canvas is what blocks it, so the
  // button has to take its parents into account as well.
  auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
  group->interactable = false;
  Tap({200, 400});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(img->tint(), button->colors.disabledColor) << "a group turning it off shows by the next frame";
}

TEST_F(EventSystemTest, ScrollingAListCancelsTheClickOnTheButtonUnderTheFinger) {
  Image* view = MakeImageAt("view", canvas->transform(), {200, 400}, {200, 400});
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  RectTransform* content = MakeRect("content", view->transform(), {0.5f, 1}, {0, 0}, {200, 1000}, {0.5f, 1});
  scroll->SetContent(content);
  // Vertical only, clamped and without inertia, the content ends up exactly where the finger took
  // it. It can scroll 1000 - 400 = 600 pixels, so the clamp is not reached here.
  scroll->horizontal = false;
  scroll->movementType = ScrollRect::MovementType::Clamped;
  scroll->inertia = false;
  Image* item = MakeImageAt("item", content, {100, 100}, {200, 100});
  auto* button = item->gameObject()->AddComponent<Button>();
  int clicks = 0;
  auto sub = button->onClick.Subscribe([&] { ++clicks; });

  // Four moves of 15 pixels. The first goes into starting the drag, and the content follows the
  // remaining 45.
  Drag({200, 300}, {200, 240}, 4);
  EXPECT_EQ(clicks, 0);
  // The list follows from where the drag began, past the threshold.
  EXPECT_NEAR(content->anchoredPosition().y, 45, 1e-3);
  EXPECT_FALSE(button->isPointerDown()) << "the list took the press over and released the button";
  // The item covered y 250 to 350 and now covers 205 to 305, so 240 is still on it. The button
  // accepts a new press after the one it lost.
  Tap({200, 240});
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, EachFingerPressesAndClicksOnItsOwn) {
  Image* a = MakeImageAt("a", canvas->transform(), {100, 400}, {100, 100});
  Image* b = MakeImageAt("b", canvas->transform(), {300, 400}, {100, 100});
  a->gameObject()->AddComponent<Recorder>();
  b->gameObject()->AddComponent<Recorder>();
  Input::FeedPointerDown(1, {100, 400});
  Step();
  // In one step, finger 2 presses and finger 1 releases. The press was fed first, yet the log has
  // finger 1 finish before b is entered: input is handled finger by finger, and one finger's press
  // does not disturb the other's click.
  Input::FeedPointerDown(2, {300, 400});
  Input::FeedPointerUp(1, {100, 400});
  Step();
  Input::FeedPointerUp(2, {300, 400});
  Step();
  EXPECT_EQ(gLog, (Log{"a:enter", "a:down", "a:up", "a:click", "a:exit", "b:enter", "b:down", "b:up", "b:click",
                       "b:exit"}));
}

TEST_F(EventSystemTest, KeepsWorkingInANewWorld) {
  // The canvas from SetUp belongs to the old world, so a new one is made and the member is not
  // used again. The event system must go on working without anything it remembered from before.
  World::Reset();
  Canvas* fresh = MakeCanvas();
  MakeImageAt("target", fresh->transform(), {200, 400}, {100, 100})->gameObject()->AddComponent<Recorder>();
  Tap({200, 400});
  EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "target:click"), 1);
}

}  // namespace
}  // namespace UITest
