// Whole sessions through the headless runner, the way a player's fingers would play them.
#include <string>

#include "game_run.h"

namespace {

std::string Repeat(const std::string& step, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += step + ",";
  return out;
}

std::vector<int> Tray(const Engine::Json& state) {
  std::vector<int> out;
  for (const auto& t : state.Get("tray").Elements()) out.push_back(t.AsInt());
  return out;
}

using Scenario = GameRun;

TEST_F(Scenario, DraggingEveryTileToItsSlotWinsTheFirstBook) {
  if (!ContentBuilt()) GTEST_SKIP() << "the book content was not built";
  // The first book has 9 stickers to place; tile 0 always holds the next one.
  std::string script = "[{\"op\":\"wait\",\"s\":0.5},{\"op\":\"state\"}," +
                       Repeat(R"({"op":"drag_tile","tile":0,"to":"slot"},{"op":"wait","s":0.6})", 9) +
                       R"({"op":"wait","s":3},{"op":"state"},{"op":"screenshot","file":"won.png"}])";
  Result r = Run(script, "--level main:1");
  ASSERT_EQ(r.status, 0) << Stderr();
  ASSERT_EQ(r.states.size(), 2u);
  const auto& start = r.states[0];
  EXPECT_EQ(start.GetString("scene"), "Game");
  EXPECT_EQ(start.GetString("mode"), "main");
  EXPECT_EQ(start.GetInt("level"), 1);
  EXPECT_EQ(start.GetInt("placed"), 0);
  EXPECT_FALSE(start.GetBool("won"));
  const auto& end = r.states[1];
  EXPECT_EQ(end.GetInt("placed"), end.GetInt("total"));
  EXPECT_TRUE(end.GetBool("won")) << end.Dump();
  EXPECT_EQ(Tray(end), (std::vector<int>{-1, -1, -1}));
}

TEST_F(Scenario, WrongDropsComeBackToTheTray) {
  if (!ContentBuilt()) GTEST_SKIP() << "the book content was not built";
  // First onto the sky far from its slot, then back onto the tray itself.
  std::string script = R"([{"op":"wait","s":0.5},{"op":"state"},
      {"op":"drag_tile","tile":0,"to":[60,160]},{"op":"wait","s":0.6},{"op":"state"},
      {"op":"drag_tile","tile":0,"to":[450,1040]},{"op":"wait","s":0.6},{"op":"state"}])";
  Result r = Run(script, "--level main:1");
  ASSERT_EQ(r.status, 0) << Stderr();
  ASSERT_EQ(r.states.size(), 3u);
  for (const auto& s : r.states) {
    EXPECT_EQ(s.GetInt("placed"), 0);
    EXPECT_EQ(Tray(s), Tray(r.states[0])) << "the sticker is offered again in its tile";
  }
  // Only the drop on the board shows the wrong mark; putting it back on the tray does not.
  std::string log = Stderr();
  size_t wrong = 0;
  for (size_t at = log.find("Sound: wrong"); at != std::string::npos; at = log.find("Sound: wrong", at + 1)) ++wrong;
  EXPECT_EQ(wrong, 1u) << log;
}

TEST_F(Scenario, ALevelLeftForTheBackgroundResumesInBothTrayModes) {
  if (!ContentBuilt()) GTEST_SKIP() << "the book content was not built";
  struct Case {
    const char* spawnMode;
    std::vector<int> trayAfterResume;
  } cases[] = {
      // Stickers 1 and 2 placed (0 is the wall, built at the start): the next three in order.
      {"immediate", {3, 4, 5}},
      // Pages of three: 0, 1 and 2 are all filled, so the tray opens on the page from 3.
      {"normal", {3, 4, 5}},
  };
  for (const auto& c : cases) {
    std::filesystem::remove_all(dir / "data");
    std::ofstream(dir / "settings.json") << "{\"spawn_mode\":\"" << c.spawnMode << "\"}";
    std::string settings = "--settings " + (dir / "settings.json").string() + " --level main:1";
    Result first = Run(R"([{"op":"wait","s":0.5},
        {"op":"drag_tile","tile":0,"to":"slot"},{"op":"wait","s":0.6},
        {"op":"drag_tile","tile":0,"to":"slot"},{"op":"wait","s":0.6},
        {"op":"state"},{"op":"pause"},{"op":"kill"}])",
                       settings);
    ASSERT_EQ(first.status, 0) << Stderr();
    ASSERT_EQ(first.states.size(), 1u);
    EXPECT_EQ(first.states[0].GetInt("placed"), 2) << c.spawnMode;
    Result second = Run(R"([{"op":"wait","s":0.5},{"op":"state"}])", settings);
    ASSERT_EQ(second.status, 0) << Stderr();
    ASSERT_EQ(second.states.size(), 1u);
    EXPECT_EQ(second.states[0].GetInt("placed"), 2) << c.spawnMode << " " << second.states[0].Dump();
    EXPECT_EQ(Tray(second.states[0]), c.trayAfterResume) << c.spawnMode;
  }
}

TEST_F(Scenario, TheStoreKeepsTheChosenLevelAndCanBeDumped) {
  if (!ContentBuilt()) GTEST_SKIP() << "the book content was not built";
  Result played = Run(R"([{"op":"wait","s":0.3},{"op":"quit"}])", "--level main:2");
  ASSERT_EQ(played.status, 0) << Stderr();
  EXPECT_TRUE(std::filesystem::exists(dir / "data" / "save.dat"));
  EXPECT_TRUE(std::filesystem::exists(dir / "data" / "backup.dat"));
  Result dump = RunGame("--dump-store");
  ASSERT_EQ(dump.status, 0) << Stderr();
  ASSERT_EQ(dump.states.size(), 1u);
  EXPECT_EQ(dump.states[0].GetInt("level_main"), 2) << dump.states[0].Dump();
  // The balances the state line shows come from the same store.
  Result again = Run(R"([{"op":"state"}])", "");
  ASSERT_EQ(again.states.size(), 1u);
  EXPECT_EQ(again.states[0].GetInt64("keys"), 0);
  EXPECT_TRUE(again.states[0].Get("hints").IsInt());
  EXPECT_TRUE(again.states[0].Get("compasses").IsInt());
  // Looking does not write: the files are as the game left them.
  auto before = std::filesystem::last_write_time(dir / "data" / "save.dat");
  RunGame("--dump-store");
  EXPECT_EQ(std::filesystem::last_write_time(dir / "data" / "save.dat"), before);
}

}  // namespace
