// Which levels the automatic player is asked to play, and how its options are read.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/autoplay_plan.h"
#include "app/options.h"

namespace {

using Level = App::AutoplayPlan::Level;

// A content with levels in three modes only.
int64_t SmallContent(const std::string& mode) {
  // A mode not listed counts as zero levels, which is how the cases below get a mode that is valid
  // but empty.
  static const std::map<std::string, int64_t> counts = {{"main", 3}, {"daily", 2}, {"vip", 1}};
  const auto it = counts.find(mode);
  return it == counts.end() ? 0 : it->second;
}

TEST(AutoplayPlanTest, ResolvesEachKindOfPickInTheOrderAskedAndEachLevelOnce) {
  struct Case {
    const char* text;
    std::vector<Level> levels;
  };
  // A level keeps the place where it is first named: "main:2,main,main:1" gives 2, then 1 and 3
  // from the whole mode, and nothing more for the last pick.
  const Case cases[] = {
      {"all", {{"main", 1}, {"main", 2}, {"main", 3}, {"daily", 1}, {"daily", 2}, {"vip", 1}}},
      {"daily", {{"daily", 1}, {"daily", 2}}},
      {"main:2", {{"main", 2}}},
      {"vip,main:3", {{"vip", 1}, {"main", 3}}},
      {"main:2,main,main:1", {{"main", 2}, {"main", 1}, {"main", 3}}},
      {"daily,all", {{"daily", 1}, {"daily", 2}, {"main", 1}, {"main", 2}, {"main", 3}, {"vip", 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string why;
    // Parse checks only the text; the level counts come in later, when Levels asks the function it
    // is given for each mode.
    const auto plan = App::AutoplayPlan::Parse(c.text, &why);
    ASSERT_TRUE(plan) << why;
    const auto levels = plan->Levels(SmallContent, &why);
    ASSERT_TRUE(levels) << why;
    EXPECT_EQ(*levels, c.levels);
  }
}

TEST(AutoplayPlanTest, RefusesTextThatNamesNoLevels) {
  // Mode names are case-sensitive, numbers start at 1 with nothing after them, and an empty item
  // between or after commas spoils the whole text.
  for (const char* text : {"", "castle", "main:", "main:0", "main:-1", "main:2x", ":3", "all,", "main,,vip", "Main"}) {
    std::string why;
    EXPECT_FALSE(App::AutoplayPlan::Parse(text, &why)) << text;
    EXPECT_NE(why.find("main, premium, collection, daily, hard, vip"), std::string::npos) << text << ": " << why;
  }
}

TEST(AutoplayPlanTest, ALevelTheContentDoesNotHaveIsNamedWithTheModesCount) {
  struct Case {
    const char* text;
    const char* why;
  };
  const Case cases[] = {
      {"main:4", "main:4: main has 3 levels"},
      {"vip:2", "vip:2: vip has 1 levels"},
      {"hard", "hard has no levels"},
      {"hard:1", "hard:1: hard has no levels"},
  };
  for (const Case& c : cases) {
    std::string why;
    // These parse because the mode names are known; only Levels can tell that the content lacks
    // them. It then returns nothing at all, not the part that exists.
    const auto plan = App::AutoplayPlan::Parse(c.text, &why);
    ASSERT_TRUE(plan) << c.text << ": " << why;
    EXPECT_FALSE(plan->Levels(SmallContent, &why)) << c.text;
    EXPECT_EQ(why, c.why);
  }
  // Every mode empty: "all" is simply nothing to play.
  const auto levels = App::AutoplayPlan::Parse("all", nullptr)->Levels([](const std::string&) { return 0; }, nullptr);
  ASSERT_TRUE(levels);
  EXPECT_TRUE(levels->empty());
}

TEST(AutoplayOptionsTest, TheAutomaticPlayerRunsHeadlessAndAContactSheetAloneMeansEveryLevel) {
  std::string why;
  const auto play = App::ParseOptions({"--autoplay", "main:6"}, &why);
  ASSERT_TRUE(play) << why;
  EXPECT_TRUE(play->headless);
  EXPECT_EQ(play->autoplay, "main:6");
  EXPECT_TRUE(play->contactSheetDir.empty());
  const auto sheet = App::ParseOptions({"--contact-sheet", "sheets"}, &why);
  ASSERT_TRUE(sheet) << why;
  EXPECT_TRUE(sheet->headless);
  // The sheet option fills in "all" when no autoplay pick is given.
  EXPECT_EQ(sheet->autoplay, "all");
  EXPECT_EQ(sheet->contactSheetDir, "sheets");
  EXPECT_FALSE(App::ParseOptions({}, &why)->headless);

  // An option without its value is refused, and so is an unknown mode, already while the options
  // are read. The rest pair the automatic player with another way of running, which cannot be
  // combined with it, even when it is only implied by a contact sheet.
  const std::vector<std::vector<std::string>> bad = {
      {"--autoplay"},
      {"--autoplay", "castle"},
      {"--contact-sheet"},
      {"--autoplay", "all", "--script", "s.json"},
      {"--autoplay", "all", "--level", "main:1"},
      {"--contact-sheet", "d", "--demo"},
      {"--autoplay", "main", "--dump-store"},
      {"--autoplay", "main", "--check-content"},
  };
  for (const auto& args : bad) {
    EXPECT_FALSE(App::ParseOptions(args, &why)) << args.back();
    EXPECT_FALSE(why.empty());
  }
}

}  // namespace
