// --check-content through the real program: a small broken content folder fails with each
// problem printed; the content the build made passes clean. Neither run may write a save.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../platform/temp_folder.h"
#include "program_run.h"

namespace {

namespace fs = std::filesystem;

using AppTest::ProgramRun;

// Runs the program with XDG_DATA_HOME in `home`, so a save it wrongly made would land there.
ProgramRun RunCheck(const std::string& args, const fs::path& home) {
  // Both streams are joined, so a test can look for warnings, errors and the closing totals in one
  // text. The arguments go to the shell as they are, so callers must quote their paths.
  return AppTest::RunCommand("XDG_DATA_HOME='" + home.string() + "' " + AppTest::QuotedProgram() +
                             " --check-content " + args + " 2>&1");
}

// A file stream does not create folders, so the parents are made first. The text is written at its
// full length, zero bytes included, which the stage file below needs: one length byte, five
// letters and four zeros make its 10 bytes. The stream closes before the function returns.
void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

TEST(CheckContent, ABrokenFolderFailsAndEveryProblemIsPrinted) {
  TempFolder content;
  TempFolder home;
  // Both key members are present, so the unknown "verbose" is the one thing to report here.
  Write(content.path() / "Settings/services.json",
        R"({"securePrefsKey": "0123456789abcdef", "securePrefsSerializeKey": "0123456789abcdef", "verbose": true})");
  Write(content.path() / "Rewards/key_1.json", R"({"type": "key", "amount": 1, "icon": "key"})");
  Write(content.path() / "Rewards/hint_1.json", R"({"type": "powerup", "powerup": "Hint", "amount": "one"})");
  Write(content.path() / "Metadata/level_1.json", R"({"levelNumber": 1, "stickerCount": 3, "cameraData": {"isCustomZoom": 1}})");
  // The text ends where the title's value should begin, so this is not valid JSON and counts as an
  // error, not a warning.
  Write(content.path() / "Metadata/level_2.json", R"({"levelNumber": 2, "title": )");
  // A stage record ("house", no id) cut off inside its position.
  Write(content.path() / "StreamingAssets/Levels/main/level_1.txt", std::string("\x05house\0\0\0\0", 10));
  // The settings file sits in the home folder, outside the content, and is checked along with it.
  const fs::path settings = home.path() / "settings.json";
  Write(settings, R"({"spawn_mod": "normal", "ads": {"fill": 0.5}})");
  const ProgramRun run =
      RunCheck("--content '" + content.path().string() + "' --settings '" + settings.string() + "'", home.path());
  // The test's own file goes before the folder is examined, so whatever is still there at the end
  // was written by the program.
  fs::remove(settings);
  EXPECT_EQ(run.status, 1) << run.output;
  // The settings file is named by its full path, while files of the content are named relative to
  // the content folder.
  EXPECT_NE(run.output.find("warning: " + settings.string() + R"(: unknown key "spawn_mod")"), std::string::npos)
      << run.output;
  // The totals add up from the files above: six in the content and the settings file make 7. The
  // misspelt spawn_mod, verbose, icon, the amount given as text and the numeric isCustomZoom make
  // the 5 warnings.
  for (const char* line : {R"(warning: Settings/services.json: unknown key "verbose")",
                           R"(warning: Rewards/key_1.json: unknown key "icon")",
                           "warning: Rewards/hint_1.json: amount: expected a whole number, got a string",
                           "warning: Metadata/level_1.json: cameraData.isCustomZoom: expected true or false, got a "
                           "number",
                           "error: Metadata/level_2.json: cannot be read",
                           "error: StreamingAssets/Levels/main/level_1.txt: damaged stage file",
                           "7 files, 5 warnings, 3 failures"})
    EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
  EXPECT_TRUE(fs::is_empty(home.path()));
}

// The amounts sit on both sides of the limits 1 and 10000: 0 and 10001 are refused, and 10000
// itself is accepted.
TEST(CheckContent, RewardAmountsOutOfRangeAndABadSpawnModeAreNamed) {
  TempFolder content;
  TempFolder home;
  Write(content.path() / "Settings/services.json",
        R"({"securePrefsKey": "0123456789abcdef", "securePrefsSerializeKey": "0123456789abcdef"})");
  Write(content.path() / "Rewards/key_none.json", R"({"type": "key", "amount": 0})");
  Write(content.path() / "Rewards/hint_many.json", R"({"type": "powerup", "powerup": "Hint", "amount": 10001})");
  // The largest 32-bit number is put inside a bundle, which shows that the range also holds for
  // nested rewards. The report then gives the bundle's name and the entry's index, counted from 0.
  Write(content.path() / "Rewards/bundle_big.json", R"({"type": "bundle", "rewards": [{"type": "key", "amount": 2147483647}]})");
  Write(content.path() / "Rewards/key_most.json", R"({"type": "key", "amount": 10000})");
  const fs::path settings = home.path() / "settings.json";
  Write(settings, R"({"spawn_mode": 5})");
  const ProgramRun run =
      RunCheck("--content '" + content.path().string() + "' --settings '" + settings.string() + "'", home.path());
  fs::remove(settings);
  EXPECT_EQ(run.status, 1) << run.output;
  // The four failures are the three bad amounts and the spawn mode. The check goes on after the
  // first one, so a single run names them all.
  for (const char* line : {R"("Rewards/key_none": "amount" 0 is out of range 1..10000)",
                           R"("Rewards/hint_many": "amount" 10001 is out of range 1..10000)",
                           R"("Rewards/bundle_big": bundle entry 0: "amount" 2147483647 is out of range)",
                           R"("spawn_mode" is "immediate" or "normal", got 5)", "4 failures"})
    EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
  // The reward at the upper limit must not be mentioned at all, not even in a warning.
  EXPECT_EQ(run.output.find("key_most"), std::string::npos) << run.output;
  EXPECT_TRUE(fs::is_empty(home.path()));
}

TEST(CheckContent, ADescriptorWithFewerThanOneStickerIsRefused) {
  TempFolder content;
  TempFolder home;
  Write(content.path() / "Settings/services.json",
        R"({"securePrefsKey": "0123456789abcdef", "securePrefsSerializeKey": "0123456789abcdef"})");
  // The negative count, the zero and the lowest allowed count of 1 each get a descriptor. One of
  // the bad ones is under Hards, so that folder has to be checked as well.
  Write(content.path() / "Metadata/level_1.json", R"({"levelNumber": 1, "stickerCount": -5})");
  Write(content.path() / "Metadata/Hards/level_1.json", R"({"levelNumber": 1, "stickerCount": 0})");
  Write(content.path() / "Metadata/level_2.json", R"({"levelNumber": 2, "stickerCount": 1})");
  const ProgramRun run = RunCheck("--content '" + content.path().string() + "'", home.path());
  EXPECT_EQ(run.status, 1) << run.output;
  // Each bad count is both a warning and a failure, so two bad files give 2 and 2. The services
  // file and three descriptors make the 4 files.
  for (const char* line : {"warning: Metadata/level_1.json: stickerCount: expected a sticker count of at least 1, got -5",
                           "warning: Metadata/Hards/level_1.json: stickerCount: expected a sticker count of at least 1, "
                           "got 0",
                           "4 files, 2 warnings, 2 failures"})
    EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
  EXPECT_EQ(run.output.find("level_2"), std::string::npos) << run.output;
}

TEST(CheckContent, AMissingFolderFails) {
  TempFolder home;
  // The path lies in a fresh temporary folder and is never created, so it cannot exist by
  // accident.
  const ProgramRun run = RunCheck("--content '" + (home.path() / "nothing").string() + "'", home.path());
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find("Settings/services.json: missing"), std::string::npos) << run.output;
}

TEST(CheckContent, TheBuiltContentIsClean) {
  TempFolder home;
  // With no --content the program checks its default content. Unlike the play tests this one does
  // not skip, so it fails where the books have not been built.
  const ProgramRun run = RunCheck("", home.path());
  EXPECT_EQ(run.status, 0) << run.output;
  // The leading space matters: without it "10 warnings, 0 failures" would match as well.
  EXPECT_NE(run.output.find(" 0 warnings, 0 failures"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("warning:"), std::string::npos) << run.output;
  EXPECT_TRUE(fs::is_empty(home.path()));
}

}  // namespace
