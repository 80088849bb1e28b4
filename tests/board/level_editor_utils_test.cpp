/*
 * Checks how a template name is turned into a level mode, a metadata folder and a level number.
 * The mode tests need no files, while LevelNumberTest writes small JSON descriptors under the
 * fixture's root and looks names up in them. A name that matches no descriptor gives level 1.
 */
#include <fstream>

#include "board/items/level_editor_utils.h"
#include "board_fixture.h"
#include "progression/model/level_mode.h"

namespace BoardTest {
namespace {

using Sticker::LevelEditorUtils;
using Sticker::LevelMode;

TEST(LevelEditorUtils, ModeComesFromTheTemplateNamePrefix) {
  struct Case {
    const char* name;
    const LevelMode& mode;
  };
  const Case cases[] = {
      {"", LevelMode::Normal},
      {"cosy-house", LevelMode::Normal},
      {"Premium_garden", LevelMode::Premium},
      {"Collection_cats", LevelMode::Collection},
      {"Daily_0412", LevelMode::Daily},
      {"Hard_tower", LevelMode::Hard},
      {"Vip_castle", LevelMode::Vip},
      // Tried in a fixed order, anywhere in the name.
      {"Hard_Premium_mix", LevelMode::Premium},
      {"old_Vip_castle", LevelMode::Vip},
      {"premium_lowercase", LevelMode::Normal},
  };
  // Addresses are compared, so the function has to return a reference to the shared LevelMode
  // object itself; an equal copy would fail.
  for (const Case& c : cases) EXPECT_EQ(&LevelEditorUtils::GetCurrentLevelMode(c.name), &c.mode) << c.name;
  EXPECT_EQ(LevelEditorUtils::MetadataFolder(LevelMode::Normal), "Metadata");
  EXPECT_EQ(LevelEditorUtils::MetadataFolder(LevelMode::Hard), "Metadata/Hards/");
}

class LevelNumberTest : public Fixture {
 protected:
  // Creates the folders first, because an ofstream does not. The temporary stream closes at the
  // end of its statement, so the text is written out before a lookup reads it.
  void Write(const std::string& path, const std::string& text) {
    std::filesystem::create_directories((root_ / path).parent_path());
    std::ofstream(root_ / path) << text;
  }
};

TEST_F(LevelNumberTest, FirstDescriptorWhoseContentNameMatches) {
  Write("Metadata/Premiums/level_1.json", R"({"levelNumber": 11, "stickerCount": 4, "title": "Cosy House"})");
  Write("Metadata/Premiums/level_2.json",
        R"({"levelNumber": 12, "stickerCount": 4, "title": "Sunny Farm", "remoteTemplateName": "Premium_sunny"})");
  Write("Metadata/Premiums/level_3.json", R"({"levelNumber": 13, "stickerCount": 4, "title": "Cosy House"})");
  Write("Metadata/level_1.json", R"({"levelNumber": 1, "stickerCount": 4, "title": "Tree House"})");
  Write("Metadata/level_7.json", R"({"levelNumber": 7, "stickerCount": 4, "title": "Big Barn"})");
  struct Case {
    const LevelMode& mode;
    const char* templateName;
    int level;
  };
  // Cosy_House matches the title "Cosy House", and of the two Premium descriptors with that title
  // the first wins, giving 11 and not 13. Big_Barn is found in level_7 although there are no files
  // between 1 and 7.
  const Case cases[] = {
      {LevelMode::Premium, "Cosy_House", 11},
      {LevelMode::Premium, "Premium_sunny", 12},
      {LevelMode::Premium, "Sunny_Farm", 1},  // the download name wins over the title
      {LevelMode::Normal, "Big_Barn", 7},
      {LevelMode::Normal, "Cosy_House", 1},  // other modes' descriptors are not read
      {LevelMode::Vip, "anything", 1},     // no folder at all
  };
  for (const Case& c : cases)
    EXPECT_EQ(LevelEditorUtils::GetCurrentLevel(c.mode, c.templateName), c.level) << c.templateName;
}

}  // namespace
}  // namespace BoardTest
