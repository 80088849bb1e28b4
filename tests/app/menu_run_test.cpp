// The menu as a player meets it through the headless runner: the shelves on a second
// launch, opening a book from its tile, and a won book opening the next one.
#include <string>

#include "game_run.h"

namespace {

using MenuRun = GameRun;

// Returns an unfinished script: the array is open and ends in a comma, so the caller must add at
// least one more step and the closing bracket.
std::string WinFirstBookAfterThePreloader() {
  std::string out = R"([{"op":"wait","s":4},)";
  // Nine drags place the whole first book. Tile 0 is used each time because the next sticker moves
  // into it, and the wait gives each drop time to settle.
  for (int i = 0; i < 9; ++i) out += R"({"op":"drag_tile","tile":0,"to":"slot"},{"op":"wait","s":0.6},)";
  return out;
}

TEST_F(MenuRun, TheSecondLaunchShowsTheShelvesAndATileOpensItsBook) {
  if (!ContentBuilt()) GTEST_SKIP() << "the book content was not built";
  // The first launch goes to the book and not the menu, so it is run and quit without placing a
  // sticker; only the launch after it shows the shelves.
  ASSERT_EQ(Run(R"([{"op":"wait","s":4},{"op":"quit"}])", "").status, 0) << Stderr();
  Result r = Run(R"([{"op":"until","state":{"scene":"Menu","transitioning":false},"s":15},{"op":"wait","s":0.2},
      {"op":"state"},{"op":"screenshot","file":"home.png"},
      {"op":"click","name":"BookTile_main_1"},
      {"op":"until","state":{"scene":"Game","transitioning":false},"s":5},{"op":"state"}])", "");
  ASSERT_EQ(r.status, 0) << Stderr();
  // One entry for each state step: the menu first, then the opened book.
  ASSERT_EQ(r.states.size(), 2u);
  const auto& menu = r.states[0].Get("menu");
  EXPECT_EQ(menu.GetString("page"), "home") << r.states[0].Dump();
  EXPECT_FALSE(menu.GetBool("hard"));
  EXPECT_EQ(menu.Get("tiles").GetString("main_1"), "open");
  // Nothing was won in the first launch, so the second book must still be locked.
  EXPECT_EQ(menu.Get("tiles").GetString("main_2"), "locked");
  EXPECT_EQ(r.states[1].GetString("mode"), "main") << r.states[1].Dump();
  EXPECT_EQ(r.states[1].GetInt("level"), 1);
}

TEST_F(MenuRun, AWonFirstBookShowsCompleteAndOpensTheSecond) {
  if (!ContentBuilt()) GTEST_SKIP() << "the book content was not built";
  // With no level argument the first launch plays book 1. The win has to carry over to the next
  // run, which reads it back as tile states.
  ASSERT_EQ(Run(WinFirstBookAfterThePreloader() + R"({"op":"wait","s":1},{"op":"quit"}])", "").status, 0) << Stderr();
  Result r = Run(R"([{"op":"until","state":{"scene":"Menu","transitioning":false},"s":15},{"op":"wait","s":0.2},
      {"op":"state"},{"op":"screenshot","file":"home_won.png"},
      {"op":"click","name":"TabPremium"},{"op":"wait","s":0.2},{"op":"state"},{"op":"screenshot","file":"premium.png"},
      {"op":"click","name":"TabCollection"},{"op":"wait","s":0.2},{"op":"screenshot","file":"collection.png"},
      {"op":"click","name":"TabDaily"},{"op":"wait","s":0.2},{"op":"screenshot","file":"daily.png"},
      {"op":"click","name":"TabHome"},{"op":"click","name":"HardSwitch"},{"op":"wait","s":0.2},{"op":"state"},
      {"op":"screenshot","file":"hard.png"},{"op":"quit"}])", "");
  ASSERT_EQ(r.status, 0) << Stderr();
  // Screenshots add no entry, so the indexes are 0 for home, 1 for premium and 2 for home after
  // the hard switch.
  ASSERT_EQ(r.states.size(), 3u);
  const auto& tiles = r.states[0].Get("menu").Get("tiles");
  EXPECT_EQ(tiles.GetString("main_1"), "complete") << r.states[0].Dump();
  EXPECT_EQ(tiles.GetString("main_2"), "open");
  // Winning one book opens just the next one: main_2 opens while main_3 stays locked.
  EXPECT_EQ(tiles.GetString("main_3"), "locked");
  EXPECT_EQ(r.states[1].Get("menu").GetString("page"), "premium");
  EXPECT_TRUE(r.states[2].Get("menu").GetBool("hard"));
}

}  // namespace
