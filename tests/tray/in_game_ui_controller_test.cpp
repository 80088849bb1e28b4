/*
 * Builds the tray HUD on a headless screen and checks its layout, pointer hits, counter, tints and
 * drawn pixels. Build() resets the game state, sets the screen, adds an orthographic camera,
 * creates the HUD and runs one frame before anything is measured. SetUp() does this for 1080 x
 * 1920; the screen cases call Build() again with their own size, which replaces both pointers.
 * Screen positions count down from the top, so yMin is an upper edge.
 */
#include <filesystem>
#include <string>

#include "engine/render/backend/headless_backend.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text.h"
#include "playscreen/hud/in_game_ui_controller.h"
#include "progression/ui/palette.h"
#include "sample_stickers.h"
#include "tray_fixture.h"

namespace TrayTest {
namespace {

using Sticker::InGameUIController;
namespace Palette = Sticker::UI::Palette;
using Sticker::UI::StickerUI;

// The play screen's HUD over a camera showing 20 world units top to bottom.
class HudTest : public Fixture {
 protected:
  // A safe area of zero width means none was given, so the screen keeps what ResetAll() left. A
  // given one is set before the HUD exists, so that the HUD is laid out inside it from the start.
  void Build(int width, int height, Rect safeArea = {}) {
    ResetAll(width, height);
    if (safeArea.width > 0) Screen::SetSafeArea(safeArea);
    auto* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->transform()->SetPosition({0, 0, -10});
    camera = go->AddComponent<Camera>();
    camera->SetOrthographicSize(10);
    camera->SetBackgroundColor(Color::FromRGBA8(0xdf, 0xf3, 0xea));
    hud = InGameUIController::Create(nullptr);
    Step();
  }
  void SetUp() override {
    Fixture::SetUp();
    Build(1080, 1920);
  }

  Vector2 ScreenToWorld(Vector2 px) const {
    // The camera stands at z = -10, so a depth of 10 lands on the plane z = 0 where the board
    // pieces lie.
    Vector3 w = camera->ScreenToWorldPoint({px.x, px.y, 10});
    return {w.x, w.y};
  }

  // Asks only about UI on the sticker board layer; the HUD's other UI, such as the counter, does
  // not count.
  static bool OverTray(Vector2 px) {
    return EventSystem::Get().IsPointerOverUI(px, LayerMask::GetMask({InGameUIController::StickerBoardLayerName}));
  }

  // Runs a frame before drawing, so that objects the test has just added take part. The point is
  // cut down to whole pixels.
  Color Render(HeadlessBackend& backend, Vector2 at) {
    Step();
    backend.Render();
    return backend.Capture()->GetPixel(static_cast<int>(at.x), static_cast<int>(at.y));
  }

