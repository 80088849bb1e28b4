/*
 * Tests the level progress rules: which level is selected per type, what a win stores and reports,
 * and which level comes next. Wins go in through Level::Complete, and results are checked in the
 * store and through the three events, which the fixture records as plain text. The search for the
 * next unfinished level works on its arguments alone, while the level after a main win depends on
 * wins stored earlier, so only the latter needs the store fixture.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "progression/model/level.h"
#include "progression_fixture.h"

namespace ProgressionTest {
namespace {

using Orvo::Level;
using Tamber::SecurePrefs;

// Adds event recording to the opened, empty store. Gains and unlocks are kept as "type:value"
// texts in the order they arrive; completions are only counted.
class LevelStore : public ProgressionFixture {
 protected:
  void SetUp() override {
    ProgressionFixture::SetUp();
    gains.clear();
    unlocks.clear();
    completes = 0;
    subscriptions.push_back(Level::OnGainScore.Subscribe([this](std::string type, float gained) {
      // std::to_string writes a float with six decimals, so a gain of 1 is kept as
      // "main:1.000000". The expected texts are built with the same call.
      gains.push_back(type + ":" + std::to_string(gained));
    }));
    subscriptions.push_back(Level::OnUnlockLevel.Subscribe([this](std::string type, int64_t level) {
      unlocks.push_back(type + ":" + std::to_string(level));
    }));
    subscriptions.push_back(Level::OnComplete.Subscribe([this](std::string, int64_t, float, float) { ++completes; }));
  }
  void TearDown() override {
    // The handlers capture this fixture, so they are dropped before the base class resets the game
    // state.
    subscriptions.clear();
    ProgressionFixture::TearDown();
  }

  std::vector<Engine::Subscription> subscriptions;
  std::vector<std::string> gains;
  std::vector<std::string> unlocks;
  int completes = 0;
};

TEST(LevelKeys, AreBuiltFromTheTypeAndTheSubKey) {
  EXPECT_EQ(Level::GetPrefsKey("main"), "level_main");
  // An empty sub key adds no trailing underscore, so both calls name the same entry.
  EXPECT_EQ(Level::GetPrefsKey("main", ""), "level_main");
  EXPECT_EQ(Level::GetPrefsKey("hard", "completed"), "level_hard_completed");
  EXPECT_EQ(Level::GetPrefsKey("premium", "12"), "level_premium_12");
}

TEST_F(LevelStore, SelectedLevelStartsAtOneAndStoresIt) {
  EXPECT_FALSE(SecurePrefs::HasKey("level_premium"));
  // Reading has a side effect: the key is absent before this call and holds 1 after it.
  EXPECT_EQ(Level::GetSelected("premium"), 1);
  EXPECT_EQ(SecurePrefs::GetLong("level_premium"), 1);
  EXPECT_EQ(Level::SelectedType(), "main");
}

TEST_F(LevelStore, SelectSetsTheTypeAndTheLevelOfThatTypeOnly) {
  Level::Select("hard", 7);
  EXPECT_EQ(Level::SelectedType(), "hard");
  EXPECT_EQ(Level::GetSelected("hard"), 7);
  EXPECT_EQ(SecurePrefs::GetLong("level_hard"), 7);
  EXPECT_EQ(Level::GetSelected("main"), 1);
}

TEST_F(LevelStore, AWinStoresTheScoreAndTheHighestNumberNotACount) {
  Level::Complete("main", 5, 1, 0);
  EXPECT_EQ(SecurePrefs::GetFloat("level_main_5"), 1.0f);
  // Only level 5 was won, yet the entry holds 5: it is the highest level number won. Level 4 still
  // scores zero.
  EXPECT_EQ(SecurePrefs::GetLong("level_main_completed"), 5);
  EXPECT_EQ(Level::GetCompletedLevels("main"), 5);
  EXPECT_EQ(Level::GetScore("main", 4), 0.0f);
  EXPECT_EQ(gains, (std::vector<std::string>{"main:" + std::to_string(1.0f)}));
  // The unlock event carries the level after the one won, here 5 + 1.
  EXPECT_EQ(unlocks, (std::vector<std::string>{"main:6"}));
  EXPECT_EQ(completes, 1);
}

TEST_F(LevelStore, WinningTheSameLevelAgainOnlyReportsTheCompletion) {
  Level::Complete("main", 5, 1, 0);
  const std::string before = SecurePrefs::DumpPlainJson();
  Level::Complete("main", 5, 1, 0);
  // Comparing the whole dump shows that the repeat changed no entry, not just the score. Only the
  // completion event fires a second time.
  EXPECT_EQ(SecurePrefs::DumpPlainJson(), before);
  EXPECT_EQ(gains.size(), 1u);
  EXPECT_EQ(unlocks.size(), 1u);
  EXPECT_EQ(completes, 2);
}

TEST_F(LevelStore, AnEarlierWinKeepsTheHighestNumber) {
  Level::Complete("main", 5, 1, 0);
  Level::Complete("main", 3, 1, 0);
  EXPECT_EQ(Level::GetCompletedLevels("main"), 5);
  EXPECT_EQ(Level::GetScore("main", 3), 1.0f);
  // Winning 3 after 5 still reports 4 as unlocked, because the event follows each first win and
  // not the highest number.
  EXPECT_EQ(unlocks, (std::vector<std::string>{"main:6", "main:4"}));
}

TEST_F(LevelStore, ABetterScoreReportsOnlyWhatWasGained) {
  // Scores run 0.25, 1, 0.5. The gains are 0.25 and then 1 - 0.25 = 0.75; the lower third score
  // changes nothing. The unlock comes with the first win alone, even at a partial score.
  Level::Complete("premium", 2, 0.25f, 0);
  Level::Complete("premium", 2, 1, 0);
  Level::Complete("premium", 2, 0.5f, 0);
  EXPECT_EQ(Level::GetScore("premium", 2), 1.0f);
  EXPECT_EQ(gains, (std::vector<std::string>{"premium:" + std::to_string(0.25f), "premium:" + std::to_string(0.75f)}));
  EXPECT_EQ(unlocks, (std::vector<std::string>{"premium:3"}));
}

TEST_F(LevelStore, ScoresAreKeptPerModeAndPerLevel) {
  Level::Complete("main", 2, 1, 0);
  EXPECT_EQ(Level::GetScore("main", 2), 1.0f);
  EXPECT_EQ(Level::GetScore("main", 1), 0.0f);
  EXPECT_EQ(Level::GetScore("main", 3), 0.0f);
  EXPECT_EQ(Level::GetScore("premium", 2), 0.0f);
  EXPECT_EQ(Level::GetCompletedLevels("premium"), 0);
}

TEST_F(LevelStore, ProgressSurvivesTheStoreBeingReopenedFromItsFile) {
  Level::Select("vip", 4);
  Level::Select("hard", 9);
  Level::Complete("main", 12, 1, 0);
  const auto file = SecurePrefs::Serialize();
  ASSERT_TRUE(file.has_value());

  ASSERT_TRUE(SecurePrefs::Init(kEntryKey, kFileKey));
  // Proves the reopened store is empty before the file is read, so the values below come from the
  // file.
  EXPECT_EQ(Level::GetCompletedLevels("main"), 0);
  ASSERT_TRUE(SecurePrefs::Deserialize(*file));
  EXPECT_EQ(Level::GetSelected("vip"), 4);
  EXPECT_EQ(Level::GetSelected("hard"), 9);
  EXPECT_EQ(Level::GetCompletedLevels("main"), 12);
  EXPECT_EQ(Level::GetScore("main", 12), 1.0f);
}

TEST_F(LevelStore, AnEmptiedStoreStartsTheSelectionAgainAtOne) {
  Level::Select("main", 8);
  SecurePrefs::Clear();
  EXPECT_EQ(Level::GetSelected("main"), 1);
}

// One search for an unfinished level among 1 to levelCount. An expected value of -1 means there is
// none to offer.
struct NextCase {
  const char* name;
  int64_t levelCount;
  int64_t current;
  std::set<int64_t> completed;
  int64_t expected;
};

class NextUnfinished : public ::testing::TestWithParam<NextCase> {};

TEST_P(NextUnfinished, LooksAheadThenFromTheStart) {
  const NextCase& c = GetParam();
  // Completion is passed in as a predicate, so these cases need no store.
  const auto isCompleted = [&](int64_t n) { return c.completed.count(n) > 0; };
  EXPECT_EQ(Level::NextUnfinishedLevel(c.levelCount, c.current, isCompleted), c.expected);
}

// In GapBehind, 5 and 6 are done, so the search restarts at 1 and finds 2. NextAhead takes 5
// although 3 is also open, because levels ahead come first. OnlyCurrentLeft gives -1: the current
// level is never offered again, even when it is the one left. PastTheEnd has nothing ahead of 7
// among three levels and finds 2 from the start.
INSTANTIATE_TEST_SUITE_P(
    Cases, NextUnfinished,
    ::testing::Values(NextCase{"GapBehind", 6, 4, {1, 3, 5, 6}, 2}, NextCase{"AllDone", 6, 4, {1, 2, 3, 4, 5, 6}, -1},
                      NextCase{"NextAhead", 5, 4, {1, 2, 4}, 5}, NextCase{"LastWrapsToStart", 5, 5, {1, 2, 4}, 3},
                      NextCase{"SkipsDoneAhead", 6, 1, {1, 2, 3}, 4}, NextCase{"OnlyCurrentLeft", 3, 2, {1, 3}, -1},
                      NextCase{"PastTheEnd", 3, 7, {1}, 2}, NextCase{"NoLevels", 0, 1, {}, -1}),
    [](const ::testing::TestParamInfo<NextCase>& info) { return std::string(info.param.name); });

// The main levels won so far, the level just played, those opened by an ad, and the level to go
// to. An empty expected value means there is no further level.
struct AfterWinCase {
  const char* name;
  std::vector<int64_t> won;
  int64_t current;
  std::set<int64_t> unlockedByAd;
  std::optional<int64_t> expected;
};

// Needs the store as well as the parameter, because the wins are recorded with Level::Complete and
// read back from there.
class MainAfterWin : public LevelStore, public ::testing::WithParamInterface<AfterWinCase> {};

TEST_P(MainAfterWin, FollowsTheHighestWonLevel) {
  const AfterWinCase& c = GetParam();
  for (int64_t n : c.won) Level::Complete("main", n, 1, 0);
  const auto byAd = [&](int64_t n) { return c.unlockedByAd.count(n) > 0; };
  // The chapter has 10 levels in all these cases.
  EXPECT_EQ(Level::MainLevelAfterWin(c.current, 10, byAd), c.expected);
}

// Replaying 2 after winning up to 6 leads to 7. In SkippedAheadByAd, level 5 was opened by an ad
// and 4 is not won, so 5 does not count as the front and play goes on from 2 to 3. Once 4 is won
// too, 5 counts and the answer is 6. Winning 10 of 10 leaves nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, MainAfterWin,
    ::testing::Values(AfterWinCase{"InOrder", {1, 2, 3}, 3, {}, 4},
                      AfterWinCase{"ReplayOfAnOldLevel", {1, 2, 3, 4, 5, 6}, 2, {}, 7},
                      AfterWinCase{"SkippedAheadByAd", {1, 2, 5}, 2, {5}, 3},
                      AfterWinCase{"AdLevelWithItsPredecessorWon", {1, 2, 3, 4, 5}, 4, {5}, 6},
                      AfterWinCase{"LastLevelWon", {1, 10}, 1, {}, std::nullopt}),
    [](const ::testing::TestParamInfo<AfterWinCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ProgressionTest
