// Scenarios on a damaged copy of the built content, passed with --content: each case breaks
// the copy in one way and plays a scenario on it through the runner, as its files do.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>

#include "scenario.h"
#include "scenario_comparer.h"
#include "scenario_runner.h"

namespace {

namespace fs = std::filesystem;
using namespace Scenarios;

// The built content with its small folders copied, so a case may break them, and the big
// ones linked.
class ContentCopy {
 public:
  ContentCopy() {
    std::random_device entropy;
    root_ = fs::temp_directory_path() / ("stickerbook-content-" + std::to_string(entropy()));
    fs::create_directories(root_);
    const fs::path built = fs::path(STICKER_BINARY_DIR) / "content";
    for (const auto& entry : fs::directory_iterator(built)) {
      const std::string name = entry.path().filename().string();
      if (name == "Metadata" || name == "Rewards" || name == "Settings")
        fs::copy(entry.path(), root_ / name, fs::copy_options::recursive);
      else
        fs::create_directory_symlink(entry.path(), root_ / name);
    }
  }
  ~ContentCopy() {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  ContentCopy(const ContentCopy&) = delete;
  ContentCopy& operator=(const ContentCopy&) = delete;

  const fs::path& root() const { return root_; }
  void Remove(const std::string& relative) const { fs::remove_all(root_ / relative); }
  void Write(const std::string& relative, const std::string& text) const { std::ofstream(root_ / relative) << text; }

 private:
  fs::path root_;
};

// Plays `text` (a scenario file's JSON, with "$CONTENT" for the copy's folder) and reports
// each difference.
void Play(const std::string& name, const ContentCopy& content, std::string text) {
  for (size_t at; (at = text.find("$CONTENT")) != std::string::npos;)
    text.replace(at, 8, content.root().string());
  std::string why;
  auto scenario = Scenario::Parse(name, text, &why);
  ASSERT_TRUE(scenario) << why;
  ScenarioRunner runner(name);
  const ScenarioOutcome outcome = runner.Run(*scenario);
  for (const auto& d : ScenarioComparer::Compare(*scenario, outcome)) ADD_FAILURE() << d;
}

class BrokenContent : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!ScenarioRunner::ContentBuilt()) GTEST_SKIP() << "the book content was not built";
  }
};

}  // namespace
// Book 1 won, book 2 in play; the menu opens on book 2.
constexpr const char* kSecondBookInPlay =
    R"("seed_store": {"SessionCount": 1, "level_main_1": 1, "level_main": 2,
                      "world_info_1": {"placedStickers": [1, 2, 3, 4, 5, 6, 7, 8, 9]},
                      "world_info_2": {"placedStickers": [1, 2]}},
       "script": [{"op": "until", "state": {"scene": "Menu", "transitioning": false}, "s": 15},
                  {"op": "state"}, {"op": "click", "name": "BookTile_main_2"}, {"op": "wait", "s": 0.5},
                  {"op": "state"}, {"op": "quit"}],)";

// The tile of a book whose descriptor is gone keeps its place, so the shelf is laid out as
// with it: the first four full rows in view, none cut off. The tile cannot be opened.
TEST_F(BrokenContent, AMissingDescriptorKeepsItsTileAsNotAvailable) {
  ContentCopy content;
  content.Remove("Metadata/level_2.json");
  const std::string menu =
      R"({"scene": "Menu", "menu": {"page": "home", "tiles": {"main_1": "complete", "main_2": "unavailable",
          "main_3": "locked"}, "in_view": ["main_1", "main_2", "main_3", "main_4", "main_5", "main_6", "main_7",
          "main_8", "main_9", "main_10", "main_11", "main_12"]}})";
  Play("menu_missing_descriptor", content, R"({"launches": [{"args": ["--content", "$CONTENT"], )" +
                                               std::string(kSecondBookInPlay) + R"("states": [)" + menu + ", " +
                                               menu + R"(],
    "stderr": [{"text": "Level descriptor Metadata/level_2.json is missing: book main_2 is shown as not available",
                "count": 1}]}]})");
}

