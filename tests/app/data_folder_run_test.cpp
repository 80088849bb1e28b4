// The data folder through the real program: --data is always the folder used, whatever its
// plain preferences remember, and --dump-store only ever looks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../platform/temp_folder.h"
#include "program_run.h"

namespace {

namespace fs = std::filesystem;

using AppTest::ProgramRun;

// Runs the program from the folder `cwd` with these arguments, XDG_DATA_HOME in `cwd`.
ProgramRun Program(const fs::path& cwd, const std::string& args) {
  return AppTest::RunCommand("cd '" + cwd.string() + "' && XDG_DATA_HOME='" + cwd.string() + "' " +
                             AppTest::QuotedProgram() + " --headless " + args + " 2>&1");
}

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteBytes(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// A copy of a played data folder still remembers the original in its plain preferences; the
// next run on the copy, named relative to another working directory, must save into the
// copy and remember the copy, absolute.
TEST(DataFolderRun, ACopiedFolderGetsItsOwnProgress) {
  TempFolder root;
  const fs::path original = root.path() / "original";
  const fs::path script = root.path() / "script.json";
  WriteBytes(script, "[]");
  ProgramRun first = Program(root.path(), "--data '" + original.string() + "' --script '" + script.string() + "'");
  ASSERT_EQ(first.status, 0) << first.output;
  ASSERT_TRUE(fs::exists(original / "save.dat")) << first.output;
  fs::create_directories(root.path() / "work");
  fs::copy(original, root.path() / "copy");
  const std::string originalSave = ReadBytes(original / "save.dat");
  const std::string copiedSave = ReadBytes(root.path() / "copy" / "save.dat");

  ProgramRun second = Program(root.path() / "work", "--data ../copy --script '" + script.string() + "'");
  ASSERT_EQ(second.status, 0) << second.output;
  const fs::path copy = fs::canonical(root.path() / "copy");
  EXPECT_EQ(ReadBytes(original / "save.dat"), originalSave) << "the original was written to";
  EXPECT_NE(ReadBytes(copy / "save.dat"), copiedSave) << "the copy got no save";
  EXPECT_NE(second.output.find("is not the one in use; remembering " + copy.string()), std::string::npos)
      << second.output;
  EXPECT_NE(ReadBytes(copy / "prefs.json").find("\"" + copy.string() + "\""), std::string::npos) << ReadBytes(copy / "prefs.json");
  EXPECT_FALSE(fs::exists(root.path() / "work" / "copy"));
}

TEST(DataFolderRun, DumpStoreOfAMissingFolderFailsAndMakesNone) {
  TempFolder root;
  const ProgramRun run = Program(root.path(), "--dump-store --data missing");
  EXPECT_NE(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("there is no data folder"), std::string::npos) << run.output;
  EXPECT_FALSE(fs::exists(root.path() / "missing"));
  EXPECT_FALSE(fs::exists(root.path() / "stickerbook"));
}

TEST(DataFolderRun, DumpStoreOfAnUnreadableSaveFailsAndTouchesNothing) {
  TempFolder root;
  const fs::path data = root.path() / "data";
  fs::create_directories(data);
  WriteBytes(data / "save.dat", "not a save, not a save, not a save");
  WriteBytes(data / "backup.dat", "not a backup either, not a backup");
  const ProgramRun run = Program(root.path(), "--dump-store --data '" + data.string() + "'");
  EXPECT_NE(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("cannot be read"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("{}"), std::string::npos) << run.output;
  EXPECT_EQ(ReadBytes(data / "save.dat"), "not a save, not a save, not a save");
  EXPECT_EQ(ReadBytes(data / "backup.dat"), "not a backup either, not a backup");
  int files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(data)) ++files;
  EXPECT_EQ(files, 2);
}

TEST(DataFolderRun, DumpStoreOfAnEmptyFolderPrintsAnEmptyStore) {
  TempFolder root;
  const ProgramRun run = Program(root.path(), "--dump-store --data '" + root.path().string() + "'");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("{}"), std::string::npos) << run.output;
  EXPECT_TRUE(fs::is_empty(root.path()));
}

// A folder given where a file is wanted is named as a folder, not read as empty text.
TEST(DataFolderRun, AFolderGivenForAFileIsSaidToBeOne) {
  TempFolder root;
  const std::string folder = "'" + root.path().string() + "'";
  const ProgramRun settings = Program(root.path(), "--data data --settings " + folder);
  EXPECT_EQ(settings.status, 2) << settings.output;
  EXPECT_NE(settings.output.find("settings file '" + root.path().string() + "' is a folder"), std::string::npos)
      << settings.output;
  const ProgramRun script = Program(root.path(), "--demo --data data --script " + folder);
  EXPECT_EQ(script.status, 2) << script.output;
  EXPECT_NE(script.output.find("script '" + root.path().string() + "' is a folder"), std::string::npos)
      << script.output;
}

}  // namespace
