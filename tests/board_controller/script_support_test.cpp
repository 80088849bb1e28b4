/*
 * Plays a level from the outside: it asks for screen positions, feeds raw pointer events between
 * them and reads the outcome from the state report. The positions are optionals, empty when
 * nothing answers to the index, so they are tested before they are dereferenced.
 */
#include <optional>
#include <vector>

#include "app/game_script_support.h"
#include "board/items/sticker_slot.h"
#include "engine/core/world.h"
#include "engine/debug/state_report.h"
#include "engine/input/input.h"
#include "game_fixture.h"

namespace BoardControllerTest {
namespace {

using Engine::Vector2;

void Step() { Engine::World::Get().Step(kFrame); }

// A scripted finger: press on the tile, move over a few frames, let go.
void Drag(Vector2 from, Vector2 to) {
  Engine::Input::FeedPointerDown(0, from);
  Step();
  // The moves reach 25, 50, 75 and 100 percent of the way, with a frame after each so the game
  // sees them one at a time.
  for (int k = 1; k <= 4; ++k) {
    Engine::Input::FeedPointerMove(0, from + (to - from) * (k / 4.0f));
    Step();
  }
  Engine::Input::FeedPointerUp(0, to);
  Step();
}

FixtureLevel ScriptRow(int count) {
  FixtureLevel level;
  for (int i = 0; i < count; ++i) level.stickers.push_back(FixtureSticker::At({-3.0f + 1.5f * i, 3}, {1, 1.5f}));
  return level;
}

TEST_F(GameFixture, ScriptedFingerPlaysTheLevelThroughTheTrayTiles) {
  Open(ScriptRow(4));
  Engine::Json state = Engine::StateReport::Get().Build();
  EXPECT_EQ(state.Get("tray").Dump(), "[0,1,2]");
  EXPECT_EQ(state.GetInt("total"), 4);
  EXPECT_FALSE(state.GetBool("finished"));

  for (int placed = 1; placed <= 4; ++placed) {
    // Index 0 is asked for in every round although sticker 0 is spent after the first: it counts
    // among what is still offered and is not a sticker number.
    auto tile = Sticker::ScriptTileScreenPosition(0);
    auto slot = Sticker::ScriptSlotScreenPosition(0);
    ASSERT_TRUE(tile && slot) << placed;
    Drag(*tile, *slot);
    StepSeconds(0.5f);
    EXPECT_EQ(Engine::StateReport::Get().Build().GetInt("placed"), placed);
  }
  state = Engine::StateReport::Get().Build();
  EXPECT_TRUE(state.GetBool("won"));
  EXPECT_EQ(state.Get("tray").Dump(), "[-1,-1,-1]");
  EXPECT_FALSE(Sticker::ScriptTileScreenPosition(0));
}

TEST_F(GameFixture, ScriptProbesCountOnlyTilesThatOfferASticker) {
  Open(ScriptRow(2));
  EXPECT_TRUE(Sticker::ScriptTileScreenPosition(1));
  // Two stickers leave the third tile empty, so index 2 has no position.
  EXPECT_FALSE(Sticker::ScriptTileScreenPosition(2));
  EXPECT_FALSE(Sticker::ScriptTileScreenPosition(-1));
  EXPECT_EQ(Engine::StateReport::Get().Build().Get("tray").Dump(), "[0,1,-1]");
}

// A plain TEST without the fixture, so no level is opened before the probes are called.
TEST(ScriptSupport, NothingWithoutALevel) {
  EXPECT_FALSE(Sticker::ScriptTileScreenPosition(0));
  EXPECT_FALSE(Sticker::ScriptSlotScreenPosition(0));
}

}  // namespace
}  // namespace BoardControllerTest
