// The hint button through the runner: the starting hint is spent, then an ad brings one
// more and the reward popup offers to double it; with no ad to show the "Oops" alert comes instead.
#include <fstream>
#include <string>

#include "game_run.h"

namespace {

class PowerupsRun : public GameRun {
 protected:
  // Writes the settings file into the test's folder and returns the arguments that point to it, so
  // the call can stand directly as the second argument of Run.
  std::string Settings(const std::string& json) {
    const std::filesystem::path file = dir / "settings.json";
    std::ofstream(file) << json;
    return "--level main:1 --settings " + file.string();
  }
};

// Yields four states: [0] before any click, [1] after the starting hint is spent, [2] with the ad
// up, [3] after the ad is closed. The text ends in a comma, so each test adds its own steps and
// the closing bracket.
constexpr const char* kSpendThenAd = R"([{"op":"wait","s":1},{"op":"state"},
  {"op":"click","name":"HintButton"},{"op":"wait","s":0.5},{"op":"state"},
  {"op":"click","name":"HintButton"},{"op":"wait","s":1.5},{"op":"state"},
  {"op":"click","name":"AdCloseButton"},{"op":"wait","s":0.5},{"op":"state"},)";

TEST_F(PowerupsRun, TheAdBringsAHintAndTheDoubleASecond) {
  if (!ContentBuilt()) GTEST_SKIP() << "the book content was not built";
  // The second ad needs 0.1 s to be ready and 1 s to play, so the 1.5 s wait is enough before its
  // close button is clicked. Hints go 1, 0, 1, then 2.
  Result r = Run(std::string(kSpendThenAd) + R"(
    {"op":"click","name":"RewardDoubleButton"},{"op":"wait","s":1.5},{"op":"click","name":"AdCloseButton"},
    {"op":"wait","s":1.5},{"op":"state"},{"op":"quit"}])",
                 Settings(R"({"ads":{"latency_s":0.1,"duration_s":1}})"));
  ASSERT_EQ(r.status, 0) << Stderr();
  ASSERT_EQ(r.states.size(), 5u);
  EXPECT_EQ(r.states[0].GetInt("hints"), 1) << "a fresh player starts with one hint";
  EXPECT_EQ(r.states[1].GetInt("hints"), 0);
  EXPECT_EQ(r.states[2].GetString("popup"), "ad") << r.states[2].Dump();
  EXPECT_EQ(r.states[2].GetInt("hints"), 1) << "granted as the ad says so";
  EXPECT_EQ(r.states[3].GetString("popup"), "reward") << r.states[3].Dump();
  EXPECT_EQ(r.states[4].GetInt("hints"), 2) << r.states[4].Dump();
  EXPECT_TRUE(r.states[4].Get("popup").IsNull()) << r.states[4].Dump();
}

TEST_F(PowerupsRun, DecliningTheDoubleKeepsOne) {
  if (!ContentBuilt()) GTEST_SKIP() << "the book content was not built";
  // Same start as the doubling test, but the offer is turned down, so the last state must still
  // hold the one hint from the first ad.
  Result r = Run(std::string(kSpendThenAd) + R"({"op":"wait","s":1.5},{"op":"click","name":"RewardNoThanksButton"},
    {"op":"wait","s":0.5},{"op":"state"},{"op":"quit"}])",
                 Settings(R"({"ads":{"latency_s":0.1,"duration_s":1}})"));
  ASSERT_EQ(r.status, 0) << Stderr();
  ASSERT_EQ(r.states.size(), 5u);
  EXPECT_EQ(r.states[4].GetInt("hints"), 1) << r.states[4].Dump();
  EXPECT_TRUE(r.states[4].Get("popup").IsNull()) << r.states[4].Dump();
}

TEST_F(PowerupsRun, WithNoAdTheOopsAlertShowsAndNothingIsGranted) {
  if (!ContentBuilt()) GTEST_SKIP() << "the book content was not built";
  // The first click spends the starting hint, so the second finds none left and has to ask for an
  // ad. With fill at 0 the alert comes up, and it is read from the dialog field, not from popup.
  // Hints must be 0 both while it shows and after it is dismissed.
  Result r = Run(R"([{"op":"wait","s":1},{"op":"click","name":"HintButton"},{"op":"wait","s":0.5},
    {"op":"click","name":"HintButton"},{"op":"wait","s":0.5},{"op":"state"},{"op":"dialog","button":"Ok"},
    {"op":"wait","s":0.5},{"op":"state"},{"op":"quit"}])",
                 Settings(R"({"ads":{"fill":0}})"));
  ASSERT_EQ(r.status, 0) << Stderr();
  ASSERT_EQ(r.states.size(), 2u);
  EXPECT_EQ(r.states[0].Get("dialog").GetString("title"), "Oops") << r.states[0].Dump();
  EXPECT_EQ(r.states[0].GetInt("hints"), 0);
  EXPECT_EQ(r.states[1].GetInt("hints"), 0);
}

}  // namespace
