// The game's content readers on damaged documents: each problem is reported naming the file
// and the key path, and the value then read is the reader's documented fallback.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "../platform/temp_folder.h"
#include "app/game_reset.h"
#include "board/board_types.h"
#include "board/level_loader.h"
#include "board/model/level_metadata.h"
#include "board/stage/item.h"
#include "engine/assets/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/json/content_warnings.h"
#include "engine/json/json.h"
#include "playscreen/rewards/reward_so.h"
#include "services/services_settings.h"

namespace {

// One row of the table below: a document to write, a way to load it and what must come of that.
// The loaded text is compared whole, while the report only has to appear somewhere within a logged
// line. The file name is also the prefix that every warning must carry.
struct BadDocument {
  const char* what;
  const char* file;  // content-relative
  const char* text;  // null: the file is not there
  std::function<std::string()> load;  // what the game loaded, as text
  const char* loaded;
  const char* report;  // the warning or log line, naming the file and the key path
};

// The amount and icon are joined into one text, so a row can check both at once. A misspelt
// "amout": 3 gives "1 key", since the amount falls back to 1, and a reward that does not load
// gives "none".
std::string RewardAmount(const char* name) {
  auto reward = Sticker::RewardSO::Load(name);
  return reward ? std::to_string(reward->Amount()) + " " + reward->IconRewardItem() : "none";
}

// The numbers are printed with six decimals, so the table has to spell them that way, as in "Farm
// 0.000000 3.000000".
std::string Camera() {
  auto m = Sticker::LevelMetadata::Load("Metadata/level_", 1);
  if (!m) return "none";
  return m->title + " " + std::to_string(m->cameraData.startingOrthoSize) + " " +
         std::to_string(m->cameraData.zoomOutMax);
}

// Every number is followed by a semicolon, which shows exactly which entries were kept: [1, "two",
// 3] becomes "1;3;", with the bad entry dropped and the order unchanged.
std::string Gifts() {
  auto m = Sticker::LevelMetadata::Load("Metadata/level_", 1);
  if (!m) return "none";
  std::string out;
  for (int32_t g : m->secretGifts) out += std::to_string(g) + ";";
  return out;
}

// Loads the template "t" and reads the scale of its first child, so a template that is meant to
// load must have at least one child. When it does not load, the reason becomes part of the text
// and shows up in the failed comparison.
std::string ChildScale() {
  std::string why;
  Larrow::Item* item = Sticker::LevelLoader::InstantiateTemplate("t", nullptr, &why);
  if (!item) return "none: " + why;
  const Engine::Vector3 s = item->transform()->GetChild(0)->localScale();
  return std::to_string(s.x) + " " + std::to_string(s.y) + " " + std::to_string(s.z);
}

// The brackets keep a member that was left empty visible in the compared text.
std::string ServiceKeys() {
  const auto settings = Tamber::ServicesSettings::Load(Engine::Json());
  return "[" + settings.securePrefsKey + "] [" + settings.securePrefsSerializeKey + "] " + settings.securePrefsFilename;
}

// The test framework builds a new fixture object for every row, so each has its own content
// folder. That matters because many rows write the same Metadata/level_1.json.
class ContentReaders : public ::testing::TestWithParam<BadDocument> {
 protected:
  void SetUp() override {
    // The reset comes before the types and the root are set, so it clears what an earlier test
    // left and cannot undo what this row relies on.
    App::ResetGameState();
    // Templates name their components by text, such as "Sticker.Items.Book", so the types must be
    // registered before a template is loaded.
    Sticker::RegisterBoardTypes();
    Engine::Resources::SetRoot(content_.path());
  }
  // This runs before the fixture's members are destroyed, so the game state is reset while the
  // content folder still exists.
  void TearDown() override { App::ResetGameState(); }
  TempFolder content_;
};

TEST_P(ContentReaders, NameTheFileAndKeyPathAndLoadTheFallback) {
  const BadDocument& c = GetParam();
  // A row without text writes nothing, which is how the missing file is tested.
  if (c.text) {
    const std::filesystem::path file = content_.path() / c.file;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << c.text;
  }
  std::vector<std::string> reports;
  {
    // The capture covers the loading alone. Its lines are copied out before it ends, because the
    // checks below need them afterwards.
    Engine::Log::Capture log;
    EXPECT_EQ(c.load(), c.loaded);
    for (const auto& line : log.lines()) reports.push_back(line.text);
  }
  const std::vector<std::string> warnings = Engine::ContentWarnings::Take();
  bool found = false;
  // One matching line is enough, so a document with two faults can be listed once for each of
  // them.
  for (const std::string& r : reports) found |= r.find(c.report) != std::string::npos;
  std::string all;
  for (const std::string& r : reports) all += "\n  " + r;
  EXPECT_TRUE(found) << "no report holds: " << c.report << "\nreported:" << all;
  // Every warning also reached the log, and each names the document it came from.
  for (const std::string& w : warnings) {
    // The warning must equal a whole logged line, not just a part of one. A file that is missing
    // or cut off may leave only a log line, and then this loop has nothing to check.
    EXPECT_NE(std::find(reports.begin(), reports.end(), w), reports.end()) << w;
    EXPECT_TRUE(w.starts_with(c.file)) << w;
  }
}

// The rows show how far each fault reaches. A wrong startingOrthoSize reads as 0 while zoomOutMax
// keeps its 3, and a bad list entry is dropped alone. The scale [2, "x", 2] falls back as a whole
// to 1 1 1. A sticker count that is absent, below 1 or too large, as 3000000000 is for 32 bits,
// rejects the entire document.
INSTANTIATE_TEST_SUITE_P(
    Documents, ContentReaders,
    ::testing::Values(
        BadDocument{"unknown key", "Rewards/hint_1.json", R"({"type": "key", "amout": 3})",
                    [] { return RewardAmount("hint_1"); }, "1 key", R"(Rewards/hint_1.json: unknown key "amout")"},
        BadDocument{"wrong type of an icon", "Rewards/key_2.json",
                    R"({"type": "key", "amount": 2, "iconRewardItem": 7})",
                    [] { return RewardAmount("key_2"); }, "2 key",
                    "Rewards/key_2.json: iconRewardItem: expected a string, got a number (7)"},
        BadDocument{"wrong type at a nested path", "Metadata/level_1.json",
                    R"({"title": "Farm", "stickerCount": 3, "cameraData": {"startingOrthoSize": "big", "zoomOutMax": 3}})", Camera,
                    "Farm 0.000000 3.000000",
                    "Metadata/level_1.json: cameraData.startingOrthoSize: expected a number, got a string"},
        BadDocument{"unknown key at a nested path", "Metadata/level_1.json",
                    R"({"title": "Farm", "stickerCount": 3, "cameraData": {"zoomOutMax": 3, "zoom": 2}})", Camera,
                    "Farm 0.000000 3.000000", R"(Metadata/level_1.json: cameraData: unknown key "zoom")"},
        BadDocument{"a negative sticker count", "Metadata/level_1.json", R"({"title": "Farm", "stickerCount": -5})",
                    Camera, "none",
                    "Metadata/level_1.json: stickerCount: expected a sticker count of at least 1, got -5"},
        BadDocument{"no stickers to place", "Metadata/level_1.json", R"({"title": "Farm", "stickerCount": 0})", Camera,
                    "none", "Metadata/level_1.json: stickerCount: expected a sticker count of at least 1, got 0"},
        BadDocument{"no sticker count", "Metadata/level_1.json", R"({"title": "Farm"})", Camera, "none",
                    "Metadata/level_1.json: stickerCount: a sticker count is required"},
        BadDocument{"a sticker count beyond a whole number", "Metadata/level_1.json",
                    R"({"title": "Farm", "stickerCount": 3000000000})", Camera, "none",
                    "Metadata/level_1.json: stickerCount: expected a whole number"},
        BadDocument{"wrong type in a list", "Metadata/level_1.json", R"({"stickerCount": 3, "secretGifts": [1, "two", 3]})", Gifts,
                    "1;3;", "Metadata/level_1.json: secretGifts[1]: expected a sticker number, got a string"},
        BadDocument{"wrong type deep in a template", "Items/t.json",
                    R"({"name": "t", "components": [{"type": "Sticker.Items.Book"}],
                        "children": [{"name": "c", "scale": [2, "x", 2]}]})",
                    ChildScale, "1.000000 1.000000 1.000000",
                    "Items/t.json: children[0].scale: expected a list of 3 numbers, got a list"},
        BadDocument{"unknown key of a component", "Items/t.json",
                    R"({"name": "t", "components": [{"type": "Sticker.Items.Book", "bookdata": {}}],
                        "children": [{"name": "c", "scale": [2, 2, 2]}]})",
                    ChildScale, "2.000000 2.000000 2.000000", R"(Items/t.json: components[0]: unknown key "bookdata")"},
        BadDocument{"unknown key of the services", "Settings/services.json",
                    R"({"securePrefsKeys": "typo", "securePrefsSerializeKey": "file key", "securePrefsFilename": 5})",
                    ServiceKeys, "[] [file key] save.dat",
                    R"(Settings/services.json: unknown key "securePrefsKeys")"},
        BadDocument{"wrong type of a services member", "Settings/services.json",
                    R"({"securePrefsSerializeKey": "file key", "securePrefsFilename": 5})", ServiceKeys,
                    "[] [file key] save.dat",
                    "Settings/services.json: securePrefsFilename: expected a string, got a number"},
        BadDocument{"truncated file", "Metadata/level_1.json", R"({"title": "Farm", "cameraData": {"zoo)", Camera,
                    "none", "Resources: 'Metadata/level_1' is not valid JSON: line 1"},
        BadDocument{"missing file", "Rewards/gem_1.json", nullptr, [] { return RewardAmount("gem_1"); }, "none",
                    R"(no reward "Rewards/gem_1")"}),
    [](const ::testing::TestParamInfo<BadDocument>& info) {
      std::string name = info.param.what;
      // Test names may not contain spaces, so "unknown key" becomes "unknown_key". Each row's
      // description must therefore be unique and otherwise use only letters, digits and
      // underscores.
      for (char& ch : name)
        if (ch == ' ') ch = '_';
      return name;
    });

}  // namespace
