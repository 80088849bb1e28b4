/*
 * Pins the fixed table of level modes and the default level selection. The parameterized test
 * compares each mode's values with a row written out by hand and checks that its id leads back to
 * the same object. The other tests cover the table's size, its ends, unknown ids and the return to
 * defaults after a reset.
 */
#include <gtest/gtest.h>

#include <string>

#include "progression/model/level_mode.h"
#include "progression/model/level_selection.h"

namespace BoardControllerTest {
namespace {

using Sticker::LevelMode;

// One expected row. The values are repeated here rather than read from the mode, so a change to
// the table has to be made in both places.
struct ModeCase {
  const LevelMode* mode;
  const char* id;
  const char* metadataPath;
  const char* missionName;
  int minLevelToDownload;
  int downloadDistance;
};

class LevelModes : public ::testing::TestWithParam<ModeCase> {};

TEST_P(LevelModes, CarryTheirFixedValues) {
  const ModeCase& c = GetParam();
  EXPECT_EQ(c.mode->id, c.id);
  EXPECT_EQ(c.mode->metadataPath, c.metadataPath);
  EXPECT_EQ(c.mode->MissionName, c.missionName);
  EXPECT_EQ(c.mode->MinLevelToDownload, c.minLevelToDownload);
  EXPECT_EQ(c.mode->DownloadDistance, c.downloadDistance);
  // Compares addresses: the lookup must return the shared mode object, not an equal copy.
  EXPECT_EQ(LevelMode::FromId(c.id), c.mode);
  EXPECT_EQ(c.mode->StageFilePath(12), std::string("Levels/") + c.id + "/level_12.txt");
}

INSTANTIATE_TEST_SUITE_P(
    All, LevelModes,
    ::testing::Values(ModeCase{&LevelMode::Normal, "main", "Metadata/level_", "Level", 6, 2},
                      ModeCase{&LevelMode::Premium, "premium", "Metadata/Premiums/level_", "Premium", 1, 4},
                      ModeCase{&LevelMode::Collection, "collection", "Metadata/Collections/level_", "Collection", 1, 15},
                      ModeCase{&LevelMode::Daily, "daily", "Metadata/Dailies/level_", "Daily", 0, 0},
                      ModeCase{&LevelMode::Hard, "hard", "Metadata/Hards/level_", "Hard", 0, 2},
                      ModeCase{&LevelMode::Vip, "vip", "Metadata/Vips/level_", "Vip", 0, 5}));

TEST(LevelModeTable, HoldsTheSixModesInOrderAndNothingElse) {
  const auto& all = LevelMode::All();
  ASSERT_EQ(all.size(), 6u);
  EXPECT_EQ(all[0], &LevelMode::Normal);
  EXPECT_EQ(all[5], &LevelMode::Vip);
  // The lookup is case-sensitive, and an unknown id gives null.
  EXPECT_EQ(LevelMode::FromId("Main"), nullptr);
  EXPECT_EQ(LevelMode::FromId(""), nullptr);
}

TEST(LevelSelectionSeam, DefaultsToMainLevelOneAndTheImmediateTray) {
  // The selection is shared static state, so the test first moves away from the defaults and then
  // shows that Reset restores all three values.
  Sticker::LevelSelection::Select(LevelMode::Hard, 7);
  Sticker::LevelSelection::SetSpawnMode(Sticker::SpawnMode::Normal);
  EXPECT_EQ(&Sticker::LevelSelection::SelectedMode(), &LevelMode::Hard);
  EXPECT_EQ(Sticker::LevelSelection::SelectedLevel(), 7);
  Sticker::LevelSelection::Reset();
  EXPECT_EQ(&Sticker::LevelSelection::SelectedMode(), &LevelMode::Normal);
  EXPECT_EQ(Sticker::LevelSelection::SelectedLevel(), 1);
  EXPECT_EQ(Sticker::LevelSelection::CurrentSpawnMode(), Sticker::SpawnMode::Immediate);
}

}  // namespace
}  // namespace BoardControllerTest
