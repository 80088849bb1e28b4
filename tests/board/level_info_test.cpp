#include <gtest/gtest.h>

#include "board/model/level_info.h"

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

}  // namespace
