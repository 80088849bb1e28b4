// The game's log through the real program: a run logs only warnings and errors unless asked
// for more, by --verbose or the services settings' verboseLog.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../platform/temp_folder.h"
#include "program_run.h"

namespace {

namespace fs = std::filesystem;

// A wrong drop: its sound and the level's opening are info lines.
constexpr const char* kScript =
    R"([{"op":"wait","s":0.5},{"op":"drag_tile","tile":0,"to":[20,300],"s":0.3},{"op":"wait","s":0.5}])";

// Runs one headless level on the script and returns what it wrote to stderr.
std::string RunLevel(const std::string& extraArgs, const fs::path& folder) {
  const fs::path script = folder / "script.json";
  std::ofstream(script) << kScript;
  const AppTest::ProgramRun run = AppTest::RunCommand(
      AppTest::QuotedProgram() + " --headless --level main:1 --data '" + (folder / "data").string() + "' --out '" +
      folder.string() + "' --script '" + script.string() + "' " + extraArgs + " 2>&1 >/dev/null");
  EXPECT_EQ(run.status, 0) << run.output;
  return run.output;
}

struct LogCase {
  const char* name;
  bool verboseFlag;
  bool verboseSetting;
  bool infoShown;
};

class QuietLog : public ::testing::TestWithParam<LogCase> {};

TEST_P(QuietLog, InfoLinesOnlyWhenAskedFor) {
  if (!AppTest::BooksBuilt()) GTEST_SKIP() << "the book content was not built";
  const LogCase& c = GetParam();
  TempFolder folder;
  std::string args = c.verboseFlag ? "--verbose" : "";
  if (c.verboseSetting) {
    const fs::path settings = folder.path() / "settings.json";
    std::ofstream(settings) << R"({"verboseLog": true})";
    args += " --settings '" + settings.string() + "'";
  }
  const std::string err = RunLevel(args, folder.path());
  EXPECT_EQ(err.find("Sound: wrong") != std::string::npos, c.infoShown) << err;
  EXPECT_EQ(err.find("Opening main level 1") != std::string::npos || err.find("Level Started") != std::string::npos,
            c.infoShown)
      << err;
}

INSTANTIATE_TEST_SUITE_P(Cases, QuietLog,
                         ::testing::Values(LogCase{"ByDefault", false, false, false},
                                           LogCase{"WithTheFlag", true, false, true},
                                           LogCase{"WithTheSetting", false, true, true}),
                         [](const ::testing::TestParamInfo<LogCase>& info) { return info.param.name; });

}  // namespace
