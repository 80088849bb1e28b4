/*
 * Tests how level modes get their chapters from stage files on disk, and how the chosen mode and
 * level live in the preference store. A test writes files or preferences through the fixture,
 * calls ChaptersSetup, LevelLoader or LevelSelection, and reads the outcome back through the mode
 * objects and often through the raw store keys too. The mode's id ties the parts together: it is
 * the chapter's level type and the ending of the store key.
 */
#include <gtest/gtest.h>

#include <string>

#include "board/level_loader.h"
#include "progression/model/chapter.h"
#include "progression/model/chapters_setup.h"
#include "progression/model/level.h"
#include "progression/model/level_mode.h"
#include "progression/model/level_selection.h"
#include "progression_fixture.h"

namespace ProgressionTest {
namespace {

using Sticker::LevelMode;

class ChaptersAtStartUp : public ProgressionFixture {};

TEST_F(ChaptersAtStartUp, EveryModeGetsTheStageFilesOfItsFolderUpToTheFirstGap) {
  WriteStageFiles("main", 1, 4);
  WriteStageFiles("hard", 1, 2);
  // Stage 3 of hard is left out, so its count must stop at 2 although files 4 and 5 exist.
  WriteStageFiles("hard", 4, 5);
  WriteStageFiles("daily", 1, 3);
  Sticker::ChaptersSetup::AttachAll();

  for (const LevelMode* mode : LevelMode::All()) {
    // Fatal on null, because the lines below dereference the chapter.
    ASSERT_NE(mode->Chapter(), nullptr) << mode->id;
    EXPECT_EQ(mode->Chapter()->levelType, mode->id);
    EXPECT_EQ(mode->Chapter()->levelPrefix, "level_");
    EXPECT_EQ(mode->Chapter()->levelPostfix, ".txt");
    EXPECT_EQ(mode->Chapter()->next, nullptr);
    EXPECT_EQ(mode->Chapter()->repeatable, mode == &LevelMode::Daily) << mode->id;
  }
  EXPECT_EQ(LevelMode::Normal.Chapter()->LevelCount(), 4);
  EXPECT_EQ(LevelMode::Hard.Chapter()->LevelCount(), 2);
  EXPECT_EQ(LevelMode::Daily.Chapter()->LevelCount(), 3);
  // Premium has no files at all, yet it still gets a chapter, with a count of zero.
  EXPECT_EQ(LevelMode::Premium.Chapter()->LevelCount(), 0);
  // Daily is the repeatable chapter: level 4 of 3 wraps round to the text of stage 1.
  EXPECT_EQ(LevelMode::Daily.Chapter()->GetLevel(4), StageText("daily", 1));

  Sticker::ChaptersSetup::DetachAll();
  for (const LevelMode* mode : LevelMode::All()) EXPECT_EQ(mode->Chapter(), nullptr);
}

TEST_F(ChaptersAtStartUp, MainLevelCountFollowsTheChapterAndFallsBackToTheFiles) {
  WriteStageFiles("main", 1, 3);
  // No chapter is attached yet, so this 3 comes from counting the files.
  EXPECT_EQ(Sticker::LevelLoader::MainChapterLevelCount(), 3);
  Orvo::Chapter configured;
  configured.levelType = "main";
  configured.levelCount = 2;
  LevelMode::Normal.AssignChapter(&configured);
  // An assigned chapter outranks the disk: its count of 2 is given although three files exist.
  EXPECT_EQ(Sticker::LevelLoader::MainChapterLevelCount(), 2);
  // With two levels in the chapter, level 3 is one past the end and maps to file 1. Premium has no
  // chapter here, so its number passes through unchanged.
  EXPECT_EQ(Sticker::LevelLoader::StageFileLevel(LevelMode::Normal, 3), 1);
  EXPECT_EQ(Sticker::LevelLoader::StageFileLevel(LevelMode::Premium, 3), 3);
}

TEST_F(ChaptersAtStartUp, MainLevelPastTheChapterOpensTheWrappedFileButItsOwnDescriptor) {
  WriteStageFiles("main", 1, 40);
  WriteFile("Metadata/level_1.json", R"({"levelNumber": 1, "stickerCount": 4, "title": "first"})");
  WriteFile("Metadata/level_41.json", R"({"levelNumber": 41, "stickerCount": 4, "title": "forty-first"})");
  Sticker::ChaptersSetup::AttachAll();
  ASSERT_EQ(LevelMode::Normal.Chapter()->LevelCount(), 40);

  Sticker::LevelSelection::Select(LevelMode::Normal, 41);
  const LevelMode& mode = Sticker::LevelSelection::SelectedMode();
  // The selected number stays 41; wrapping happens only when a stage file is looked up.
  const int64_t level = Sticker::LevelSelection::SelectedLevel();
  ASSERT_EQ(&mode, &LevelMode::Normal);
  ASSERT_EQ(level, 41);

  const int64_t fileLevel = Sticker::LevelLoader::StageFileLevel(mode, level);
  EXPECT_EQ(fileLevel, 1);
  EXPECT_EQ(mode.Chapter()->GetLevel(fileLevel), StageText("main", 1));
  // The descriptor is asked for with the unwrapped number. Passing fileLevel instead would load
  // the one titled "first".
  const auto descriptor = mode.LoadMetadata(level);
  ASSERT_TRUE(descriptor.has_value());
  EXPECT_EQ(descriptor->levelNumber, 41);
  EXPECT_EQ(descriptor->title, "forty-first");
}

class Selection : public ProgressionFixture {};

TEST_F(Selection, LivesInTheStoreUnderTheModesKey) {
  Sticker::LevelSelection::Select(LevelMode::Hard, 7);
  EXPECT_EQ(Orvo::Level::SelectedType(), "hard");
  EXPECT_EQ(Tamber::SecurePrefs::GetLong("level_hard"), 7);
  EXPECT_EQ(&Sticker::LevelSelection::SelectedMode(), &LevelMode::Hard);
  EXPECT_EQ(Sticker::LevelSelection::SelectedLevel(), 7);

  // This goes past LevelSelection straight to the store-backed class, so the 9 below shows that
  // SelectedLevel does not answer from a copy kept by its own Select.
  Orvo::Level::Select("hard", 9);
  EXPECT_EQ(Sticker::LevelSelection::SelectedLevel(), 9);
}

TEST_F(Selection, IsReadBackAfterTheStoreIsReopened) {
  Sticker::LevelSelection::Select(LevelMode::Vip, 3);
  const auto file = Tamber::SecurePrefs::Serialize();
  ASSERT_TRUE(file.has_value());
  // Opening the store again empties it, so the 3 read below can only come from the serialized
  // file.
  ASSERT_TRUE(Tamber::SecurePrefs::Init(kEntryKey, kFileKey));
  ASSERT_TRUE(Tamber::SecurePrefs::Deserialize(*file));
  EXPECT_EQ(Sticker::LevelSelection::SelectedLevel(), 3);
}

TEST_F(Selection, ResetGoesBackToMainLevelOneAndTheImmediateTray) {
  Sticker::LevelSelection::Select(LevelMode::Collection, 5);
  // Moved off Immediate first, so that Reset has something to undo.
  Sticker::LevelSelection::SetSpawnMode(Sticker::SpawnMode::Normal);
  Sticker::LevelSelection::Reset();
  EXPECT_EQ(&Sticker::LevelSelection::SelectedMode(), &LevelMode::Normal);
  EXPECT_EQ(Sticker::LevelSelection::SelectedLevel(), 1);
  EXPECT_EQ(Sticker::LevelSelection::CurrentSpawnMode(), Sticker::SpawnMode::Immediate);
  // Reset changes which mode is selected but leaves the number stored for the mode it left.
  EXPECT_EQ(Tamber::SecurePrefs::GetLong("level_collection"), 5);
}

TEST_F(Selection, ANumberBelowOneSelectsLevelOne) {
  // The number is raised to 1 before it is written, as the raw key shows, not merely when it is
  // read.
  Sticker::LevelSelection::Select(LevelMode::Premium, 0);
  EXPECT_EQ(Sticker::LevelSelection::SelectedLevel(), 1);
  EXPECT_EQ(Tamber::SecurePrefs::GetLong("level_premium"), 1);
}

TEST(LevelModeText, IsTheModeId) {
  for (const LevelMode* mode : LevelMode::All()) {
    EXPECT_EQ(mode->ToString(), mode->id);
    // The conversion has to hand out the id itself and not a copy, hence the comparison of
    // addresses.
    const std::string& text = *mode;
    EXPECT_EQ(&text, &mode->id);
    EXPECT_EQ(LevelMode::FindById(text), mode);
  }
  // Lookup is exact: a capital letter or a trailing space finds no mode.
  EXPECT_EQ(LevelMode::FindById("Main"), nullptr);
  EXPECT_EQ(LevelMode::FindById("main "), nullptr);
}

}  // namespace
}  // namespace ProgressionTest
