/*
 * Drives a four-sticker level through the game fixture to check what is stored and what comes
 * back. Progress is written when onBeforeSaveProgress fires, not when a sticker lands, so the
 * tests place stickers, raise that event, and then read UserData or open the level again. The
 * fixture mode "main" is looked up as LevelMode::Normal, and its level 1 is stored under the prefs
 * key world_info_1. Other tests seed or spoil that stored state before Open, because it is read
 * while the level opens.
 */
#include <vector>

#include "board/items/sticker_slot.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "game_fixture.h"
#include "progression/flow/game_scene.h"
#include "progression/model/level_mode.h"
#include "progression/model/user_data.h"
#include "services/prefs/secure_prefs.h"

namespace BoardControllerTest {
namespace {

using Sticker::LevelMode;
using Sticker::UserData;

FixtureLevel FourStickers(const std::string& mode = "main") {
  FixtureLevel level;
  level.mode = mode;
  level.pictureSize = {24, 32};
  // Stickers 0 to 3 land at x = -3, -1, 1 and 3 with y = 2, so no two share a place.
  for (int i = 0; i < 4; ++i) level.stickers.push_back(FixtureSticker::At({-3.0f + 2.0f * i, 2}));
  return level;
}

TEST_F(GameFixture, SaveRequestStoresThePlacedStickersAndTheCamera) {
  Open(FourStickers());
  ASSERT_TRUE(DropOnSlot(2));
  ASSERT_TRUE(DropOnSlot(0));
  EXPECT_FALSE(UserData::HasLevelInfo(LevelMode::Normal, 1)) << "nothing is written before it is asked for";
  save->onBeforeSaveProgress.Invoke();
  auto saved = UserData::GetLevelInfo(LevelMode::Normal, 1);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->placedStickers, (std::vector<int32_t>{2, 0}));
  EXPECT_FLOAT_EQ(saved->orthoSize, 9);
  EXPECT_FLOAT_EQ(saved->camPosition.z, -20);
  // The prefs key is read directly so that the stored text itself is checked, not only the parsed
  // copy.
  EXPECT_EQ(Tamber::SecurePrefs::GetString("world_info_1"), saved->ToJsonText());
}

TEST_F(GameFixture, ReopenedLevelResumesWhereItWasSaved) {
  content.Write(FourStickers());
  Open(content.root(), "main", 1);
  ASSERT_TRUE(DropOnSlot(1));
  StepSeconds(0.5f);
  save->onBeforeSaveProgress.Invoke();

  // The second load builds the level anew from the store. It is asynchronous, so several frames
  // run before the controller is asked for again.
  Engine::World::Get().scenes().LoadSceneAsync(Sticker::kGameScene);
  for (int i = 0; i < 5; ++i) Step();
  ASSERT_TRUE(Controller()->HasSimulationStarted());
  EXPECT_EQ(Controller()->PlacedStickersCount(), 1);
  EXPECT_TRUE(Slot(1)->IsFilled());
  EXPECT_EQ(TrayShown(), (std::vector<int>{0, 2, 3}));
  EXPECT_EQ(PlayToWin(), 3);
}

TEST_F(GameFixture, AResumedLevelKeepsThePlacementOrderInItsNextSave) {
  // The seed repeats 2 and holds a 9, which lies outside 0 to 3, so 2 and 0 remain. Adding 1 must
  // give {2, 0, 1}; restoring by index would give {0, 2, 1} and lose the order of play.
  SaveState("main", 1, {2, 0, 2, 9});
  Open(FourStickers());
  ASSERT_TRUE(Controller()->HasSimulationStarted());
  EXPECT_EQ(Controller()->PlacedStickersCount(), 2) << "the repeat and the unknown sticker are passed over";
  EXPECT_TRUE(Slot(0)->IsFilled());
  EXPECT_TRUE(Slot(2)->IsFilled());
  ASSERT_TRUE(DropOnSlot(1));
  save->onBeforeSaveProgress.Invoke();
  auto saved = UserData::GetLevelInfo(LevelMode::Normal, 1);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->placedStickers, (std::vector<int32_t>{2, 0, 1}));
}

TEST_F(GameFixture, SaveRequestAfterTheScreenClosedWritesNothing) {
  Open(FourStickers());
  ASSERT_TRUE(DropOnSlot(0));
  Engine::World::Get().scenes().UnloadSceneAsync(Sticker::kGameScene);
  Step(2);
  ASSERT_EQ(Controller(), nullptr);
  save->onBeforeSaveProgress.Invoke();
  EXPECT_FALSE(UserData::HasLevelInfo(LevelMode::Normal, 1));
}

TEST_F(GameFixture, DailyLevelIsNeverSavedButRecordedAsOpened) {
  Open(FourStickers("daily"));
  ASSERT_TRUE(Controller()->HasSimulationStarted());
  EXPECT_FALSE(Controller()->IsAllowedToSave());
  EXPECT_TRUE(UserData::HasOpenDailyChallenge(1));
  ASSERT_TRUE(TapSticker(0));
  StepSeconds(2.2f);
  // One sticker really is placed by now, so the missing level info below comes from the mode and
  // not from a lack of progress.
  ASSERT_EQ(Controller()->PlacedStickersCount(), 1);
  save->onBeforeSaveProgress.Invoke();
  EXPECT_FALSE(UserData::HasLevelInfo(LevelMode::Daily, 1));
}

TEST_F(GameFixture, DamagedSavedStateIsLoggedAndThePlayStartsFresh) {
  // This text cannot be parsed as JSON. The level must still start with nothing placed, and the
  // key must go so that the next opening does not meet the same text.
  Tamber::SecurePrefs::SetString("world_info_1", "{not json");
  Open(FourStickers());
  ASSERT_TRUE(Controller()->HasSimulationStarted());
  EXPECT_EQ(Controller()->PlacedStickersCount(), 0);
  EXPECT_TRUE(logs.Contains("Saved level world_info_1 cannot be read"));
  EXPECT_FALSE(UserData::HasLevelInfo(LevelMode::Normal, 1)) << "the damaged state is deleted";
}

TEST_F(GameFixture, SavedCameraIsRestored) {
  Sticker::LevelInfo info;
  info.placedStickers = {0};
  info.camPosition = {1, -1.5f, -20};
  // An untouched camera is saved with size 9 in the first test, so a camera left at its default
  // would fail here.
  info.orthoSize = 6;
  UserData::SaveLevel(LevelMode::Normal, 1, info);
  Open(FourStickers());
  Engine::Camera* camera = Controller()->MainCamera();
  EXPECT_FLOAT_EQ(camera->transform()->position().x, 1);
  EXPECT_FLOAT_EQ(camera->transform()->position().y, -1.5f);
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 6);
}

}  // namespace
}  // namespace BoardControllerTest
