/*
 * Checks two easing functions against worked values on rising and falling ranges.
 */
#include "progression/ui/easing_utils.h"

#include <gtest/gtest.h>

namespace {

using Sticker::UI::EasingUtils;

struct EaseCase {
  float t;
  float inQuad;
  float inOutSine;
};

TEST(EasingUtilsTest, CurvesFrom0To10) {
  // At t = 0.25 the quadratic gives 10 * 0.0625 = 0.625. The rows with t = 1.5 and -1 expect the
  // ends, so t is clamped.
  const EaseCase cases[] = {
      {0, 0, 0}, {0.25f, 0.625f, 1.4644661f}, {0.5f, 2.5f, 5}, {0.75f, 5.625f, 8.5355339f},
      {1, 10, 10}, {1.5f, 10, 10}, {-1, 0, 0},
  };
  for (const EaseCase& c : cases) {
    EXPECT_NEAR(EasingUtils::EaseInQuad(0, 10, c.t), c.inQuad, 1e-5f) << "t = " << c.t;
    EXPECT_NEAR(EasingUtils::EaseInOutSine(0, 10, c.t), c.inOutSine, 1e-5f) << "t = " << c.t;
  }
}

TEST(EasingUtilsTest, DescendingRangesEaseTowardsTheEnd) {
  // 10 + (2 - 10) * 0.25 = 8.
  EXPECT_FLOAT_EQ(EasingUtils::EaseInQuad(10, 2, 0.5f), 8);
  EXPECT_FLOAT_EQ(EasingUtils::EaseInOutSine(10, 2, 0.5f), 6);
}

}  // namespace
