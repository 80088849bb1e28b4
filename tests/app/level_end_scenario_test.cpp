// Winning a book through the headless runner: what the store holds afterwards and where
// the player goes on to.
#include <string>

#include "game_run.h"

namespace {

// The first book has 9 stickers to place; tile 0 always holds the next one.
std::string WinFirstBook() {
  std::string out = R"([{"op":"wait","s":0.5},)";
  for (int i = 0; i < 9; ++i) out += R"({"op":"drag_tile","tile":0,"to":"slot"},{"op":"wait","s":0.6},)";
  return out;
}

using LevelEndScenario = GameRun;

TEST_F(LevelEndScenario, TheWinIsSavedAtOnceAndSurvivesAKill) {
  if (!ContentBuilt()) GTEST_SKIP() << "the book content was not built";
  // Killed well before the finale ends: only the save made at the win can hold the records.
  Result r = Run(WinFirstBook() + R"({"op":"wait","s":0.5},{"op":"state"},{"op":"kill"}])", "--level main:1");
  ASSERT_EQ(r.states.size(), 1u) << Stderr();
  EXPECT_TRUE(r.states[0].GetBool("won")) << r.states[0].Dump();
  EXPECT_EQ(r.states[0].GetInt("level"), 1);
  ASSERT_TRUE(std::filesystem::exists(dir / "data" / "save.dat"));

  Result dump = RunGame("--dump-store");
  ASSERT_EQ(dump.status, 0) << Stderr();
  ASSERT_EQ(dump.states.size(), 1u);
  const auto& store = dump.states[0];
  EXPECT_EQ(store.GetDouble("level_main_1"), 1.0) << store.Dump();
  EXPECT_EQ(store.GetInt64("level_main_completed"), 1) << store.Dump();
}

TEST_F(LevelEndScenario, AfterTheWinSequenceTheSecondBookIsInPlay) {
  if (!ContentBuilt()) GTEST_SKIP() << "the book content was not built";
  // 2 s into the finale the first book is still shown; the whole finale takes 6.4 s, then the
  // result screen shows and its next button opens the second book.
  Result r = Run(WinFirstBook() + R"({"op":"wait","s":2},{"op":"state"},{"op":"wait","s":6},)"
                                  R"({"op":"until","state":{"popup":"result"},"s":5},{"op":"wait","s":3},)"
                                  R"({"op":"click","name":"ResultNextButton"},)"
                                  R"({"op":"until","state":{"level":2,"transitioning":false},"s":10},{"op":"state"}])",
                 "--level main:1");
  ASSERT_EQ(r.status, 0) << Stderr();
  ASSERT_EQ(r.states.size(), 2u);
  const auto& finale = r.states[0];
  EXPECT_EQ(finale.GetInt("level"), 1) << finale.Dump();
  EXPECT_TRUE(finale.GetBool("won"));
  const auto& next = r.states[1];
  EXPECT_EQ(next.GetString("scene"), "Game");
  EXPECT_EQ(next.GetString("mode"), "main");
  EXPECT_EQ(next.GetInt("level"), 2) << next.Dump();
  EXPECT_EQ(next.GetInt("placed"), 0);
  EXPECT_FALSE(next.GetBool("won"));
  EXPECT_NE(Stderr().find("Opening main level 2"), std::string::npos) << Stderr();

  Result dump = RunGame("--dump-store");
  ASSERT_EQ(dump.status, 0) << Stderr();
  ASSERT_EQ(dump.states.size(), 1u);
  EXPECT_EQ(dump.states[0].GetInt64("level_main"), 2) << dump.states[0].Dump();
  EXPECT_EQ(dump.states[0].GetInt64("level_main_completed"), 1);
}

}  // namespace
