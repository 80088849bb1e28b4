/*
 * Pins the easing function to numbers: a table holds the expected value of each listed curve at
 * five times, and two tests walk it, one for the shape and one for exact ends. The remaining tests
 * cover what the table cannot, namely the optional overshoot, amplitude and period arguments and
 * times outside 0 to 1. A new curve gets both table checks by adding one row.
 */
#include <gtest/gtest.h>

#include "engine/tween/ease.h"

namespace Engine {
namespace {

struct EaseCase {
  Ease ease;
  const char* name;
  // The rows can be checked against one another. An In curve mirrors its Out curve, In(t) = 1 -
  // Out(1 - t): InBounce at 0.5 is 1 - 0.765625 = 0.234375. The InOut curves pass through 0.5 at
  // the middle.
  float expected[5];  // at t = 0, 0.25, 0.5, 0.75, 1
};

// Worked out separately from the textbook closed forms (double precision), with the default
// overshoot 1.70158, amplitude 1 and periods 0.3 / 0.45.
const EaseCase kCases[] = {
    {Ease::Linear, "Linear", {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}},
    {Ease::InSine, "InSine", {0.0f, 0.07612047f, 0.2928932f, 0.6173166f, 1.0f}},
    {Ease::OutSine, "OutSine", {0.0f, 0.3826834f, 0.7071068f, 0.9238795f, 1.0f}},
    {Ease::InOutSine, "InOutSine", {0.0f, 0.1464466f, 0.5f, 0.8535534f, 1.0f}},
    {Ease::InQuad, "InQuad", {0.0f, 0.0625f, 0.25f, 0.5625f, 1.0f}},
    {Ease::OutQuad, "OutQuad", {0.0f, 0.4375f, 0.75f, 0.9375f, 1.0f}},
    {Ease::InOutQuad, "InOutQuad", {0.0f, 0.125f, 0.5f, 0.875f, 1.0f}},
    {Ease::InCubic, "InCubic", {0.0f, 0.015625f, 0.125f, 0.421875f, 1.0f}},
    {Ease::OutCubic, "OutCubic", {0.0f, 0.578125f, 0.875f, 0.984375f, 1.0f}},
    {Ease::InOutCubic, "InOutCubic", {0.0f, 0.0625f, 0.5f, 0.9375f, 1.0f}},
    {Ease::InQuart, "InQuart", {0.0f, 0.00390625f, 0.0625f, 0.3164062f, 1.0f}},
    {Ease::OutQuart, "OutQuart", {0.0f, 0.6835938f, 0.9375f, 0.9960938f, 1.0f}},
    {Ease::InOutQuart, "InOutQuart", {0.0f, 0.03125f, 0.5f, 0.96875f, 1.0f}},
    {Ease::InQuint, "InQuint", {0.0f, 0.0009765625f, 0.03125f, 0.2373047f, 1.0f}},
    {Ease::OutQuint, "OutQuint", {0.0f, 0.7626953f, 0.96875f, 0.9990234f, 1.0f}},
    {Ease::InOutQuint, "InOutQuint", {0.0f, 0.015625f, 0.5f, 0.984375f, 1.0f}},
    {Ease::InExpo, "InExpo", {0.0f, 0.005524272f, 0.03125f, 0.1767767f, 1.0f}},
    {Ease::OutExpo, "OutExpo", {0.0f, 0.8232233f, 0.96875f, 0.9944757f, 1.0f}},
    {Ease::InOutExpo, "InOutExpo", {0.0f, 0.015625f, 0.5f, 0.984375f, 1.0f}},
    {Ease::InCirc, "InCirc", {0.0f, 0.03175416f, 0.1339746f, 0.3385622f, 1.0f}},
    {Ease::OutCirc, "OutCirc", {0.0f, 0.6614378f, 0.8660254f, 0.9682458f, 1.0f}},
    {Ease::InOutCirc, "InOutCirc", {0.0f, 0.0669873f, 0.5f, 0.9330127f, 1.0f}},
    {Ease::InBack, "InBack", {0.0f, -0.06413656f, -0.0876975f, 0.1825903f, 1.0f}},
    {Ease::OutBack, "OutBack", {0.0f, 0.8174097f, 1.0876975f, 1.064137f, 1.0f}},
    {Ease::InOutBack, "InOutBack", {0.0f, -0.09968184f, 0.5f, 1.099682f, 1.0f}},
    {Ease::InElastic, "InElastic", {0.0f, -0.005524272f, -0.015625f, 0.08838835f, 1.0f}},
    {Ease::OutElastic, "OutElastic", {0.0f, 0.9116117f, 1.015625f, 1.005524f, 1.0f}},
    {Ease::InOutElastic, "InOutElastic", {0.0f, 0.01196944f, 0.5f, 0.9880306f, 1.0f}},
    {Ease::InBounce, "InBounce", {0.0f, 0.02734375f, 0.234375f, 0.5273438f, 1.0f}},
    {Ease::OutBounce, "OutBounce", {0.0f, 0.4726562f, 0.765625f, 0.9726562f, 1.0f}},
    {Ease::InOutBounce, "InOutBounce", {0.0f, 0.1171875f, 0.5f, 0.8828125f, 1.0f}},
};

TEST(EaseTest, EveryCurveMatchesItsClosedFormAtQuarterPoints) {
  // The order must match the columns of expected, since both are read with the same index.
  const float ts[5] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
  for (const EaseCase& c : kCases) {
    for (int i = 0; i < 5; ++i) {
      // The tolerance leaves room for float rounding against constants worked out in double. The
      // message names the curve, because one loop covers the whole table.
      EXPECT_NEAR(Evaluate(c.ease, ts[i]), c.expected[i], 2e-6f) << c.name << " at t=" << ts[i];
    }
  }
}

// Equality is exact here, so that a tween lands on its end value without a rounding residue. A
// bare formula can miss: 2^(10t - 10) for InExpo still gives about 0.00098 at t = 0.
TEST(EaseTest, EveryCurveIsExactAtBothEnds) {
  for (const EaseCase& c : kCases) {
    EXPECT_EQ(Evaluate(c.ease, 0.0f), 0.0f) << c.name;
    EXPECT_EQ(Evaluate(c.ease, 1.0f), 1.0f) << c.name;
    // Also with unusual parameters, where the formulas alone would miss the ends.
    EXPECT_EQ(Evaluate(c.ease, 0.0f, 3.0f, 0.7f), 0.0f) << c.name;
    // For the curves that read them, the two extra arguments are overshoot or amplitude, then
    // period.
    EXPECT_EQ(Evaluate(c.ease, 1.0f, 3.0f, 0.7f), 1.0f) << c.name;
  }
}

TEST(EaseTest, KnownSpotValues) {
  // Passing the default overshoot explicitly must give the same value as the table row that leaves
  // it out.
  EXPECT_NEAR(Evaluate(Ease::OutBack, 0.5f, 1.70158f), 1.0876975f, 1e-6f);
  // The third arc of the bounce: 7.5625 * (0.5 - 6/11)^2 + 0.75 = 0.015625 + 0.75.
  EXPECT_FLOAT_EQ(Evaluate(Ease::OutBounce, 0.5f), 0.765625f);
  EXPECT_FLOAT_EQ(Evaluate(Ease::InOutQuad, 0.25f), 0.125f);
}

TEST(EaseTest, BackUsesTheGivenOvershoot) {
  // 1 + 4 * (-0.5)^3 + 3 * (-0.5)^2
  EXPECT_NEAR(Evaluate(Ease::OutBack, 0.5f, 3.0f), 1.25f, 1e-6f);
  // No overshoot turns InBack into a plain cubic.
  EXPECT_NEAR(Evaluate(Ease::InBack, 0.5f, 0.0f), 0.125f, 1e-6f);
}

TEST(EaseTest, ElasticUsesAmplitudeAndPeriod) {
  // Amplitude 2: shift = 0.3 / 2pi * asin(1/2) = 0.025; 2 * 2^-2.5 * sin(0.225 * 2pi / 0.3) + 1.
  EXPECT_NEAR(Evaluate(Ease::OutElastic, 0.25f, 2.0f, 0.3f), 0.6464466f, 1e-5f);
  // Period 0.6: 2^-2.5 * sin((0.25 - 0.15) * 2pi / 0.6) + 1.
  EXPECT_NEAR(Evaluate(Ease::OutElastic, 0.25f, 1.0f, 0.6f), 1.1530931f, 1e-5f);
  // Amplitudes below 1 behave as 1, and period 0 means the default.
  for (float t : {0.1f, 0.25f, 0.6f, 0.9f}) {
    // The amplitude 0.3 is raised to 1 and the period 0 becomes 0.3, so this equals the call
    // without arguments. The next two lines spell out the defaults instead, and InOutElastic has a
    // longer one, 0.45, than the other two.
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutElastic, t, 0.3f, 0.0f), Evaluate(Ease::OutElastic, t));
    EXPECT_FLOAT_EQ(Evaluate(Ease::InOutElastic, t, 1.0f, 0.45f), Evaluate(Ease::InOutElastic, t));
    EXPECT_FLOAT_EQ(Evaluate(Ease::InElastic, t, 1.0f, 0.3f), Evaluate(Ease::InElastic, t));
  }
}

// Both curves would leave the range if the time were not clamped: OutBack at -0.5 would give about
// -4.29, and InQuad at 1.5 would give 2.25.
TEST(EaseTest, TimeOutsideTheUnitRangeIsClamped) {
  EXPECT_EQ(Evaluate(Ease::OutBack, -0.5f), 0.0f);
  EXPECT_EQ(Evaluate(Ease::InQuad, 1.5f), 1.0f);
}

}  // namespace
}  // namespace Engine
