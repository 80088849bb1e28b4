// The result screen through the headless runner: a first launch plays the first book to
// the win, the result screen shows and its next button opens the second book.
#include <string>

#include "game_run.h"

namespace {

using ResultRun = GameRun;

TEST_F(ResultRun, FirstLaunchWinsTheFirstBookAndGoesOnFromTheResultScreen) {
  if (!ContentBuilt()) GTEST_SKIP() << "the book content was not built";
  std::string script = R"([{"op":"until","state":{"scene":"Game","transitioning":false},"s":30},{"op":"wait","s":0.5},)";
  for (int i = 0; i < 9; ++i) script += R"({"op":"drag_tile","tile":0,"to":"slot"},{"op":"wait","s":0.6},)";
  script += R"({"op":"until","state":{"popup":"result"},"s":15},{"op":"wait","s":3},)"
            R"({"op":"screenshot","file":"result.png"},{"op":"state"},)"
            R"({"op":"click","name":"ResultNextButton"},)"
            R"({"op":"until","state":{"scene":"Game","level":2,"transitioning":false},"s":15},{"op":"state"}])";
  Result r = Run(script, "");
  ASSERT_EQ(r.status, 0) << Stderr();
  ASSERT_EQ(r.states.size(), 2u) << Stderr();
  const auto& shown = r.states[0];
  EXPECT_EQ(shown.GetString("popup"), "result") << shown.Dump();
  EXPECT_EQ(shown.GetInt("level"), 1);
  EXPECT_TRUE(shown.GetBool("won"));
  const auto& next = r.states[1];
  EXPECT_EQ(next.GetInt("level"), 2) << next.Dump();
  EXPECT_FALSE(next.GetBool("won"));
  // The result screen goes with the scene it belonged to.
  EXPECT_NE(next.GetString("popup"), "result");
  EXPECT_TRUE(std::filesystem::exists(dir / "out" / "result.png"));
}

}  // namespace
