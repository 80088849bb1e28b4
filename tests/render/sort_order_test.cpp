/*
 * Places overlapping coloured quads, camera passes and overlays, and tells from the colour on top
 * which was drawn last. Renderers compare by sorting layer, then order, then distance from the
 * camera, and finally by creation, with the newer one in front. A sorting group takes part in that
 * comparison as one unit and sorts its members inside itself. Cameras draw by rising depth, and
 * overlays come after them all.
 */
#include <gtest/gtest.h>

#include "engine/render/sorting_group.h"
#include "render_fixture.h"

namespace Engine::RenderTest {
namespace {

// The sort keys in order of weight. The camera looks from z = -10, so a larger z is farther away
// and drawn earlier.
struct Placement {
  const char* layer;
  int order;
  float z;
};

struct SortCase {
  const char* name;
  Placement first;   // red, made first
  Placement second;  // green, made second
  Color expected;
};
// GoogleTest finds this by argument lookup and prints the case name in failure messages instead of
// the raw bytes of the struct.
void PrintTo(const SortCase& c, std::ostream* os) { *os << c.name; }

class SortOrderTest : public RenderFixture, public ::testing::WithParamInterface<SortCase> {};

TEST_P(SortOrderTest, OverlapShowsTheRendererThatSortsLast) {
  const SortCase& c = GetParam();
  SpriteRenderer* a = Quad(kRed, {0, 0, c.first.z});
  a->SetSortingLayerName(c.first.layer);
  a->SetSortingOrder(c.first.order);
  SpriteRenderer* b = Quad(kGreen, {0, 0, c.second.z});
  b->SetSortingLayerName(c.second.layer);
  b->SetSortingOrder(c.second.order);
  // Both quads cover the same pixels, so the centre shows whichever was drawn last.
  EXPECT_TRUE(Near(RenderAndProbe(100, 100), c.expected));
}

// The lambda turns each case name into part of the test name, so names must be unique and made of
// letters, digits or underscores. As an example, "laterLayerBeatsOrder" puts UI at -50 against
// Default at 50, and red wins because the layers differ before the orders are looked at.
INSTANTIATE_TEST_SUITE_P(
    Cases, SortOrderTest,
    ::testing::Values(SortCase{"tieGoesToTheNewer", {"Default", 0, 0}, {"Default", 0, 0}, kGreen},
                      SortCase{"higherOrderWins", {"Default", 1, 0}, {"Default", 0, 0}, kRed},
                      SortCase{"negativeOrders", {"Default", -1, 0}, {"Default", -2, 0}, kRed},
                      SortCase{"laterLayerBeatsOrder", {"UI", -50, 0}, {"Default", 50, 0}, kRed},
                      SortCase{"middleLayer", {"Default", 9, 0}, {"NestedBook", 0, 0}, kGreen},
                      SortCase{"fartherDrawsFirst", {"Default", 0, 0}, {"Default", 0, 3}, kRed},
                      SortCase{"nearerDrawsLast", {"Default", 0, -2}, {"Default", 0, 0}, kRed},
                      SortCase{"orderBeatsDistance", {"Default", 1, 5}, {"Default", 0, -5}, kRed},
                      SortCase{"layerBeatsDistance", {"NestedBook", 0, 5}, {"Default", 0, -5}, kRed},
                      SortCase{"unknownLayerIsDefault", {"Nope", 1, 0}, {"Default", 0, 0}, kRed}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderFixture, AddedSortingLayersDrawOverEarlierOnes) {
  EXPECT_EQ(SortingLayers::IndexOf("NestedBook"), 1);
  EXPECT_EQ(SortingLayers::IndexOf("Missing"), -1);
  // Default, NestedBook and UI hold indices 0 to 2, so a new layer gets 3. Adding the same name
  // again returns the existing index rather than a second entry.
  int top = SortingLayers::Add("Popups");
  EXPECT_EQ(top, 3);
  EXPECT_EQ(SortingLayers::Add("Popups"), 3);
  SpriteRenderer* popup = Quad(kRed, {0, 0, 0});
  popup->SetSortingLayerName("Popups");
  SpriteRenderer* ui = Quad(kGreen, {0, 0, 0});
  ui->SetSortingLayerName("UI");
  // Even a very high order cannot lift a renderer above a later layer.
  ui->SetSortingOrder(1000);
  EXPECT_TRUE(Near(RenderAndProbe(100, 100), kRed));
}

// Red at left and blue at right inside a group overlap in the middle; green outside the
// group covers the top half of both.
class SortingGroupTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    GameObject* root = GameObject::Create("Group");
    group = root->AddComponent<SortingGroup>();
    // In pixels, red spans x 25 to 125, blue 75 to 175 and both y 50 to 150. Green spans x 50 to
    // 150 and y up to 75. The probe points below are chosen from these ranges, so moving a quad
    // means checking them again.
    red = Quad(kRed, {-0.25f, 0, 0}, 1, root->transform());
    red->SetSortingOrder(5);
    blue = Quad(kBlue, {0.25f, 0, 0}, 1, root->transform());
    blue->SetSortingOrder(1);
    green = Quad(kGreen, {0, 0.75f, 0}, 1);
    green->SetSortingOrder(3);
  }
  // Pixels: middle overlap of red and blue (below green), red under green, blue under green.
  static constexpr int kMiddleX = 100, kLowY = 140, kHighY = 60, kLeftX = 60, kRightX = 140;

