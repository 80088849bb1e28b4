/*
 * Checks replacing several files in two phases: Stage prepares all the new contents, and Commit
 * then puts each one in place separately. Every test starts with files "a" and "b" holding old
 * text. The staged objects live in an inner block, so their destruction, which must clean up
 * whatever was not committed, happens before the final folder listing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_replacement.h"
#include "platform/files.h"
#include "temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Directory order is unspecified, hence the sort. Dot files are listed too, so a leftover
// temporary file would show.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class FileReplacementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Platform::WriteFileAtomic(temp.path() / "a", "old a"));
    ASSERT_TRUE(Platform::WriteFileAtomic(temp.path() / "b", "old b"));
  }
  TempFolder temp;
};

TEST_F(FileReplacementTest, StagedFilesReplaceTheirTargetsOnlyWhenCommitted) {
  // "a" and "b" replace existing files, while "c" has no target yet and must not appear before its
  // commit.
  const Platform::FileReplacement::Request requests[] = {
      {temp.path() / "a", "new a"}, {temp.path() / "b", "new b"}, {temp.path() / "c", "new c"}};
  {
    auto staged = Platform::FileReplacement::Stage(requests);
    ASSERT_EQ(staged.size(), 3u);
    for (const auto& file : staged) EXPECT_TRUE(file.Ready()) << file.Error();
    // Until committed, the targets keep their bytes.
    EXPECT_EQ(Platform::ReadFile(temp.path() / "a"), "old a");
    EXPECT_FALSE(fs::exists(temp.path() / "c"));
    ASSERT_TRUE(staged[0].Commit());
    ASSERT_TRUE(staged[2].Commit());
    // The refused second commit must also leave "a" with the bytes of the first, which is checked
    // after the block.
    EXPECT_FALSE(staged[0].Commit()) << "a replacement is used once";
  }
  EXPECT_EQ(Platform::ReadFile(temp.path() / "a"), "new a");
  EXPECT_EQ(Platform::ReadFile(temp.path() / "b"), "old b");
  EXPECT_EQ(Platform::ReadFile(temp.path() / "c"), "new c");
  // The uncommitted one left no temporary file.
  EXPECT_EQ(Names(temp.path()), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(FileReplacementTest, OneFailingRequestLeavesTheOthersReady) {
  fs::create_directory(temp.path() / "folder");
  const Platform::FileReplacement::Request requests[] = {
      {temp.path() / "missing" / "x", "never"},  // no folder to write in
      {temp.path() / "a", "new a"},
      {temp.path() / "folder", "not over a folder"},  // stages, but cannot take a folder's place
      {temp.path() / "", "no name"},
  };
  {
    auto staged = Platform::FileReplacement::Stage(requests);
    EXPECT_FALSE(staged[0].Ready());
    EXPECT_NE(staged[0].Error().find("cannot create a file in the folder of " + (temp.path() / "missing" / "x").string()),
              std::string::npos)
        << staged[0].Error();
    EXPECT_FALSE(staged[0].Commit());
    EXPECT_TRUE(staged[1].Ready());
    // This request fails later than the others: staging succeeds, and its error is filled in only
    // once Commit has tried to replace the folder.
    ASSERT_TRUE(staged[2].Ready()) << staged[2].Error();
    EXPECT_FALSE(staged[2].Commit());
    EXPECT_NE(staged[2].Error().find("cannot replace " + (temp.path() / "folder").string()), std::string::npos)
        << staged[2].Error();
    EXPECT_FALSE(staged[3].Ready());
    EXPECT_NE(staged[3].Error().find("no file name"), std::string::npos) << staged[3].Error();
    // Committed last, after the other three have failed, to show that their failures do not spoil
    // it.
    EXPECT_TRUE(staged[1].Commit());
  }
  EXPECT_EQ(Platform::ReadFile(temp.path() / "a"), "new a");
  EXPECT_TRUE(fs::is_directory(temp.path() / "folder"));
  // The listing also proves that the folder "missing" was not created and that the failed commit
  // left nothing behind.
  EXPECT_EQ(Names(temp.path()), (std::vector<std::string>{"a", "b", "folder"}));
}

}  // namespace
