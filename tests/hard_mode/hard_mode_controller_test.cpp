// The hard shelf's spans, its badge and the rewards its levels pay, over an empty store.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "../progression/progression_fixture.h"
#include "progression/model/hard_mode_controller.h"
#include "services/prefs/secure_prefs.h"

namespace {

using Sticker::HardModeController;

// Adds nothing to the shared fixture but a suite name. The reward test below is a plain TEST,
// because GetLevelReward works from its two arguments alone.
class HardModeControllerTest : public ProgressionTest::ProgressionFixture {};

TEST_F(HardModeControllerTest, MainWinsOpenSpansThatNeverClose) {
  struct Step {
    int64_t mainLevelWon;
    int32_t span;
    bool hard10Locked, hard11Locked;
  };
  // In the order played: a replay of an earlier level never takes a span away.
  const Step steps[] = {
      {1, 0, true, true},   {9, 0, true, true},     {10, 1, false, true}, {19, 1, false, true},
      {20, 2, false, false}, {3, 2, false, false}, {0, 2, false, false}, {-5, 2, false, false},
  };
  for (const Step& s : steps) {
    // Takes the number of the main level won, not a span: 10 and 19 both give span 1, and 20 gives
    // span 2. The steps share one store, so 3, 0 and -5 meet an open span 2 and must leave it.
    HardModeController::SetCurrentSpanIndex(s.mainLevelWon);
    SCOPED_TRACE("main level " + std::to_string(s.mainLevelWon));
    EXPECT_EQ(HardModeController::SpanIndex(), s.span);
    // Each span opens ten hard levels, so at span 1 hard level 10 is open while 11 stays locked
    // until main level 20.
    EXPECT_EQ(HardModeController::UnlockedLevelCount(), s.span * 10);
    EXPECT_EQ(HardModeController::IsLocked(10), s.hard10Locked);
    EXPECT_EQ(HardModeController::IsLocked(11), s.hard11Locked);
    // The stored value is read after each step, so a new span has to be written at once and a
    // lower level must not overwrite it.
    EXPECT_EQ(Tamber::SecurePrefs::GetInt(HardModeController::PrefsSpanIndex), s.span);
  }
}

TEST_F(HardModeControllerTest, RequiredMainLevelIsTheEndOfTheSpan) {
  // Rounds up to a multiple of ten, with the multiple itself unchanged: 10 stays 10 and 11 becomes
  // 20.
  const std::pair<int64_t, int64_t> cases[] = {{1, 10}, {9, 10}, {10, 10}, {11, 20}, {20, 20}, {21, 30}, {100, 100}};
  for (auto [hard, main] : cases) EXPECT_EQ(HardModeController::GetRequiredLevelNumber(hard), main) << "hard " << hard;
}

TEST_F(HardModeControllerTest, BadgeShowsUntilTheNewSpanIsSeen) {
  EXPECT_FALSE(HardModeController::IsUnlockedNewLevels());
  HardModeController::SetCurrentSpanIndex(10);
  EXPECT_TRUE(HardModeController::IsUnlockedNewLevels());
  // Saves the current span as the last one noticed. The badge shows while the current span is
  // above it: level 15 keeps span 1 against a noticed 1, and level 20 makes it 2 against 1.
  HardModeController::ActualizeLastIndex();
  EXPECT_FALSE(HardModeController::IsUnlockedNewLevels());
  EXPECT_EQ(Tamber::SecurePrefs::GetInt(HardModeController::PrefsLastNoticedIndex), 1);
  // Another level of the same span brings nothing new; the next span does.
  HardModeController::SetCurrentSpanIndex(15);
  EXPECT_FALSE(HardModeController::IsUnlockedNewLevels());
  HardModeController::SetCurrentSpanIndex(20);
  EXPECT_TRUE(HardModeController::IsUnlockedNewLevels());
}

TEST(HardModeRewards, LevelsPayTheListInTurn) {
  const std::vector<std::string> seven{"a", "b", "c", "d", "e", "f", "g"};
  const std::vector<std::string> none;
  struct Case {
    const std::vector<std::string>* list;
    int64_t level;
    std::optional<std::string> reward;
  };
  // Levels count from 1, so the index is (level - 1) % size: level 8 of seven gives 0, which is
  // "a" again. Levels below 1 and an empty list pay nothing; the empty list has to be caught
  // before the remainder, which would divide by zero.
  const Case cases[] = {
      {&seven, 1, "a"}, {&seven, 7, "g"}, {&seven, 8, "a"}, {&seven, 9, "b"}, {&seven, 0, std::nullopt},
      {&seven, -1, std::nullopt}, {&none, 1, std::nullopt}, {&none, 9, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(HardModeController::GetLevelReward(c.level, *c.list), c.reward)
        << "level " << c.level << " of " << c.list->size();
}


}  // namespace