  SortingGroup* group = nullptr;
  SpriteRenderer* red = nullptr;
  SpriteRenderer* blue = nullptr;
  SpriteRenderer* green = nullptr;
};

TEST_F(SortingGroupTest, GroupSortsAsOneUnitAtItsOwnOrder) {
  // The group is still at order 0, so green at 3 covers both members, though red's own order is 5.
  RenderFrame();
  EXPECT_TRUE(Near(Probe(kMiddleX, kLowY), kRed));    // inside the group its own orders apply
  EXPECT_TRUE(Near(Probe(kLeftX, kHighY), kGreen));   // red's 5 counts for nothing outside
  EXPECT_TRUE(Near(Probe(kRightX, kHighY), kGreen));

  // One step above green's 3 brings the whole group forward, while red stays over blue inside it.
  group->SetSortingOrder(4);
  RenderFrame();
  EXPECT_TRUE(Near(Probe(kLeftX, kHighY), kRed));
  EXPECT_TRUE(Near(Probe(kRightX, kHighY), kBlue));  // blue's 1 rides on the group's 4
  EXPECT_TRUE(Near(Probe(kMiddleX, kLowY), kRed));
}

TEST_F(SortingGroupTest, GroupLayerOutranksTheMembersLayers) {
  red->SetSortingLayerName("UI");
  group->SetSortingLayerName("Default");
  // NestedBook lies between Default and UI, so green beats the group at first and loses once the
  // group moves to UI. Red's own UI layer does not help it in the first frame.
  green->SetSortingLayerName("NestedBook");
  RenderFrame();
  EXPECT_TRUE(Near(Probe(kLeftX, kHighY), kGreen));
  group->SetSortingLayerName("UI");
  RenderFrame();
  EXPECT_TRUE(Near(Probe(kLeftX, kHighY), kRed));
}

TEST_F(SortingGroupTest, DisabledGroupLetsMembersSortAlone) {
  group->SetEnabled(false);
  RenderFrame();
  EXPECT_TRUE(Near(Probe(kLeftX, kHighY), kRed));     // 5 beats 3
  EXPECT_TRUE(Near(Probe(kRightX, kHighY), kGreen));  // 1 loses to 3
}

TEST_F(SortingGroupTest, NestedGroupsSortInsideTheirParent) {
  // Blue moves into an inner group at order 9 inside the outer group: over red (5) now,
  // but still under green because the outer group is at 0.
  GameObject* inner = GameObject::Create("Inner", group->transform());
  inner->AddComponent<SortingGroup>()->SetSortingOrder(9);
  blue->transform()->SetParent(inner->transform());
  // Inside the inner group blue has no rivals, so -100 changes nothing: the inner group's 9 is
  // what meets red's 5.
  blue->SetSortingOrder(-100);
  RenderFrame();
  EXPECT_TRUE(Near(Probe(kMiddleX, kLowY), kBlue));
  EXPECT_TRUE(Near(Probe(kRightX, kHighY), kGreen));
  // The list runs from first drawn to last and holds the three renderers, with no entries for the
  // groups.
  auto order = RenderPipeline::Instance().DrawOrder(*camera);
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(order[0], red);
  EXPECT_EQ(order[1], blue);
  EXPECT_EQ(order[2], green);
}

TEST_F(RenderFixture, CullingMaskAndActivityDecideWhatIsDrawn) {
  SpriteRenderer* hidden = Quad(kRed, {0, 0, 0});
  hidden->gameObject()->SetLayer(3);
  // Bit n of the mask stands for layer n, so this lets through all layers but 3, and the next mask
  // lets through layer 3 alone.
  camera->SetCullingMask(~(1u << 3));
  EXPECT_TRUE(Near(RenderAndProbe(100, 100), kBlack));
  camera->SetCullingMask(1u << 3);
  EXPECT_TRUE(Near(RenderAndProbe(100, 100), kRed));
  hidden->SetEnabled(false);
  EXPECT_TRUE(Near(RenderAndProbe(100, 100), kBlack));
  hidden->SetEnabled(true);
  hidden->gameObject()->SetActive(false);
  EXPECT_TRUE(Near(RenderAndProbe(100, 100), kBlack));
  hidden->gameObject()->SetActive(true);
  // The object must vanish from the very next render, with no FlushDestroyed call in between.
  Destroy(hidden->gameObject());
  EXPECT_TRUE(Near(RenderAndProbe(100, 100), kBlack));
}

TEST_F(RenderFixture, LaterCamerasDrawOverEarlierOnesByDepth) {
  SpriteRenderer* world = Quad(kRed, {0, 0, 0});
  world->SetSortingOrder(100);
  camera->SetCullingMask(1u << 0);
  SpriteRenderer* hud = Quad(kGreen, {0, 0, 0}, 0.5f);
  hud->gameObject()->SetLayer(5);
  // The orders 100 and -100 favour red, but sorting works within one camera's picture. Across
  // cameras the depth decides.
  hud->SetSortingOrder(-100);
  GameObject* go = GameObject::Create("HudCamera");
  go->transform()->SetPosition({0, 0, -10});
  auto* hudCamera = go->AddComponent<Camera>();
  hudCamera->SetOrthographicSize(1);
  hudCamera->SetCullingMask(1u << 5);
  // The second camera must not clear, or it would wipe out the red that the first one drew.
  hudCamera->SetClearFlags(CameraClearFlags::Nothing);
  hudCamera->SetDepth(1);
  RenderFrame();
  EXPECT_TRUE(Near(Probe(100, 100), kGreen));
  // The small quad covers pixels 75 to 125 and the red one 50 to 150, so pixel 60 belongs to red
  // alone.
  EXPECT_TRUE(Near(Probe(60, 60), kRed));  // outside the small quad the first camera shows

  hudCamera->SetDepth(-1);
  RenderFrame();
  EXPECT_TRUE(Near(Probe(100, 100), kRed));  // the main camera now clears over it
}

TEST_F(RenderFixture, CameraRectLimitsWhereItDraws) {
  // Ten units wide, so red would reach the right half too if the camera's rectangle did not stop
  // it.
  Quad(kRed, {0, 0, 0}, 10);
  camera->SetRect({0, 0, 0.5f, 1});
  GameObject* go = GameObject::Create("Right");
  auto* right = go->AddComponent<Camera>();
  // The rectangle is given as fractions of the screen: this one starts at pixel 100 and is 100
  // wide.
  right->SetRect({0.5f, 0, 0.5f, 1});
  right->SetBackgroundColor(kBlue);
  // An empty mask hides all renderers, so this half shows nothing but the background.
  right->SetCullingMask(0);
  RenderFrame();
  EXPECT_TRUE(Near(Probe(20, 100), kRed));
  EXPECT_TRUE(Near(Probe(180, 100), kBlue));
}

TEST_F(RenderFixture, CameraPassesInterleaveWithRenderersByLayerAndOrder) {
  SpriteRenderer* below = Quad(kRed, {-0.5f, 0, 0});
  below->SetSortingOrder(0);
  SpriteRenderer* above = Quad(kGreen, {0.5f, 0, 0});
  above->SetSortingOrder(2);
  int calls = 0;
  const Camera* seen = nullptr;
  // Layer 0 and order 1 place the pass between red at 0 and green at 2. It fills the whole screen,
  // so whatever was drawn before it disappears, the background included.
  Subscription pass = RenderPipeline::Instance().AddCameraPass(camera, 0, 1, [&](DrawTarget& t, const Camera& c) {
    ++calls;
    seen = &c;
    FillRect(t, 0, 0, 200, 200, kBlue);
  });
  GameObject* go = GameObject::Create("Other");
  auto* other = go->AddComponent<Camera>();
  other->SetDepth(-5);
  Subscription otherPass = RenderPipeline::Instance().AddCameraPass(
      other, 0, 0, [&](DrawTarget&, const Camera&) { ADD_FAILURE() << "drawn by the wrong camera"; });
  // Resetting the subscription removes the pass before the frame, so its failing callback must not
  // run.
  otherPass.Reset();
  RenderFrame();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(seen, camera);
  EXPECT_TRUE(Near(Probe(60, 100), kBlue));   // the pass covers red
  EXPECT_TRUE(Near(Probe(140, 100), kGreen));  // green sorts after the pass
  EXPECT_TRUE(Near(Probe(100, 10), kBlue));

  pass.Reset();
  RenderFrame();
  // The count stays at 1 because the removed pass was not called for the second frame.
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(Near(Probe(60, 100), kRed));
}

TEST_F(RenderFixture, CameraPassDrawsInFrontOfRenderersItTiesWith) {
  // The quad shares the pass's layer and order and stands halfway to the camera, yet being nearer
  // does not put it in front of the pass.
  SpriteRenderer* r = Quad(kRed, {0, 0, -5});
  r->SetSortingOrder(1);
  Subscription pass = RenderPipeline::Instance().AddCameraPass(
      camera, 0, 1, [](DrawTarget& t, const Camera&) { FillRect(t, 90, 90, 20, 20, kBlue); });
  EXPECT_TRUE(Near(RenderAndProbe(100, 100), kBlue));
}

TEST_F(RenderFixture, CameraPassWithoutACameraFollowsTheMainCamera) {
  GameObject* go = GameObject::Create("Second");
  auto* second = go->AddComponent<Camera>();
  second->SetClearFlags(CameraClearFlags::Nothing);
  std::vector<const Camera*> drawnBy;
  // The null camera is looked up again for each frame, which is why moving the tag below redirects
  // the pass without registering it anew.
  Subscription pass = RenderPipeline::Instance().AddCameraPass(
      nullptr, 0, 0, [&](DrawTarget&, const Camera& c) { drawnBy.push_back(&c); });
  RenderFrame();
  EXPECT_EQ(drawnBy, (std::vector<const Camera*>{camera}));
  camera->gameObject()->SetTag("Untagged");
  go->SetTag("MainCamera");
  // Emptied so that the second comparison sees the new frame's calls alone.
  drawnBy.clear();
  RenderFrame();
  EXPECT_EQ(drawnBy, (std::vector<const Camera*>{second}));
}

TEST_F(RenderFixture, OverlaysDrawAfterEveryCameraInSortOrder) {
  SpriteRenderer* r = Quad(kRed, {0, 0, 0});
  r->SetSortingLayerName("UI");
  // A very high order in the last built-in layer still stays below the overlays.
  r->SetSortingOrder(32767);
  auto& pipeline = RenderPipeline::Instance();
  std::vector<int> calls;
  // Registered before the overlay at -3 on purpose: the calls must follow the sort order, not the
  // order of registration.
  Subscription top = pipeline.AddOverlay(10, [&](DrawTarget& t) {
    calls.push_back(10);
    FillRect(t, 90, 90, 20, 20, kGreen);
  });
  Subscription bottom = pipeline.AddOverlay(-3, [&](DrawTarget& t) {
    calls.push_back(-3);
    FillRect(t, 80, 80, 40, 40, kBlue);
  });
  RenderFrame();
  EXPECT_EQ(calls, (std::vector<int>{-3, 10}));
  // The green square covers pixels 90 to 110 and the blue one 80 to 120, so 100 shows green over
  // blue, 85 blue alone and 60 the red quad.
  EXPECT_TRUE(Near(Probe(100, 100), kGreen));
  EXPECT_TRUE(Near(Probe(85, 85), kBlue));
  EXPECT_TRUE(Near(Probe(60, 60), kRed));

  top.Reset();
  RenderFrame();
  EXPECT_TRUE(Near(Probe(100, 100), kBlue));
}

TEST_F(RenderFixture, AnOverlayRemovedByAnEarlierOneIsNotDrawn) {
  auto& pipeline = RenderPipeline::Instance();
  // Declared first because the callback below captures it by reference. It is filled in
  // afterwards, before any frame runs that callback.
  Subscription second;
  Subscription first = pipeline.AddOverlay(0, [&](DrawTarget&) { second.Reset(); });
  second = pipeline.AddOverlay(1, [](DrawTarget&) { ADD_FAILURE() << "removed overlay drawn"; });
  // The removal happens while the overlays are being drawn, so the pipeline has to notice it
  // within the same frame.
  RenderFrame();
}

TEST_F(RenderFixture, SubscriptionsOutlivingAResetAreHarmless) {
  Subscription s = RenderPipeline::Instance().AddOverlay(0, [](DrawTarget&) {});
  RenderPipeline::Reset();
  // The pipeline state that handed out this subscription has already been reset. The test passes
  // if releasing it now does not crash.
  s.Reset();
  SUCCEED();
}

}  // namespace
}  // namespace Engine::RenderTest
