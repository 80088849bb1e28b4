/*
 * Opens whole levels through the game fixture and checks which stickers the tray shows, at the
 * start and after drops, in both spawn modes. Immediate mode refills a spent tile with the next
 * unplaced sticker; Normal mode keeps the page until all of it is placed and then moves the start
 * index. Resume tests store a list of placed stickers before Open, because the level reads it
 * while opening. Build stickers fill their slots at the start and stay out of the tray, the counts
 * and the save.
 */
#include <vector>

#include "board/items/sticker_piece.h"
#include "board/items/sticker_slot.h"
#include "game_fixture.h"
#include "playscreen/tray/sticker_ui.h"
#include "progression/model/level_mode.h"
#include "progression/model/user_data.h"

namespace BoardControllerTest {
namespace {

using Sticker::SpawnMode;

// `count` stickers spread over the upper part of the picture; `build` lists build stickers.
FixtureLevel Row(int count, std::vector<int> build = {}) {
  FixtureLevel level;
  for (int i = 0; i < count; ++i) {
    // Six stickers go in a row, then the next row starts lower: sticker 6 is at x = -3 and y = 3.5
    // - 1.5 = 2.
    level.stickers.push_back(FixtureSticker::At({-3.0f + 1.2f * (i % 6), 3.5f - 1.5f * (i / 6)}, {0.8f, 0.8f}));
    // The old flag is kept in the test, since a later entry of build that does not match would
    // otherwise clear it. With {0, 3}, sticker 0 is set by the first entry and must survive the
    // second.
    for (int b : build) level.stickers.back().build = level.stickers.back().build || b == i;
  }
  return level;
}

class TraySpawn : public GameFixture {};

TEST_F(TraySpawn, ImmediateResumeOffersTheFirstUnplacedStickersLeftToRight) {
  SaveState("main", 1, {0, 2});
  Open(Row(7));
  ASSERT_TRUE(Controller()->HasSimulationStarted());
  EXPECT_EQ(TrayShown(), (std::vector<int>{1, 3, 4}));
  EXPECT_EQ(Controller()->PlacedStickersCount(), 2);
  EXPECT_TRUE(Slot(0)->IsFilled());
  EXPECT_TRUE(Slot(2)->IsFilled());
}

TEST_F(TraySpawn, ImmediateRefillKeepsUnplacedTilesFirstInStickerOrder) {
  Open(Row(6));
  ASSERT_TRUE(DropOnSlot(1));
  // The placed tile gets sticker 3 and the row is sorted again.
  EXPECT_EQ(TrayShown(), (std::vector<int>{0, 2, 3}));
  for (size_t k = 0; k < Tiles().size(); ++k) EXPECT_EQ(Tiles()[k]->StickerUIIndex(), static_cast<int>(k));
  // The sticker that has just come in is placed next, so its tile takes 4 while 0 and 2 stay in
  // front.
  ASSERT_TRUE(DropOnSlot(3));
  EXPECT_EQ(TrayShown(), (std::vector<int>{0, 2, 4}));
}

TEST_F(TraySpawn, ImmediateTrayEmptiesTileByTileAtTheEnd) {
  Open(Row(4));
  // The first drop brings in sticker 3, the last one waiting. The second finds none, so the row
  // closes up and its last tile is empty.
  ASSERT_TRUE(DropOnSlot(0));
  EXPECT_EQ(TrayShown(), (std::vector<int>{1, 2, 3}));
  ASSERT_TRUE(DropOnSlot(2));
  EXPECT_EQ(TrayShown(), (std::vector<int>{1, 3, -1}));
}

// One saved state and the page it must open on. silhouette may be shorter than the tray, and tiles
// beyond its end are not checked for being filled.
struct NormalResumeCase {
  std::vector<int> placed;
  int pageStart;
  std::vector<int> shown;       // sticker per tile, -1 for an empty tile
  std::vector<bool> silhouette;  // tiles whose sticker is already placed
};

class NormalSpawnResume : public GameFixture, public ::testing::WithParamInterface<NormalResumeCase> {};

TEST_P(NormalSpawnResume, StartsAtThePageOfTheFirstUnplacedSticker) {
  const NormalResumeCase& c = GetParam();
  SaveState("main", 1, c.placed);
  Open(Row(5), SpawnMode::Normal);
  ASSERT_TRUE(Controller()->HasSimulationStarted());
  EXPECT_EQ(Controller()->StartStickerIndex(), c.pageStart);
  EXPECT_EQ(TrayShown(), c.shown);
  for (size_t k = 0; k < c.silhouette.size(); ++k) EXPECT_EQ(Tiles()[k]->IsFilled(), c.silhouette[k]) << k;
}

// In the first case sticker 4 is the first unplaced one, so the page from 3 opens with 3 already
// spent, 4 to place and one tile empty.
INSTANTIATE_TEST_SUITE_P(Cases, NormalSpawnResume,
                         ::testing::Values(NormalResumeCase{{0, 1, 2, 3}, 3, {3, 4, -1}, {true, false}},
                                           NormalResumeCase{{0, 1, 2}, 3, {3, 4, -1}, {false, false}},
                                           NormalResumeCase{{0, 2}, 0, {0, 1, 2}, {true, false, true}}));

TEST_F(TraySpawn, NormalSpawnTurnsThePageOnceEveryTileIsPlaced) {
  Open(Row(7), SpawnMode::Normal);
  EXPECT_EQ(TrayShown(), (std::vector<int>{0, 1, 2}));
  ASSERT_TRUE(DropOnSlot(2));
  ASSERT_TRUE(DropOnSlot(0));
  // Two of the three are placed, yet the row is unchanged: spent tiles keep their sticker until
  // the page turns.
  EXPECT_EQ(TrayShown(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(Controller()->StartStickerIndex(), 0);
  ASSERT_TRUE(DropOnSlot(1));
  EXPECT_EQ(Controller()->StartStickerIndex(), 3);
  EXPECT_EQ(TrayShown(), (std::vector<int>{3, 4, 5}));
}

TEST_F(TraySpawn, NormalSpawnSkipsABuildStickerAtThePageBoundary) {
  // The next page would start at 3, but that is a build sticker, so it starts at 4 and has only 4
  // and 5 to show.
  Open(Row(6, {3}), SpawnMode::Normal);
  ASSERT_TRUE(DropOnSlot(0));
  ASSERT_TRUE(DropOnSlot(1));
  ASSERT_TRUE(DropOnSlot(2));
  EXPECT_EQ(Controller()->StartStickerIndex(), 4);
  EXPECT_EQ(TrayShown(), (std::vector<int>{4, 5, -1}));
}

TEST_F(TraySpawn, EmptySavedListDoesNotFinishTheLevel) {
  SaveState("main", 1, {});
  Open(Row(4));
  EXPECT_FALSE(Controller()->IsFinished());
  EXPECT_EQ(Controller()->PlacedStickersCount(), 0);
  EXPECT_EQ(TrayShown(), (std::vector<int>{0, 1, 2}));
}

TEST_F(TraySpawn, SavedListWithRepeatsDoesNotPassForAFinishedLevel) {
  // The list is as long as the level has stickers, so comparing lengths would take it for
  // finished. Only 0 and 1 count: one 0 is a repeat and 9 lies outside 0 to 3.
  SaveState("main", 1, {0, 0, 1, 9});
  Open(Row(4));
  EXPECT_FALSE(Controller()->IsFinished());
  EXPECT_EQ(Controller()->PlacedStickersCount(), 2);
  EXPECT_EQ(TrayShown(), (std::vector<int>{2, 3, -1}));
}

TEST_F(TraySpawn, CompletedLevelOpensAsAPreviewWithAnEmptyTray) {
  SaveState("main", 1, {0, 1, 2});
  Open(Row(3));
  EXPECT_TRUE(Controller()->IsFinished());
  // The start index is one past the last sticker, so no page is left to show.
  EXPECT_EQ(Controller()->StartStickerIndex(), 3);
  EXPECT_EQ(TrayShown(), (std::vector<int>{-1, -1, -1}));
  // The level is finished from its saved state, whereas completion is reported after a win in
  // play, as in the build sticker test below.
  EXPECT_FALSE(Controller()->HasSimulationCompleted());
}

class BuildStickers : public GameFixture, public ::testing::WithParamInterface<SpawnMode> {};

TEST_P(BuildStickers, ArePlacedAtStartButNeverCountedSavedOrOffered) {
  Open(Row(5, {0, 3}), GetParam());
  ASSERT_TRUE(Controller()->HasSimulationStarted());
  EXPECT_TRUE(Slot(0)->IsFilled());
  EXPECT_TRUE(Slot(3)->IsFilled());
  // Asserted before the next line dereferences the piece.
  ASSERT_NE(Slot(3)->GetStickerPiece(), nullptr);
  EXPECT_TRUE(Slot(3)->GetStickerPiece()->IsSpriteEnabled());
  EXPECT_EQ(Controller()->BuildStickersCount(), 2);
  // Five stickers less the two build ones leave three to place, the same number that PlayToWin
  // returns below.
  EXPECT_EQ(Controller()->MaxPlacedStickersCount(), 3);
  EXPECT_EQ(Controller()->PlacedStickersCount(), 0);
  EXPECT_TRUE(Controller()->PlacedStickersIndex().empty());
  for (int shown : TrayShown()) EXPECT_TRUE(shown != 0 && shown != 3) << shown;

  EXPECT_EQ(PlayToWin(), 3);
  EXPECT_TRUE(Controller()->HasSimulationCompleted());
  // The save after the win must list the played stickers alone, so 0 and 3 are absent although
  // their slots are filled.
  save->onBeforeSaveProgress.Invoke();
  auto saved = Sticker::UserData::GetLevelInfo(Sticker::LevelMode::Normal, 1);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->placedStickers, (std::vector<int32_t>{1, 2, 4}));
}

INSTANTIATE_TEST_SUITE_P(BothSpawnModes, BuildStickers, ::testing::Values(SpawnMode::Immediate, SpawnMode::Normal));

}  // namespace
}  // namespace BoardControllerTest
