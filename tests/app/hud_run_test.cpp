// The HUD in the running game: its state line, and the home button taking the player to the
// menu with the level in play saved on the way.
#include <string>

#include "game_run.h"
#include "progression/level_mode.h"
#include "progression/user_data.h"

namespace {

using HudRun = GameRun;

TEST_F(HudRun, TheHomeButtonLeavesForTheMenuAndSavesTheLevel) {
  if (!ContentBuilt()) GTEST_SKIP() << "the book content was not built";
  Result r = Run(R"([{"op":"wait","s":0.5},{"op":"drag_tile","tile":0,"to":"slot"},{"op":"wait","s":1},
                    {"op":"state"},{"op":"click","name":"HomeButton"},
                    {"op":"until","state":{"scene":"Menu","transitioning":false},"s":20},{"op":"state"}])",
                 "--level main:1");
  ASSERT_EQ(r.status, 0) << Stderr();
  ASSERT_EQ(r.states.size(), 2u);
  const Engine::Json& hud = r.states[0].Get("hud");
  EXPECT_EQ(hud.GetString("placed"), "1") << r.states[0].Dump();
  EXPECT_EQ(hud.GetString("target"), std::to_string(r.states[0].GetInt("total")));
  EXPECT_FALSE(hud.GetBool("hidden"));
  EXPECT_EQ(hud.Get("powerups").Get("hint").GetString("state"), "ready");
  EXPECT_EQ(hud.Get("powerups").Get("compass").GetInt("amount"), 1);
  EXPECT_EQ(r.states[1].GetString("scene"), "Menu");

  Result dump = RunGame("--dump-store");
  ASSERT_EQ(dump.status, 0) << Stderr();
  ASSERT_EQ(dump.states.size(), 1u);
  // The level in play is in the store with its one placed sticker.
  const std::string key = Sticker::UserData::GetPrefsKey(Sticker::LevelMode::Normal, 1);
  auto info = Engine::Json::Parse(dump.states[0].GetString(key));
  ASSERT_TRUE(info) << dump.states[0].Dump();
  EXPECT_EQ(info->Get("placedStickers").Dump(), "[1]") << info->Dump();
}

}  // namespace
