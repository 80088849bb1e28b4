/*
 * Checks the rules of the board model without a scene: which placements are accepted, which are
 * counted and how a save is replayed. A state is built from one flag per sticker, true for a build
 * sticker, and changes through Apply with Place moves. Resume builds such a state from a saved
 * list, and a table of cases covers damaged and empty lists.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "board/model/board_state.h"
#include "board/model/level_info.h"

namespace {

using Sticker::BoardMove;
using Sticker::BoardState;
using Sticker::LevelInfo;

TEST(BoardState, PlacementsAreKeptInTheOrderTheyWereMadeAndBuildStickersAreNeverCounted) {
  BoardState state({false, true, false, false});
  EXPECT_EQ(state.PlayableCount(), 3);
  EXPECT_TRUE(state.Apply(BoardMove::Place(1))) << "the level places its build sticker";
  EXPECT_TRUE(state.Apply(BoardMove::Place(3)));
  EXPECT_TRUE(state.Apply(BoardMove::Place(0)));
  // Build sticker 1 was accepted first but is missing here. The playable ones are listed as they
  // were placed, 3 before 0, and not by index.
  EXPECT_EQ(state.PlacedOrder(), (std::vector<int>{3, 0}));
  EXPECT_EQ(state.PlacedCount(), 2);
  EXPECT_FALSE(state.IsComplete());
  EXPECT_TRUE(state.Apply(BoardMove::Place(2)));
  EXPECT_TRUE(state.IsComplete());
}

TEST(BoardState, AMoveThatCannotBeMadeChangesNothing) {
  BoardState state({false, false});
  ASSERT_TRUE(state.Apply(BoardMove::Place(0)));
  // Index 0 is already placed, and -1 and 2 lie outside the valid indices 0 and 1.
  for (int i : {0, -1, 2}) {
    EXPECT_FALSE(state.Apply(BoardMove::Place(i))) << i;
    EXPECT_EQ(state.PlacedOrder(), (std::vector<int>{0})) << i;
  }
  EXPECT_FALSE(state.IsPlaced(-1));
  EXPECT_FALSE(state.IsPlaced(2));
}

struct ResumeCase {
  const char* name;
  std::vector<bool> build;
  std::vector<int32_t> saved;
  std::vector<int> order;
  bool complete;
};

class Resume : public ::testing::TestWithParam<ResumeCase> {};

TEST_P(Resume, ReplaysTheSavedPlacementsThroughTheSameMoves) {
  const ResumeCase& c = GetParam();
  LevelInfo info;
  info.placedStickers = c.saved;
  BoardState state = BoardState::Resume(c.build, &info);
  EXPECT_EQ(state.PlacedOrder(), c.order);
  EXPECT_EQ(state.IsComplete(), c.complete);
  // Build stickers count as placed even though they are absent from the order.
  for (int i = 0; i < state.StickerCount(); ++i)
    EXPECT_EQ(state.IsPlaced(i), c.build[i] || std::find(c.order.begin(), c.order.end(), i) != c.order.end()) << i;
}

// RepeatsAndUnknownIndices has five saved entries for three stickers. The first 1 is kept, its
// repeats are refused, and 7 and -2 are out of range, so one placement counts and the level is not
// complete.
INSTANTIATE_TEST_SUITE_P(
    Cases, Resume,
    ::testing::Values(ResumeCase{"InPlacementOrder", {false, false, false}, {2, 0}, {2, 0}, false},
                      ResumeCase{"Complete", {false, false}, {1, 0}, {1, 0}, true},
                      // A damaged list with repeats and unknown indices is no finished level.
                      ResumeCase{"RepeatsAndUnknownIndices", {false, false, false}, {1, 1, 7, -2, 1}, {1}, false},
                      ResumeCase{"BuildStickersInTheListAreNotCounted", {true, false}, {0}, {}, false},
                      ResumeCase{"Nothing", {false, true}, {}, {}, false}),
    [](const ::testing::TestParamInfo<ResumeCase>& info) { return info.param.name; });

TEST(BoardState, ResumingWithNoSaveHasOnlyTheBuildStickers) {
  BoardState state = BoardState::Resume({true, false, true}, nullptr);
  EXPECT_TRUE(state.IsPlaced(0));
  EXPECT_TRUE(state.IsPlaced(2));
  EXPECT_FALSE(state.IsPlaced(1));
  EXPECT_EQ(state.PlacedCount(), 0);
  EXPECT_EQ(state.BuildStickerCount(), 2);
}

}  // namespace
