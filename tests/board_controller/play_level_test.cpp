/*
 * Opens levels described as data and checks what the controller, the state report, the border
 * sprites and the background material say about them. Where a level is played, PlayToWin drops
 * stickers until the win and returns how many it placed. A saved state has to be stored before
 * Open, because opening is when it is read. The last test plays the built book content and skips
 * itself when that is absent.
 */
#include <filesystem>

#include "board/items/background.h"
#include "board/items/book.h"
#include "board/items/sticker_piece.h"
#include "board/items/sticker_slot.h"
#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/rect_transform.h"
#include "playscreen/hud/in_game_ui_controller.h"
#include "engine/debug/state_report.h"
#include "game_fixture.h"
#include "playscreen/tray/sticker_ui.h"

namespace BoardControllerTest {
namespace {

using Engine::Vector2;

// Five stickers in a row across the upper half of the picture.
FixtureLevel FiveInARow() {
  // Places the stickers at x = -3, -1.5, 0, 1.5 and 3. The position in this list is the sticker
  // index that the tray and the slots use.
  FixtureLevel level;
  for (int i = 0; i < 5; ++i) level.stickers.push_back(FixtureSticker::At({-3.0f + 1.5f * i, 2.5f}));
  return level;
}

class PlayLevel : public GameFixture {};

TEST_F(PlayLevel, FixtureBookIsPlayedToTheWinThroughTheTiles) {
  Open(FiveInARow());
  ASSERT_TRUE(Controller() && Controller()->HasSimulationStarted());
  EXPECT_EQ(Controller()->MaxPlacedStickersCount(), 5);
  EXPECT_EQ(TrayShown(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(PlayToWin(), 5);
  EXPECT_TRUE(Controller()->HasSimulationCompleted());
  EXPECT_EQ(Controller()->PlacedStickersCount(), 5);
  EXPECT_EQ(Controller()->PlacedStickersIndex(), (std::vector<int>{0, 1, 2, 3, 4}));
  Engine::Json state = Engine::StateReport::Get().Build();
  EXPECT_EQ(state.GetString("mode"), "main");
  EXPECT_EQ(state.GetInt("placed"), 5);
  EXPECT_EQ(state.GetInt("total"), 5);
  EXPECT_TRUE(state.GetBool("won"));
}

TEST_F(PlayLevel, FrameIsDrawnAroundTheMainPicture) {
  Open(FiveInARow());
  const auto& borders = Controller()->BorderList();
  // Stops the test here on a wrong count, because the loop below indexes five borders.
  ASSERT_EQ(borders.size(), 5u);
  // An 8 x 10 picture at the origin, the standard frame of 8 units, stickers up to order 5.
  struct Piece {
    Engine::Vector3 at;
    Vector2 size;
    int order;
  };
  // The top piece lies at y = 5 + 4 = 9, half the picture plus half the frame, and is 8 + 2 * 8 =
  // 24 wide. The side pieces are 10 + 2 * 8 = 26 high, so they overlap the top and bottom ones in
  // the corners. The fifth piece covers the picture itself and is drawn one order above the other
  // four.
  const Piece expected[] = {{{0, 9, 0.5f}, {24, 8}, 6},
                            {{0, -9, 0.5f}, {24, 8}, 6},
                            {{-8, 0, 0.5f}, {8, 26}, 6},
                            {{8, 0, 0.5f}, {8, 26}, 6},
                            {{0, 0, 0.5f}, {8, 10}, 7}};
  for (size_t k = 0; k < 5; ++k) {
    const Engine::Vector3 at = borders[k]->transform()->position();
    EXPECT_NEAR(at.x, expected[k].at.x, 1e-4f) << k;
    EXPECT_NEAR(at.y, expected[k].at.y, 1e-4f) << k;
    EXPECT_NEAR(at.z, expected[k].at.z, 1e-4f) << k;
    EXPECT_EQ(borders[k]->size(), expected[k].size) << k;
    EXPECT_EQ(borders[k]->sortingOrder(), expected[k].order) << k;
    EXPECT_EQ(borders[k]->drawMode(), Engine::SpriteDrawMode::Sliced) << k;
  }
  EXPECT_EQ(Controller()->GetHighSortingOrder(), 5);
}

TEST_F(PlayLevel, SecretGiftsMarkTheirSlotsAndIgnoreNumbersOutOfRange) {
  FixtureLevel level = FiveInARow();
  // Gift numbers count from 1: 2 marks slot 1 and 5 marks slot 4. Neither 0 nor 99 names a
  // sticker, and both must be passed over without touching a slot.
  level.secretGifts = {2, 5, 0, 99};
  Open(level);
  std::vector<bool> gifts;
  for (int i = 0; i < 5; ++i) gifts.push_back(Slot(i)->HasSecretGift());
  EXPECT_EQ(gifts, (std::vector<bool>{false, true, false, false, true}));
}

TEST_F(PlayLevel, CompletedLevelShowsItsColouredPictureWithoutTheTray) {
  SaveState("main", 1, {0, 1, 2, 3, 4});
  Open(FiveInARow());
  EXPECT_TRUE(Controller()->IsFinished());
  EXPECT_FALSE(Sticker::InGameUIController::Instance()->BoardUI()->gameObject()->activeSelf());
  Sticker::Background* picture = Controller()->MainBook()->backgrounds[0];
  ASSERT_NE(picture->UsedMaterial(), nullptr);
  EXPECT_FLOAT_EQ(picture->UsedMaterial()->GetFloat("_Reveal"), 1);
  EXPECT_FALSE(logs.Contains("Level Started")) << "a finished level is not reported as started";
}

std::filesystem::path BuiltContent() {
  // Looks for the level's stage file and not just the folder, so a half-built content folder is
  // passed over. An empty path tells the caller that neither place has it.
  for (std::filesystem::path p : {std::filesystem::path(STICKER_BINARY_DIR) / "content",
                                  std::filesystem::path(STICKER_SOURCE_DIR) / "build" / "content"})
    if (std::filesystem::exists(p / "StreamingAssets/Levels/main/level_1.txt")) return p;
  return {};
}

TEST_F(PlayLevel, RealMainLevelOneIsPlayedToTheWin) {
  const auto root = BuiltContent();
  if (root.empty()) GTEST_SKIP() << "the book content was not built (build the 'content' target first)";
  Open(root, "main", 1);
  // The dialog's text is streamed only when the assertion fails, so Current() is called only while
  // a dialog is open.
  ASSERT_FALSE(dialogs.IsOpen()) << dialogs.Current()->text;
  ASSERT_TRUE(Controller() && Controller()->HasSimulationStarted());
  const int total = Controller()->MaxPlacedStickersCount();
  // Without this, a level with no stickers would pass the next line as 0 == 0.
  EXPECT_GT(total, 0);
  EXPECT_EQ(PlayToWin(), total);
  EXPECT_TRUE(Controller()->HasSimulationCompleted());
}

}  // namespace
}  // namespace BoardControllerTest
