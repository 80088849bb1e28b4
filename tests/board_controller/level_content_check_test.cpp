// --check-content over fixture levels that load but could not be finished, and an image too
// large to decode: each is a failure naming its file and the reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/content_check.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "fixture_content.h"

namespace BoardControllerTest {
namespace {

FixtureLevel CheckedLevel(int number) {
  FixtureLevel level;
  level.level = number;
  for (int i = 0; i < 3; ++i) level.stickers.push_back(FixtureSticker::At({-2.0f + 2.0f * i, 2}));
  return level;
}

TEST(LevelContentCheck, UnfinishableLevelsAndOversizedImagesAreFailuresNamingTheFile) {
  FixtureContent content;
  content.Write(CheckedLevel(1));
  FixtureLevel noOutline = CheckedLevel(2);
  noOutline.stickers[1].noOutline = true;
  content.Write(noOutline);
  FixtureLevel flat = CheckedLevel(3);
  flat.stickers[0].flatCollider = true;
  content.Write(flat);
  FixtureLevel empty = CheckedLevel(4);
  empty.stickers.clear();
  // The stage is what is broken here; its descriptor would be refused on its own count.
  empty.writeDescriptor = false;
  content.Write(empty);
  std::filesystem::create_directories(content.root() / "Settings");
  std::ofstream(content.root() / "Settings/services.json")
      << R"({"securePrefsKey": "0123456789abcdef", "securePrefsSerializeKey": "0123456789abcdef"})";
  // Only the header of a 16000 x 16000 picture: the check must not need its pixels.
  std::string huge("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x3e\x80\0\0\x3e\x80\x08\x06\0\0\0", 29);
  std::ofstream(content.root() / "Items/huge.png", std::ios::binary) << huge;

  Engine::Log::Capture log;
  const App::ContentCheck::Result result = App::ContentCheck::Run(content.root(), nullptr);
  Engine::Resources::SetRoot({});
  EXPECT_EQ(result.failures, 4u);
  for (const char* line :
       {"StreamingAssets/Levels/main/level_2.txt: sticker 2 of the main book has no outline",
        "StreamingAssets/Levels/main/level_3.txt: sticker 1 of the main book has a collider of no area",
        "StreamingAssets/Levels/main/level_4.txt: the main book has no stickers",
        "Items/huge.png: is 16000x16000 pixels, more than the 4096 a texture may have on a side"})
    EXPECT_TRUE(log.Contains(line)) << line;
  EXPECT_FALSE(log.Contains("level_1.txt")) << "the good level passes";
}

}  // namespace
}  // namespace BoardControllerTest
