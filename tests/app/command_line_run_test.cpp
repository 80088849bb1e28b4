// The real program on command lines that must not start a game: help, version, no display
// and a content folder that is not built content. Every message about itself starts with
// the program's name.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "../platform/temp_folder.h"
#include "app/options.h"
#include "program_run.h"

namespace {

using AppTest::ProgramRun;

ProgramRun Launch(const std::string& env, const std::string& args, const TempFolder& home) {
  return AppTest::RunCommand("cd '" + home.path().string() + "' && env " + env + " XDG_DATA_HOME='" +
                             home.path().string() + "' " + AppTest::QuotedProgram() + " " + args + " 2>&1");
}

TEST(CommandLineRun, HelpNamesEveryOptionTheProgramTakes) {
  TempFolder home;
  const ProgramRun run = Launch("", "--help", home);
  EXPECT_EQ(run.status, 0) << run.output;
  // Each option the parser takes (with a value where it wants one) starts a line of the help.
  const std::vector<std::vector<std::string>> options = {
      {"--headless"}, {"--script", "s"}, {"--out", "o"},   {"--data", "d"},     {"--content", "c"},
      {"--now", "n"}, {"--seed", "1"},   {"--size", "100x200"}, {"--settings", "s"}, {"--level", "main:1"},
      {"--demo"},     {"--dump-store"},  {"--check-content"}, {"--verbose"},      {"--version"},
      {"--autoplay", "all"}, {"--contact-sheet", "d"},
      {"--help"},     {"-h"}};
  for (const auto& option : options) {
    std::string why;
    EXPECT_TRUE(App::ParseOptions(option, &why)) << option[0] << ": " << why;
    const std::regex described("(^|\n)  (-h, )?" + option[0] + "[ ,\n]");
    EXPECT_TRUE(std::regex_search(run.output, described)) << option[0] << " is not described";
  }
  EXPECT_TRUE(std::filesystem::is_empty(home.path())) << "help wrote something";
}

TEST(CommandLineRun, VersionIsTheProjectsVersion) {
  TempFolder home;
  const ProgramRun run = Launch("", "--version", home);
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(std::regex_match(run.output, std::regex("stickerbook [0-9]+\\.[0-9]+\\.[0-9]+\n"))) << run.output;
}

// SDL would fall back to a driver that draws into nothing; the game refuses it, as it
// refuses a machine with no display at all, before it touches the data folder.
TEST(CommandLineRun, WithoutADisplayTheWindowIsRefused) {
  const char* environments[] = {"SDL_VIDEODRIVER=dummy", "SDL_VIDEODRIVER=offscreen",
                                "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER"};
  for (const char* env : environments) {
    SCOPED_TRACE(env);
    TempFolder home;
    const ProgramRun run = Launch(env, "--data data", home);
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find("stickerbook: no display: use --headless\n"), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(home.path() / "data")) << "a data folder was made";
  }
}

TEST(CommandLineRun, ContentThatIsNotBuiltIsRefusedByItsPath) {
  TempFolder home;
  std::filesystem::create_directories(home.path() / "empty/Metadata");
  const std::string empty = (home.path() / "empty").string();
  const ProgramRun run = Launch("", "--headless --data data --content '" + empty + "'", home);
  EXPECT_EQ(run.status, 2) << run.output;
  EXPECT_NE(run.output.find("stickerbook: " + empty + " is not built content: it has no Settings/services.json"),
            std::string::npos)
      << run.output;
}

TEST(CommandLineRun, ABadOptionIsNamedAfterTheProgram) {
  TempFolder home;
  const ProgramRun run = Launch("", "--frobnicate", home);
  EXPECT_EQ(run.status, 2) << run.output;
  EXPECT_EQ(run.output.rfind("stickerbook: unknown option '--frobnicate'\nusage: stickerbook", 0), 0u) << run.output;
}

}  // namespace
