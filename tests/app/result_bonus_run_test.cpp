// The result screen's bonus through the headless runner: a watched ad grants a hint or a
// compass, the reward popup offers to double it for a second ad, and "no thanks" keeps the
// single reward. Ads are quick here: ready a tenth of a second after each request, one
// second long.
#include <string>

#include "game_run.h"

namespace {

class ResultBonusRun : public GameRun {
 protected:
  // Main level 1 won and its result screen fully in.
  static std::string WinToResult() {
    std::string out = R"([{"op":"wait","s":0.5},)";
    for (int i = 0; i < 9; ++i) out += R"({"op":"drag_tile","tile":0,"to":"slot"},{"op":"wait","s":0.6},)";
    return out + R"({"op":"until","state":{"popup":"result"},"s":15},{"op":"wait","s":3},{"op":"state"},)";
  }
  // An ad watched to its end, then closed.
  static std::string WatchAd() { return R"({"op":"wait","s":1.3},{"op":"click","name":"AdCloseButton"},{"op":"wait","s":0.3},)"; }

  std::string Settings(const std::string& ads) {
    std::ofstream(dir / "settings.json") << "{\"ads\":" << ads << "}";
    return "--level main:1 --settings " + (dir / "settings.json").string();
  }
  static int64_t Powerups(const Engine::Json& state) { return state.GetInt64("hints") + state.GetInt64("compasses"); }
};

const char* kQuickAds = R"({"latency_s":0.1,"duration_s":1})";

TEST_F(ResultBonusRun, AWatchedDoubleDoublesTheBonus) {
  if (!ContentBuilt()) GTEST_SKIP() << "the book content was not built";
  Result r = Run(WinToResult() + R"({"op":"click","name":"ResultBonusButton"},)" + WatchAd() +
                     R"({"op":"until","state":{"popup":"reward"},"s":3},{"op":"state"},
                        {"op":"click","name":"ResultNextButton"},{"op":"wait","s":0.5},
                        {"op":"click","name":"RewardDoubleButton"},)" +
                     WatchAd() + R"({"op":"wait","s":2},{"op":"state"}])",
                 Settings(kQuickAds));
  ASSERT_EQ(r.status, 0) << Stderr();
  ASSERT_EQ(r.states.size(), 3u);
  const int64_t before = Powerups(r.states[0]);
  EXPECT_EQ(Powerups(r.states[1]), before + 1) << r.states[1].Dump();
  EXPECT_EQ(Powerups(r.states[2]), before + 2) << r.states[2].Dump();
  EXPECT_NE(r.states[2].GetString("popup"), "reward") << "the popup closes after the double";
  EXPECT_EQ(r.states[2].GetInt("level"), 1) << "the result screen under the popup takes no taps";
}

TEST_F(ResultBonusRun, NoThanksAfterItsDelayKeepsTheSingleBonus) {
  if (!ContentBuilt()) GTEST_SKIP() << "the book content was not built";
  Result r = Run(WinToResult() + R"({"op":"click","name":"ResultBonusButton"},)" + WatchAd() +
                     R"({"op":"until","state":{"popup":"reward"},"s":3},{"op":"wait","s":1.6},
                        {"op":"click","name":"RewardNoThanksButton"},{"op":"wait","s":1},{"op":"state"}])",
                 Settings(kQuickAds));
  ASSERT_EQ(r.status, 0) << Stderr();
  ASSERT_EQ(r.states.size(), 2u);
  EXPECT_EQ(Powerups(r.states[1]), Powerups(r.states[0]) + 1) << r.states[1].Dump();
  EXPECT_NE(r.states[1].GetString("popup"), "reward");
}

TEST_F(ResultBonusRun, WithoutAnAdTheOopsAlertShowsAndNothingIsGranted) {
  if (!ContentBuilt()) GTEST_SKIP() << "the book content was not built";
  Result r = Run(WinToResult() + R"({"op":"click","name":"ResultBonusButton"},{"op":"wait","s":0.5},{"op":"state"},
                                    {"op":"dialog","button":"Ok"},{"op":"wait","s":0.5},{"op":"state"}])",
                 Settings(R"({"fill":0})"));
  ASSERT_EQ(r.status, 0) << Stderr();
  ASSERT_EQ(r.states.size(), 3u);
  EXPECT_EQ(r.states[1].Get("dialog").GetString("title"), "Oops") << r.states[1].Dump();
  EXPECT_EQ(Powerups(r.states[2]), Powerups(r.states[0]));
  EXPECT_EQ(r.states[2].GetString("popup"), "result") << "the bonus stays offered";
}

}  // namespace
