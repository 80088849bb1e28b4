/*
 * Checks where the data folder goes by default and that it is created only when asked.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/data_folder.h"
#include "platform/files.h"
#include "temp_folder.h"

namespace fs = std::filesystem;
using Platform::DataFolder;

// The first path counts only if it is absolute; otherwise the home folder is used, and without a
// home the current directory.
TEST(DataFolder, DefaultFollowsXdgRules) {
  struct Case {
    const char* xdg;
    const char* home;
    fs::path expected;
  };
  const Case cases[] = {
      {"/data/xdg", "/home/ana", "/data/xdg/stickerbook"},
      {nullptr, "/home/ana", "/home/ana/.local/share/stickerbook"},
      {"", "/home/ana", "/home/ana/.local/share/stickerbook"},
      {"relative/dir", "/home/ana", "/home/ana/.local/share/stickerbook"},
      {nullptr, nullptr, "./stickerbook"},
      {nullptr, "", "./stickerbook"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DataFolder::DefaultRoot(c.xdg, c.home), c.expected)
        << (c.xdg ? c.xdg : "(unset)") << " / " << (c.home ? c.home : "(unset)");
  }
}

TEST(DataFolder, EnsureCreatesTheFolderOnDemand) {
  TempFolder temp;
  const DataFolder folder(temp.path() / "deep" / "data");
  // Constructing a DataFolder touches nothing on disk; Ensure() creates the missing parents as
  // well.
  EXPECT_FALSE(fs::exists(folder.Root()));
  std::string error;
  ASSERT_TRUE(folder.Ensure(&error)) << error;
  EXPECT_TRUE(Platform::IsWritableDirectory(folder.Root()));
  EXPECT_TRUE(folder.Ensure(&error)) << "a second call is fine";
  EXPECT_EQ(folder.PathOf("prefs.json"), temp.path() / "deep" / "data" / "prefs.json");

  // A plain file already holds the path, so no folder can be made there, and the error must name
  // the path.
  ASSERT_TRUE(Platform::WriteFileAtomic(temp.path() / "file", "x"));
  EXPECT_FALSE(DataFolder(temp.path() / "file").Ensure(&error));
  EXPECT_NE(error.find("file"), std::string::npos) << error;
}