// Without the descriptors' folder every main book is not available, and the log says why once.
TEST_F(BrokenContent, AMissingDescriptorFolderIsLogged) {
  ContentCopy content;
  content.Remove("Metadata");
  const std::string menu = R"({"scene": "Menu", "menu": {"page": "home", "tiles": {"main_1": "unavailable",
      "main_2": "unavailable", "main_30": "unavailable", "hard_1": "unavailable", "premium_1": "unavailable"}}})";
  Play("menu_missing_descriptor_folder", content, R"({"launches": [{"args": ["--content", "$CONTENT"], )" +
                                                      std::string(kSecondBookInPlay) + R"("states": [)" + menu +
                                                      ", " + menu + R"(],
    "stderr": [{"text": "The content has no folder Metadata/: its books are shown as not available", "count": 1},
               {"text": "Level descriptor Metadata/", "count": 0}]}]})");
}

// A sticker count below 1 would show the book complete before anything was placed.
TEST_F(BrokenContent, AStickerCountBelowOneIsRefused) {
  for (const char* count : {"-5", "0"}) {
    SCOPED_TRACE(count);
    ContentCopy content;
    const std::string path = "Metadata/level_2.json";
    std::ifstream in(content.root() / path);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    const size_t key = text.find("\"stickerCount\"");
    ASSERT_NE(key, std::string::npos);
    const size_t value = text.find(':', key) + 1;
    text.replace(value, text.find_first_of(",}", value) - value, std::string(" ") + count);
    content.Write(path, text);
    const std::string menu = R"({"scene": "Menu", "menu": {"tiles": {"main_1": "complete", "main_2": "unavailable",
        "main_3": "locked"}}})";
    Play("menu_sticker_count_below_one", content, R"({"launches": [{"args": ["--content", "$CONTENT"], )" +
                                                      std::string(kSecondBookInPlay) + R"("states": [)" + menu +
                                                      ", " + menu + R"(],
      "stderr": [{"text": "Metadata/level_2.json: stickerCount: expected a sticker count of at least 1, got )" +
                                                      count + R"(", "count": 1},
                 {"text": "Level descriptor Metadata/level_2.json is refused: book main_2 is shown as not available",
                  "count": 1}]}]})");
  }
}

// Main book 1 played to its end, up to the result screen once it has settled.
std::string WinFirstBook() {
  std::string steps = R"({"op": "wait", "s": 0.5})";
  for (int i = 0; i < 9; ++i) steps += R"(, {"op": "drag_tile", "tile": 0, "to": "slot"}, {"op": "wait", "s": 0.6})";
  return steps + R"(, {"op": "until", "state": {"popup": "result"}, "s": 15}, {"op": "wait", "s": 3})";
}

// The bonus offers only what it can grant: with neither bonus reward its button is not drawn
// (the probe lies on its green, right of its caption) and the way on still is; with one of
// the two, every press offers that one.
TEST_F(BrokenContent, TheResultScreenOffersTheBonusOnlyWhenARewardLoaded) {
  {
    SCOPED_TRACE("neither");
    ContentCopy content;
    content.Remove("Rewards/hint_1.json");
    content.Remove("Rewards/compass_1.json");
    Play("result_bonus_without_rewards", content, R"({"launches": [{"args": ["--content", "$CONTENT", "--level", "main:1"],
      "script": [)" + WinFirstBook() + R"(, {"op": "state"}, {"op": "screenshot", "file": "result.png"}, {"op": "click", "name": "ResultNextButton"},
                 {"op": "until", "state": {"level": 2, "transitioning": false}, "s": 10}, {"op": "state"}],
      "states": [{"popup": "result", "result": {"bonus": false}}, {"level": 2, "popup": null}],
      "screenshots": {"result.png": {"pixels": [{"at": [415, 890], "min": [0, 0, 0], "max": [1, 0.55, 1]}]}}}]})");
  }
  {
    SCOPED_TRACE("the compass only");
    ContentCopy content;
    content.Remove("Rewards/hint_1.json");
    Play("result_bonus_compass_only", content, R"({"launches": [{"args": ["--content", "$CONTENT", "--level", "main:1"],
      "settings": {"ads": {"latency_s": 0.1, "duration_s": 1}},
      "script": [)" + WinFirstBook() + R"(, {"op": "state"}, {"op": "click", "name": "ResultBonusButton"},
                 {"op": "wait", "s": 1.3}, {"op": "click", "name": "AdCloseButton"}, {"op": "wait", "s": 0.3},
                 {"op": "until", "state": {"popup": "reward"}, "s": 3}, {"op": "state"}],
      "states": [{"popup": "result", "result": {"bonus": true}, "hints": 1, "compasses": 1},
                 {"popup": "reward", "hints": 1, "compasses": 2}]}]})");
  }
}
