// Starting the game as a player would, through the headless runner: the preloader, the
// first screen per launch, the page turning between screens, and the account deletion.
#include <string>

#include "game_run.h"

namespace {

using StartupRun = GameRun;

// Both launches share one store: the first finds no earlier session and goes straight to level 1,
// and the second finds a count of 1, raises it to 2 and stops at the menu.
TEST_F(StartupRun, ThePreloaderShowsThreeSecondsThenTheFirstLaunchPlaysAndLaterOnesOpenTheMenu) {
  if (!ContentBuilt()) GTEST_SKIP() << "the book content was not built";
  // The first state is taken at 2.9 s, just inside the three seconds of loading. The second comes
  // at 5.9 s, which leaves 2.9 s for the turn into the game to finish.
  Result first = Run(R"([{"op":"wait","s":2.9},{"op":"state"},{"op":"wait","s":3},{"op":"state"},{"op":"quit"}])", "");
  ASSERT_EQ(first.status, 0) << Stderr();
  ASSERT_EQ(first.states.size(), 2u);
  const auto& loading = first.states[0];
  EXPECT_EQ(loading.GetString("scene"), "Start") << loading.Dump();
  EXPECT_TRUE(loading.GetBool("transitioning"));
  EXPECT_TRUE(loading.Get("loading").IsObject());
  const auto& playing = first.states[1];
  EXPECT_EQ(playing.GetString("scene"), "Game") << playing.Dump();
  EXPECT_EQ(playing.GetString("mode"), "main");
  EXPECT_EQ(playing.GetInt("level"), 1);
  EXPECT_FALSE(playing.GetBool("transitioning"));
  EXPECT_EQ(playing.GetInt("hints"), 1);
  // The store is read by a separate run after the game has quit, so the count seen here is the
  // saved one.
  Result dump = RunGame("--dump-store");
  ASSERT_EQ(dump.states.size(), 1u);
  EXPECT_EQ(dump.states[0].GetInt64("SessionCount"), 1) << dump.states[0].Dump();

  Result second = Run(R"([{"op":"until","state":{"scene":"Menu","transitioning":false},"s":15},{"op":"state"},{"op":"quit"}])", "");
  ASSERT_EQ(second.status, 0) << Stderr();
  dump = RunGame("--dump-store");
  ASSERT_EQ(dump.states.size(), 1u);
  EXPECT_EQ(dump.states[0].GetInt64("SessionCount"), 2) << dump.states[0].Dump();
}

// A fresh store would open the game instead of the menu, so one short launch has to come first.
TEST_F(StartupRun, TheMenuOpensTheBookBehindATurningPage) {
  if (!ContentBuilt()) GTEST_SKIP() << "the book content was not built";
  ASSERT_EQ(Run(R"([{"op":"wait","s":4},{"op":"quit"}])", "").status, 0) << Stderr();
  // The second click on PlayButton follows a state that is still transitioning, yet the run must
  // settle in Game on level 1.
  Result r = Run(R"([{"op":"until","state":{"scene":"Menu","transitioning":false},"s":15},
      {"op":"click","name":"PlayButton"},{"op":"wait","s":0.3},{"op":"state"},{"op":"screenshot","file":"cover.png"},
      {"op":"click","name":"PlayButton"},
      {"op":"until","state":{"scene":"Game","transitioning":false},"s":5},{"op":"state"}])",
                 "");
  ASSERT_EQ(r.status, 0) << Stderr();
  ASSERT_EQ(r.states.size(), 2u);
  EXPECT_TRUE(r.states[0].GetBool("transitioning")) << r.states[0].Dump();
  EXPECT_EQ(r.states[1].GetInt("level"), 1) << r.states[1].Dump();
  EXPECT_TRUE(std::filesystem::exists(dir / "out" / "cover.png"));
}

// Progress is saved first, deleted in a second launch, and a third launch must then behave like
// the very first.
TEST_F(StartupRun, DeletingTheAccountThenAKillLeavesAFirstLaunch) {
  if (!ContentBuilt()) GTEST_SKIP() << "the book content was not built";
  // Level 1 with two stickers placed, then a launch into the menu.
  ASSERT_EQ(Run(R"([{"op":"wait","s":4},{"op":"drag_tile","tile":0,"to":"slot"},{"op":"wait","s":0.6},
      {"op":"drag_tile","tile":0,"to":"slot"},{"op":"wait","s":0.6},{"op":"quit"}])", "").status, 0) << Stderr();
  Result dump = RunGame("--dump-store");
  ASSERT_EQ(dump.states.size(), 1u);
  // Without saved progress here, its absence after the deletion would prove nothing.
  ASSERT_TRUE(dump.states[0].Get("world_info_1").IsString() || dump.states[0].Get("world_info_1").IsObject())
      << dump.states[0].Dump();

  // The state is taken between the click and the answer, while the dialog is open. Ending with
  // kill instead of quit means the deletion must already be stored 0.5 s after the answer.
  Result r = Run(R"([{"op":"until","state":{"scene":"Menu","transitioning":false},"s":15},
      {"op":"click","name":"DeleteAccountButton"},{"op":"state"},{"op":"dialog","button":"Delete"},
      {"op":"wait","s":0.5},{"op":"kill"}])", "");
  ASSERT_EQ(r.status, 0) << Stderr();
  ASSERT_EQ(r.states.size(), 1u);
  EXPECT_EQ(r.states[0].Get("dialog").GetString("title"), "Delete account") << r.states[0].Dump();
  dump = RunGame("--dump-store");
  ASSERT_EQ(dump.states.size(), 1u);
  const auto& store = dump.states[0];
  EXPECT_FALSE(store.Get("world_info_1").IsString() || store.Get("world_info_1").IsObject()) << store.Dump();
  // Null means the key is gone; a counter merely set back to 0 would fail here.
  EXPECT_TRUE(store.Get("SessionCount").IsNull()) << store.Dump();
  EXPECT_TRUE(store.Get("startDataLoaded").IsNull()) << store.Dump();

  // Reaching Game without a click is the first-launch path, and placed must be 0 although two
  // stickers were placed before.
  Result again = Run(R"([{"op":"until","state":{"scene":"Game","transitioning":false},"s":15},{"op":"state"}])", "");
  ASSERT_EQ(again.status, 0) << Stderr();
  ASSERT_EQ(again.states.size(), 1u);
  EXPECT_EQ(again.states[0].GetInt("level"), 1);
  EXPECT_EQ(again.states[0].GetInt("placed"), 0) << again.states[0].Dump();
  EXPECT_EQ(again.states[0].GetInt("hints"), 1);
}

}  // namespace
