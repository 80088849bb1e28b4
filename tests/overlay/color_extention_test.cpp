/*
 * Checks that replacing colour channels keeps the ones left empty, for float and byte colours.
 */
#include "progression/ui/color_extention.h"

#include <gtest/gtest.h>

namespace {

using Engine::Color;
using Sticker::UI::Color32;
using Sticker::UI::ColorExtention;

TEST(ColorExtentionTest, ReplacesOnlyTheGivenChannels) {
  const Color c{0.1f, 0.2f, 0.3f, 0.4f};
  EXPECT_EQ(ColorExtention::With(c), c);
  EXPECT_EQ(ColorExtention::With(c, {}, {}, {}, 1.0f), (Color{0.1f, 0.2f, 0.3f, 1}));
  // Red and blue are replaced; green is passed empty and alpha left out, so both keep 0.2 and 0.4.
  EXPECT_EQ(ColorExtention::With(c, 0.9f, {}, 0.0f), (Color{0.9f, 0.2f, 0, 0.4f}));

  const Color32 c32{10, 20, 30, 40};
  EXPECT_EQ(ColorExtention::With(c32), c32);
  EXPECT_EQ(ColorExtention::With(c32, {}, 200, {}, 255), (Color32{10, 200, 30, 255}));
  EXPECT_EQ(ColorExtention::With(c32, 0), (Color32{0, 20, 30, 40})) << "0 is a value, not 'unchanged'";
}

}  // namespace
