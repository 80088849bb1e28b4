/*
 * Checks that a saved level survives a round trip through JSON and that a bad value in the text
 * costs only itself. Each test reads text into a LevelInfo; those with damaged text also take the
 * collected warnings and compare them word for word.
 */
#include <gtest/gtest.h>

#include "board/model/level_info.h"
#include "engine/core/log.h"
#include "engine/json/content_warnings.h"

namespace {

TEST(LevelInfo, PlacedStickersReadBackInPlacementOrder) {
  Sticker::LevelInfo saved;
  saved.placedStickers = {3, 0, 7};
  saved.camPosition = {1.5f, -2, -10};
  saved.orthoSize = 7.25f;
  const auto back = Sticker::LevelInfo::FromJsonText(saved.ToJsonText());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->placedStickers, (std::vector<int32_t>{3, 0, 7}));
  EXPECT_EQ(*back, saved);
}

TEST(LevelInfo, AnUnknownKeyOrAWrongCameraValueIsNamedAndTheRestStillReads) {
  Engine::Log::Capture log;
  const auto back = Sticker::LevelInfo::FromJsonText(
      R"({"placedStickers": [2], "camPosition": {"x": "1", "y": 3, "w": 1}, "zoom": 4})", nullptr,
      "saved level main_1");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->placedStickers, (std::vector<int32_t>{2}));
  EXPECT_EQ(back->camPosition.x, 0);
  EXPECT_EQ(back->camPosition.y, 3);
  // The order is part of the check: the unknown keys come before the mistyped x, and the top-level
  // zoom before the nested w, although w stands earlier in the text.
  EXPECT_EQ(Engine::ContentWarnings::Take(),
            (std::vector<std::string>{R"(saved level main_1: unknown key "zoom")",
                                      R"(saved level main_1: camPosition: unknown key "w")",
                                      "saved level main_1: camPosition.x: expected a number, got a string"}));
}

}  // namespace

namespace {

TEST(LevelInfo, ACameraBeyondWhatAFloatHoldsReadsAsTheDefaultAndWritesBackTheSame) {
  Engine::Log::Capture log;
  // A float ends near 3.4e38, so -4e39 and 5e115 are valid JSON numbers that do not fit. Each
  // falls back to 0 while the y beside them is kept, and the zeros written back let the second
  // read match the first.
  const auto back = Sticker::LevelInfo::FromJsonText(
      R"({"placedStickers": [1], "camPosition": {"x": -4e39, "y": 2}, "orthoSize": 5e115})", nullptr, "saved level");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->camPosition.x, 0);
  EXPECT_EQ(back->camPosition.y, 2);
  EXPECT_EQ(back->orthoSize, 0);
  EXPECT_EQ(Engine::ContentWarnings::Take(),
            (std::vector<std::string>{"saved level: camPosition.x: expected a number a float can hold, got a number (-4e+39)",
                                      "saved level: orthoSize: expected a number a float can hold, got a number (5e+115)"}));
  const auto again = Sticker::LevelInfo::FromJsonText(back->ToJsonText());
  ASSERT_TRUE(again);
  EXPECT_EQ(*again, *back);
}

}  // namespace
