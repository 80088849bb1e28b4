// The compass's clock, ring and pulse.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "playscreen/powerups/compass_controller.h"

namespace {

using Sticker::CompassController;

struct ClockCase {
  float left;
  std::string text;
  int degrees;
};

TEST(CompassClock, ShowsSecondsRoundedUpAndTheLitDegreesTruncated) {
  // The arc is left / 15 * 360 cut to a whole number: 4.2 gives 100.8, so 100, while the text
  // rounds 4.2 up to 5. Negative time counts as 0 in both.
  const ClockCase cases[] = {
      {15, "00:15", 360}, {14.01f, "00:15", 336}, {4.2f, "00:05", 100},
      {0.01f, "00:01", 0}, {0, "00:00", 0},       {-0.5f, "00:00", 0},
  };
  for (const ClockCase& c : cases) {
    EXPECT_EQ(CompassController::FormatTimer(c.left), c.text) << c.left;
    EXPECT_EQ(CompassController::ArcDegrees(c.left, 15), c.degrees) << c.left;
  }
}

TEST(CompassPulse, IsBoundByTheDistanceToTheTarget) {
  // Over a whole turn of the sine the pulse reaches but never passes its bound.
  struct Case {
    float distance;
    float bound;
  };
  // The bounds fit 0.5 * (1 - distance / 10), held at 0 from 10 onward: distance 3 gives 0.35.
  for (Case c : {Case{0, 0.5f}, Case{3, 0.35f}, Case{10, 0}, Case{25, 0}}) {
    float highest = 0;
    // The phase is ten times the time, so 0.628 reaches 6.28, about one full turn.
    for (int k = 0; k < 629; ++k) {
      float a = CompassController::OuterArrowAmplitude(0.5f, c.distance, k * 0.001f, 10);
      highest = std::max(highest, std::fabs(a));
    }
    EXPECT_NEAR(highest, c.bound, 1e-3f) << c.distance;
  }
  EXPECT_NEAR(CompassController::OuterArrowAmplitude(0.5f, 3, 0.1f, 10), 0.35f * std::sin(1.0f), 1e-6f);
}

}  // namespace
