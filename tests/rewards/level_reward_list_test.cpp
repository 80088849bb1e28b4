// What won levels pay, as content lists it: the lists' content form, what a bad entry costs,
// and which entry a hard or daily level takes.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/json/content_warnings.h"
#include "engine/json/json.h"
#include "playscreen/rewards/level_reward_list.h"
#include "progression/model/level_mode.h"

namespace {

using Sticker::LevelMode;
using Sticker::LevelRewardList;

// The path doubles as the prefix of each warning, so the expected texts are built from it.
constexpr const char* kDocument = "Rewards/Lists/levels.json";

// Gives an empty list if the text is not valid JSON, after recording a failure, so a typing
// mistake in a case does not crash the test.
LevelRewardList ListFrom(const std::string& text) {
  // The names are checked against the shipped rewards.
  Engine::Resources::SetRoot(std::string(STICKER_BINARY_DIR) + "/content");
  auto json = Engine::Json::Parse(text);
  EXPECT_TRUE(json) << text;
  return json ? LevelRewardList::FromJson(*json, kDocument) : LevelRewardList{};
}

struct FormCase {
  const char* about;
  const char* json;
  std::vector<std::string> hard, daily;
  // Each warning expected, in order, after the document's name.
  std::vector<std::string> warnings;
};

// Places in warnings count from 0 and refer to the list as written: the 3 is hard[1]. Skipped
// entries leave no gap, so "hint_1", third in the text, becomes the second hard reward. A list of
// the wrong type costs that list alone; the other is still read.
TEST(LevelRewardListForm, BadEntriesAreSkippedAndNamedByTheirPlace) {
  const FormCase cases[] = {
      {"both lists as written", R"({"hard":["key_1","bundle_hint_compass"],"daily":["hint_1"]})",
       {"key_1", "bundle_hint_compass"}, {"hint_1"}, {}},
      {"an entry that is not a name", R"({"hard":["key_1",3,"hint_1",""]})", {"key_1", "hint_1"}, {},
       {"hard[1]: expected a reward name, got a number (3)", "hard[3]: an empty reward name; skipped"}},
      {"a name of no reward", R"({"daily":["hint_1","gold_9"]})", {}, {"hint_1"},
       {"daily[1]: \"gold_9\" is no reward; skipped"}},
      {"a list that is not one", R"({"hard":"key_1","daily":["compass_1"]})", {}, {"compass_1"},
       {"hard: expected a list, got a string"}},
      {"an unknown list", R"({"hard":["key_1"],"main":["key_2"]})", {"key_1"}, {}, {"unknown key \"main\""}},
      {"not an object", R"(["key_1"])", {}, {}, {"expected an object, got a list"}},
  };
  for (const FormCase& c : cases) {
    SCOPED_TRACE(c.about);
    // Holds the log for the length of one case; the warnings themselves are checked through
    // ContentWarnings below.
    Engine::Log::Capture logs;
    const LevelRewardList list = ListFrom(c.json);
    EXPECT_EQ(list.Hard(), c.hard);
    EXPECT_EQ(list.Daily(), c.daily);
    std::vector<std::string> expected;
    for (const std::string& w : c.warnings) expected.push_back(std::string(kDocument) + ": " + w);
    // Take also empties the store, so each case sees its own warnings. The whole vector is
    // compared: an extra, missing or reordered warning fails.
    EXPECT_EQ(Engine::ContentWarnings::Take(), expected);
  }
}

// Levels count from 1 and entries from 0. With three hard entries, level 4 takes (4 - 1) % 3 = 0,
// "key_1", and level 11 takes 10 % 3 = 1, "hint_1". Daily levels do not wrap: with two entries,
// level 3 has none. Level 0 and the other modes pay nothing.
TEST(LevelRewardListPays, HardLevelsTakeTheListInTurnAndDailyLevelsTheirOwnEntry) {
  const LevelRewardList list = ListFrom(R"({"hard":["key_1","hint_1","compass_1"],"daily":["hint_1","key_2"]})");
  struct Case {
    const LevelMode* mode;
    int64_t level;
    std::optional<std::string> reward;
  };
  const Case cases[] = {
      {&LevelMode::Hard, 1, "key_1"},      {&LevelMode::Hard, 3, "compass_1"},
      // Past the list's end the hard levels pay it again from its start.
      {&LevelMode::Hard, 4, "key_1"},      {&LevelMode::Hard, 11, "hint_1"},
      {&LevelMode::Hard, 0, std::nullopt}, {&LevelMode::Daily, 1, "hint_1"},
      {&LevelMode::Daily, 2, "key_2"},     {&LevelMode::Daily, 3, std::nullopt},
      {&LevelMode::Daily, 0, std::nullopt}, {&LevelMode::Normal, 1, std::nullopt},
      {&LevelMode::Premium, 1, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(list.RewardOf(*c.mode, c.level), c.reward) << c.mode->id << " " << c.level;
}

TEST(LevelRewardListShipped, EveryHardLevelOfThreeSpansAndEveryDailyLevelPays) {
  Engine::Resources::SetRoot(std::string(STICKER_BINARY_DIR) + "/content");
  const LevelRewardList list = LevelRewardList::Load();
  // Loading the shipped file must raise no warning, so a misspelt reward name in content fails
  // here.
  EXPECT_TRUE(Engine::ContentWarnings::Take().empty());
  for (int64_t level = 1; level <= 30; ++level) EXPECT_TRUE(list.RewardOf(LevelMode::Hard, level)) << "hard " << level;
  // Goes on until a daily level has no metadata, so a daily level added to content without its own
  // reward entry fails the test.
  for (int64_t level = 1; LevelMode::Daily.LoadMetadata(level); ++level)
    EXPECT_TRUE(list.RewardOf(LevelMode::Daily, level)) << "daily " << level;
}

TEST(LevelRewardListShipped, NoFileMeansNoRewardsAndSaysSo) {
  // A folder without the list stands for missing content. Loading must still return a usable,
  // empty list: asking it for hard level 1 gives no reward, although wrapping over zero entries
  // would otherwise divide by zero.
  Engine::Resources::SetRoot(std::string(STICKER_BINARY_DIR) + "/no_such_content");
  Engine::Log::Capture logs;
  const LevelRewardList list = LevelRewardList::Load();
  EXPECT_TRUE(list.Hard().empty());
  EXPECT_FALSE(list.RewardOf(LevelMode::Hard, 1));
  EXPECT_TRUE(logs.Contains("No level rewards at Rewards/Lists/levels.json"));
}

}  // namespace
