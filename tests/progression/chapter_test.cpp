/*
 * Checks how a Chapter turns a level number into content: wrapping over a repeatable chain,
 * counting levels along next, building the file path and reading that file. The file tests write
 * their level texts through the fixture before they call GetLevel.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/log.h"
#include "progression/model/chapter.h"
#include "progression_fixture.h"

namespace ProgressionTest {
namespace {

using Orvo::Chapter;

struct WrapCase {
  int64_t level;
  int64_t count;
  int64_t expected;
};

class ChapterWrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(ChapterWrap, KeepsTheSignOfTheLevel) {
  EXPECT_EQ(Chapter::Wrap(GetParam().level, GetParam().count), GetParam().expected);
}

// Levels count from 1, so a multiple of the count maps to the count itself and not to 0: 60 over
// 30 gives 30, and 61 gives 1. Level 0 stays 0, and a count of zero or less returns the level
// unchanged.
INSTANTIATE_TEST_SUITE_P(Cases, ChapterWrap,
                         ::testing::Values(WrapCase{1, 30, 1}, WrapCase{30, 30, 30}, WrapCase{31, 30, 1},
                                           WrapCase{60, 30, 30}, WrapCase{61, 30, 1}, WrapCase{0, 30, 0},
                                           WrapCase{41, 40, 1}, WrapCase{7, 0, 7}, WrapCase{7, -3, 7}));

// A repeatable chain of 10 + 20 levels.
struct RepeatableChain {
  // first.next points into the same object, so a copy of the chain would still link to the second
  // chapter of the original.
  RepeatableChain() {
    first.levelType = "daily";
    first.levelCount = 10;
    first.repeatable = true;
    first.next = &second;
    second.levelType = "daily";
    second.levelCount = 20;
  }
  Chapter first;
  Chapter second;
};

TEST(ChapterCounts, AddUpTheChainButLevelCountIsTheFirstChapterOnly) {
  RepeatableChain chain;
  EXPECT_EQ(chain.first.LevelCount(), 10);
  EXPECT_EQ(chain.first.LevelCountFromAllChapters(), 30);
  EXPECT_EQ(chain.second.LevelCountFromAllChapters(), 20);
}

TEST(ChapterCounts, ACircularChainIsCountedOnce) {
  RepeatableChain chain;
  chain.second.next = &chain.first;
  EXPECT_EQ(chain.first.LevelCountFromAllChapters(), 30);
}

TEST(ChapterContentLevel, WrapsOverTheWholeChainOnlyWhenRepeatable) {
  RepeatableChain chain;
  EXPECT_EQ(chain.first.ContentLevel(31), 1);
  // The wrap uses all 30 levels of the chain; with the first chapter's own 10, level 60 would give
  // 10.
  EXPECT_EQ(chain.first.ContentLevel(60), 30);
  EXPECT_EQ(chain.first.ContentLevel(0), 0);
  chain.first.repeatable = false;
  EXPECT_EQ(chain.first.ContentLevel(31), 31);
}

TEST(ChapterPaths, JoinFolderPrefixVariantAndPostfix) {
  Chapter c;
  c.levelType = "hard";
  EXPECT_EQ(c.LevelPath(4), "Levels/hard/level_4.txt");
  EXPECT_EQ(c.LevelPath(4, "_b"), "Levels/hard/level_4_b.txt");
  // A prefix replaces the whole default "level_", underscore included.
  c.levelPrefix = "stage";
  c.levelPostfix = ".bytes";
  EXPECT_EQ(c.LevelPath(12), "Levels/hard/stage12.bytes");
}

class ChapterFiles : public ProgressionFixture {};

TEST_F(ChapterFiles, ARepeatableChainReadsTheWrappedLevelsFile) {
  WriteStageFiles("daily", 1, 30);
  RepeatableChain chain;
  EXPECT_EQ(chain.first.GetLevel(31), StageText("daily", 1));
  EXPECT_EQ(chain.first.GetLevel(60), StageText("daily", 30));
  // Level 17 falls in the second chapter, yet the file number stays 17 and does not restart at 7.
  EXPECT_EQ(chain.first.GetLevel(17), StageText("daily", 17));
}

TEST_F(ChapterFiles, AVariantIsPreferredWhenItsFileExists) {
  WriteStageFiles("main", 1, 2);
  WriteFile("StreamingAssets/Levels/main/level_2_night.txt", "night");
  Chapter c;
  c.levelType = "main";
  c.levelCount = 2;
  EXPECT_EQ(c.GetLevel(2, "_night"), "night");
  // Level 1 has no night file, so the plain one is read.
  EXPECT_EQ(c.GetLevel(1, "_night"), StageText("main", 1));
  EXPECT_EQ(c.GetLevel(1, ""), StageText("main", 1));
}

TEST_F(ChapterFiles, AMissingFileGivesNothing) {
  Engine::Log::Capture capture;
  Chapter c;
  c.levelType = "vip";
  EXPECT_FALSE(c.GetLevel(3).has_value());
}

}  // namespace
}  // namespace ProgressionTest