  // Both are set again by each Build(); pointers taken from an earlier build must not be used
  // after it.
  Camera* camera = nullptr;
  InGameUIController* hud = nullptr;
};

struct ScreenCase {
  const char* name;
  int width, height;
  Rect safeArea;
  // Includes the inset below the safe area: 22% of 1560 is 343.2, and 48 more gives 391.2.
  float boardHeightPx;
  // The camera shows 20 units over the screen height, from -10 to 10. At 1920 px a unit is 96 px,
  // so 422.4 px is 4.4 units and the edge lies at -10 + 4.4 = -5.6.
  float topWorldY;
  float offsetWorld;
  // Measured from the top of the screen, notch included: 84 is the 60 px notch plus 24 px, and 24
  // is the phone's 36 px at 720 / 1080 of the width.
  float counterTopPx;
};

class HudScreenTest : public HudTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(HudScreenTest, TrayTopEdgeAndHeightInWorldUnits) {
  const ScreenCase& c = GetParam();
  Build(c.width, c.height, c.safeArea);
  EXPECT_NEAR(hud->BoardScreenHeight(), c.boardHeightPx, 0.05f);
  EXPECT_NEAR(hud->GetTopBoardYPosition(), c.topWorldY, 1e-3f);
  EXPECT_NEAR(hud->GetBoardOffset(), c.offsetWorld, 1e-3f);
  EXPECT_NEAR(ScreenRect(hud->RectPlaced()).yMin(), c.counterTopPx, 0.6f);
}

// Phone: 22% of 1920 px. Notched phone: 22% of 1560 px above a 48 px home indicator, the
// counter below a 60 px notch.
INSTANTIATE_TEST_SUITE_P(Screens, HudScreenTest,
                         ::testing::Values(ScreenCase{"Phone", 1080, 1920, {}, 422.4f, -5.6f, 4.4f, 36},
                                           ScreenCase{"NotchedPhone", 720, 1560, {0, 60, 720, 1452}, 391.2f,
                                                      -4.984615f, 5.015385f, 84}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HudTest, TilesSitLeftToRightInsideThePanelEvenlySpaced) {
  std::vector<StickerUI*> tiles = hud->StickerUIs();
  ASSERT_EQ(tiles.size(), 3u);
  Canvas::ForceUpdateCanvases();
  Rect panel = RectTransformUtility::GetScreenRect(hud->BoardUI());
  std::vector<Rect> rects;
  for (StickerUI* t : tiles) rects.push_back(ScreenRect(t));
  for (size_t i = 0; i < rects.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(tiles[i]->StickerUIIndex(), static_cast<int>(i));
    EXPECT_GE(rects[i].xMin(), panel.xMin());
    EXPECT_LE(rects[i].xMax(), panel.xMax());
    EXPECT_GE(rects[i].yMin(), panel.yMin());
    EXPECT_LE(rects[i].yMax(), panel.yMax());
    EXPECT_GT(rects[i].width, 200);
    if (i > 0) {
      EXPECT_GT(rects[i].xMin(), rects[i - 1].xMax());
      EXPECT_FALSE(rects[i].Overlaps(rects[i - 1]));
    }
  }
  // The left margin is the yardstick: the first gap and the right margin have to match it to a
  // hundredth of a pixel.
  float edge = rects[0].xMin() - panel.xMin();
  EXPECT_NEAR(rects[1].xMin() - rects[0].xMax(), edge, 0.01f);
  EXPECT_NEAR(panel.xMax() - rects[2].xMax(), edge, 0.01f);
}

TEST_F(HudTest, TrayAnswersTheStickerBoardLayerOnly) {
  ASSERT_GE(InGameUIController::StickerBoardLayer(), 0);
  std::vector<StickerUI*> tiles = hud->StickerUIs();
  Rect first = ScreenRect(tiles[0]), second = ScreenRect(tiles[1]);
  EXPECT_TRUE(OverTray(first.center()));
  EXPECT_TRUE(OverTray({(first.xMax() + second.xMin()) / 2, first.center().y}));  // panel between tiles
  EXPECT_FALSE(OverTray({540, 900}));
  // The counter is UI as well, so the unmasked query finds it. Only the layer mask keeps it from
  // counting as tray.
  Vector2 counter = ScreenRect(hud->TextCurrentPlaced()).center();
  EXPECT_TRUE(EventSystem::Get().IsPointerOverUI(counter));
  EXPECT_FALSE(OverTray(counter));
}

// The names are given before the HUD is created, so it has to find its layer at 12 and leave the
// unrelated name at 8 alone. The camera is not rebuilt after this reset.
TEST_F(HudTest, KeepsALayerNameAlreadyGiven) {
  ResetAll(1080, 1920);
  LayerMask::SetLayerName(8, "Slots");
  LayerMask::SetLayerName(12, InGameUIController::StickerBoardLayerName);
  hud = InGameUIController::Create(nullptr);
  EXPECT_EQ(hud->StickerUIs()[0]->gameObject()->layer(), 12);
  EXPECT_EQ(LayerMask::LayerToName(8), "Slots");
}

TEST_F(HudTest, CounterShowsBothNumbersAndTheMechanicsIcon) {
  hud->SetCurrentPlacedSticker(3);
  hud->SetTargetPlacedSticker(12);
  EXPECT_EQ(hud->TextCurrentPlaced()->text(), "3");
  EXPECT_EQ(hud->TextTargetPlaced()->text(), "12");
  // Reverse comes first so that the second half proves the switch back: each mode has to show its
  // own icon and also hide the other's.
  hud->SetIconTextBoard(Sticker::GameMechanicMode::Reverse);
  EXPECT_FALSE(hud->IconTextPlaced()->gameObject()->activeSelf());
  EXPECT_TRUE(hud->IconTextFound()->gameObject()->activeSelf());
  hud->SetIconTextBoard(Sticker::GameMechanicMode::Normal);
  EXPECT_TRUE(hud->IconTextPlaced()->gameObject()->activeSelf());
  EXPECT_FALSE(hud->IconTextFound()->gameObject()->activeSelf());
}

TEST_F(HudTest, DummyRowWaitsOneRowWidthToTheRight) {
  ASSERT_FALSE(hud->ContentDummy()->gameObject()->activeSelf());
  EXPECT_EQ(hud->DummyStickerUIs().size(), 3u);
  bool done = false;
  // The callback runs before the call returns, since no frame is stepped before `done` is checked,
  // and the row is already active by then.
  hud->SetupContentDummyOnRightSide([&] {
    done = true;
    EXPECT_TRUE(hud->ContentDummy()->gameObject()->activeSelf());
  });
  EXPECT_TRUE(done);
  Rect row = RectTransformUtility::GetScreenRect(hud->Content());
  Rect dummy = RectTransformUtility::GetScreenRect(hud->ContentDummy());
  EXPECT_NEAR(dummy.xMin(), row.xMax(), 0.01f);
  EXPECT_NEAR(dummy.yMin(), row.yMin(), 0.01f);
  hud->HideContentDummy();
  EXPECT_FALSE(hud->ContentDummy()->gameObject()->activeSelf());
}

TEST_F(HudTest, TilesTakeTheConfiguredSilhouetteTints) {
  hud->SilhouetteColor = Color::FromRGBA8(10, 20, 30, 200);
  hud->ReverseBlackColor = Color::FromRGBA8(1, 2, 3);
  SampleSticker ball = SampleBall(120);
  StickerUI* tile = hud->StickerUIs()[0];
  tile->Initialize(ball.outline, ball.colored, 0);
  tile->Hide();
  EXPECT_EQ(tile->IconSticker()->color(), hud->SilhouetteColor);
  // The first flag selects the reverse mechanic, which has its own tint.
  tile->SetContext({true, false, false});
  tile->Hide();
  EXPECT_EQ(tile->IconSticker()->color(), hud->ReverseBlackColor);
}

// Board objects sort among the HUD by order: a dragged sticker passes over the tray, an
// overlay stays beneath it.
struct OrderCase {
  const char* name;
  int order;
  bool overTray;
};

class HudOrderTest : public HudTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(HudOrderTest, BoardSpritesSortAgainstTheTray) {
  Rect card = ScreenRect(hud->StickerUIs()[1]);
  // 30 px below the card's upper edge. The tiles were never filled, so bare card colour shows here
  // unless the piece covers it.
  Vector2 at{card.center().x, card.yMin() + 30};
  auto tex = std::make_shared<Texture>(16, 16);
  tex->Fill({0, 0.5f, 0, 1});
  auto* go = GameObject::Create("Piece");
  Vector2 world = ScreenToWorld(at);
  go->transform()->SetPosition({world.x, world.y, 0});
  auto* piece = go->AddComponent<SpriteRenderer>();
  piece->SetSprite(Sprite::Create(tex, 16));
  piece->SetSortingOrder(GetParam().order);
  HeadlessBackend backend(1080, 1920);
  Color seen = Render(backend, at);
  EXPECT_TRUE(Near(seen, GetParam().overTray ? Color{0, 0.5f, 0, 1} : Palette::kCard));
}

INSTANTIATE_TEST_SUITE_P(Orders, HudOrderTest,
                         ::testing::Values(OrderCase{"Dragged", InGameUIController::DragSortingOrder, true},
                                           OrderCase{"Overlay", InGameUIController::OverlaySortingOrder, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HudTest, RendersATrayOfThreeStickers) {
  SampleSticker ball = SampleBall(180), star = SampleStar(220), bus = SampleBus(420, 200);
  std::vector<StickerUI*> tiles = hud->StickerUIs();
  tiles[0]->Initialize(ball.outline, ball.colored, 0);
  tiles[1]->Initialize(star.outline, star.colored, 1);
  tiles[2]->Initialize(bus.outline, bus.colored, 2);
  tiles[1]->Hide();  // its piece is in the player's hand
  hud->SetCurrentPlacedSticker(3);
  hud->SetTargetPlacedSticker(12);
  // Long enough for the spawn pops to finish, so the pixels are read at resting size.
  StepSeconds(0.3f);

  HeadlessBackend backend(1080, 1920);
  Step();
  backend.Render();
  std::filesystem::path out = std::filesystem::path(STICKER_BINARY_DIR) / "screenshots" / "tray_hud.png";
  std::filesystem::create_directories(out.parent_path());
  std::string error;
  ASSERT_TRUE(backend.SavePNG(out, &error)) << error;

  auto frame = backend.Capture();
  auto pixel = [&](Vector2 p) { return frame->GetPixel(static_cast<int>(p.x), static_cast<int>(p.y)); };
  Rect first = ScreenRect(tiles[0]), second = ScreenRect(tiles[1]);
  EXPECT_TRUE(Near(pixel({first.xMin() + 20, first.center().y}), Palette::kCard));
  EXPECT_TRUE(Near(pixel({(first.xMax() + second.xMin()) / 2, first.yMin() + 4}), Palette::kPanel));
  EXPECT_TRUE(Near(pixel(first.center()), Color::FromRGBA8(0xff, 0x5a, 0x5f)));
  // The silhouette over the white card.
  Color slate = Palette::kSilhouette;
  // The tint's alpha serves as the blend weight, card * (1 - a) + slate * a, which is what drawing
  // a flat white shape with that tint gives.
  EXPECT_TRUE(Near(pixel(second.center()), Color::Lerp(Palette::kCard, Color(slate.r, slate.g, slate.b), slate.a)));
  EXPECT_TRUE(Near(pixel({540, 900}), Color::FromRGBA8(0xdf, 0xf3, 0xea)));
}

}  // namespace
}  // namespace TrayTest
