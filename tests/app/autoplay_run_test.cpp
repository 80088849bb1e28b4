// The automatic player as the program runs it: a level of the built content is won and its
// picture lands on the contact sheet; a broken book stops the run with a clear line, a
// screenshot and the state.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "../platform/temp_folder.h"
#include "engine/json/json.h"
#include "engine/render/texture.h"
#include "program_run.h"

namespace {

using AppTest::ProgramRun;

// The fixture content lies in the build tree. The tests that use it look for its first level file
// and skip when that is absent. They share the folder, so a test that needs other damage works on
// a copy.
const std::filesystem::path kBrokenBooks = std::filesystem::path(STICKER_BINARY_DIR) / "tests/autoplay_fixture_content";

// The shell enters the home folder first, so relative paths in the arguments, such as sheets,
// shots or content, resolve inside it. Standard error goes to a file of its own, which keeps log
// lines out of the text the tests match and lets a test read them separately.
ProgramRun Autoplay(const TempFolder& home, const std::string& args) {
  return AppTest::RunCommand("cd '" + home.path().string() + "' && SDL_AUDIODRIVER=dummy XDG_DATA_HOME='" +
                             home.path().string() + "/xdg' " + AppTest::QuotedProgram() + " " + args +
                             " 2>'" + home.path().string() + "/stderr.txt'");
}

TEST(AutoplayRun, TheFirstBookIsWonAndItsPictureFillsTheContactSheet) {
  if (!AppTest::BooksBuilt()) GTEST_SKIP() << "the books were not built";
  TempFolder home;
  const ProgramRun run = Autoplay(home, "--autoplay main:1 --contact-sheet sheets --out shots");
  ASSERT_EQ(run.status, 0) << run.output;
  // The match must cover the whole output, so one extra line on standard output fails the test.
  // The sticker count may not start with 0, so a level won with nothing placed fails too.
  EXPECT_TRUE(std::regex_match(run.output, std::regex("main 1: [1-9][0-9]* stickers, [0-9]+\\.[0-9] s, won\n"
                                                      "autoplay: 1 levels won in [0-9.]+ s of play\n")))
      << run.output;
  std::string why;
  const auto sheet = Engine::Texture::LoadPNG(home.path() / "sheets/contact-main.png", &why);
  ASSERT_TRUE(sheet) << why;
  // The picture is drawn, not left as the empty frame's paper.
  const Engine::Color middle = sheet->GetPixel(sheet->width() / 2, sheet->height() / 2);
  // With one level the sheet is a single cell wide, so the middle column runs through the picture,
  // while pixel (2, 2) lies by the page's outer edge.
  const Engine::Color corner = sheet->GetPixel(2, 2);
  EXPECT_NE(Engine::Texture::Pack(middle), Engine::Texture::Pack(corner));
  // A run of its own: a new player in a data folder that goes with it, nothing of the user's.
  EXPECT_FALSE(std::filesystem::exists(home.path() / "xdg"));
  EXPECT_FALSE(std::filesystem::exists(home.path() / "shots")) << "a screenshot of a won level";
}

TEST(AutoplayRun, ASlotNoDragCanReachStopsTheRunWithAScreenshotAndTheState) {
  if (!std::filesystem::exists(kBrokenBooks / "StreamingAssets/Levels/main/level_1.txt"))
    GTEST_SKIP() << "the broken books were not built";
  TempFolder home;
  const ProgramRun run = Autoplay(home, "--autoplay all --content '" + kBrokenBooks.string() + "' --out shots");
  // Status 1 means that play began and a level failed; a command line refused before play gives 2.
  EXPECT_EQ(run.status, 1) << run.output;
  std::smatch line;
  // The first group takes the screenshot's path and the second the state. A dot does not match a
  // line break, so the state has to be one line of JSON. The groups point into the run's output,
  // which must outlive them.
  ASSERT_TRUE(std::regex_search(
      run.output, line,
      std::regex("^main 1: 2 of 3 stickers, [0-9.]+ s, failed: sticker-3's slot is out of view, even after "
                 "panning, at \\([0-9-]+, [0-9-]+\\)\nautoplay: stopped at main 1 \\(screenshot (.*)\\); the state:\n"
                 "(\\{.*\\})\n$")))
      << run.output;
  // The path is printed as it was given to --out, relative to the folder the program ran in. The
  // image is therefore opened through the home folder below.
  EXPECT_EQ(std::filesystem::path(line[1].str()), std::filesystem::path("shots/autoplay-main-1.png"));
  std::string why;
  const auto shot = Engine::Texture::LoadPNG(home.path() / "shots/autoplay-main-1.png", &why);
  ASSERT_TRUE(shot) << why;
  EXPECT_EQ(shot->width(), 540);
  EXPECT_EQ(shot->height(), 1170);
  // The printed state has to parse as JSON and agree with the line before it: 2 of 3 stickers
  // there, 2 placed here, and the level not won.
  const auto state = Engine::Json::Parse(line[2].str(), &why);
  ASSERT_TRUE(state) << why;
  EXPECT_EQ(state->GetString("mode"), "main");
  EXPECT_EQ(state->GetInt("placed"), 2);
  EXPECT_EQ(state->Get("won"), Engine::Json(false));
}

TEST(AutoplayRun, ALevelThatDoesNotLoadStopsTheRun) {
  if (!std::filesystem::exists(kBrokenBooks / "StreamingAssets/Levels/main/level_1.txt"))
    GTEST_SKIP() << "the broken books were not built";
  TempFolder home;
  // The level file is overwritten next, so the test takes a copy and leaves the shared fixture
  // whole for the test above.
  std::filesystem::copy(kBrokenBooks, home.path() / "content", std::filesystem::copy_options::recursive);
  // The unnamed stream closes at the end of this statement, so the text is on disk before the
  // program starts.
  std::ofstream(home.path() / "content/StreamingAssets/Levels/main/level_1.txt") << "not a stage";
  const ProgramRun run = Autoplay(home, "--autoplay main:1 --content content --out shots");
  EXPECT_EQ(run.status, 1) << run.output;
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test. The seconds that follow vary, which is why the rest of the line is checked on its own.
  EXPECT_EQ(run.output.rfind("main 1: 0 stickers, ", 0), 0u) << run.output;
  EXPECT_NE(run.output.find(", failed: the level did not load\nautoplay: stopped at main 1 (screenshot "),
            std::string::npos)
      << run.output;
  EXPECT_TRUE(std::filesystem::exists(home.path() / "shots/autoplay-main-1.png"));
}

TEST(AutoplayRun, LevelsTheContentDoesNotHaveAreRefusedBeforeAnyIsPlayed) {
  if (!AppTest::BooksBuilt()) GTEST_SKIP() << "the books were not built";
  TempFolder home;
  // The first level of the list exists and the second does not. The empty standard output below
  // shows that the good one was not played before the bad one was refused.
  const ProgramRun run = Autoplay(home, "--autoplay main:1,main:100000 --out shots");
  EXPECT_EQ(run.status, 2) << run.output;
  EXPECT_EQ(run.output, "");
  std::string log;
  std::ifstream in(home.path() / "stderr.txt");
  log.assign(std::istreambuf_iterator<char>(in), {});
  // The number of levels is left open, so the test holds however many levels the books have.
  EXPECT_TRUE(std::regex_search(log, std::regex("stickerbook: --autoplay: main:100000: main has [0-9]+ levels\n"))) << log;
}

}  // namespace
