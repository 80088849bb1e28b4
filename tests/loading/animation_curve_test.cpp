/*
 * Checks AnimationCurve, which interpolates between keys sorted by time and holds the first or
 * last value outside them. A key is written as time, value, arriving tangent and leaving tangent.
 * The tests sample curves at the keys, between them and beyond the ends, then check how AddKey()
 * orders and replaces keys.
 */
#include "engine/core/animation_curve.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(AnimationCurveTest, PassesThroughItsKeysAndHoldsTheEndValuesOutside) {
  AnimationCurve curve({{0, 1, 0, 2}, {0.5f, 3, -1, 4}, {2, -1, 0, 0}});
  EXPECT_FLOAT_EQ(curve.Evaluate(0), 1);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 3);
  EXPECT_FLOAT_EQ(curve.Evaluate(2), -1);
  EXPECT_FLOAT_EQ(curve.Evaluate(-5), 1);
  EXPECT_FLOAT_EQ(curve.Evaluate(9), -1);
}

TEST(AnimationCurveTest, LinearAndEaseInOutShapes) {
  AnimationCurve line = AnimationCurve::Linear(1, 10, 3, 20);
  // The slope is (20 - 10) / (3 - 1) = 5, so t = 1.5 gives 12.5.
  for (float t : {1.0f, 1.5f, 2.0f, 2.75f, 3.0f}) EXPECT_NEAR(line.Evaluate(t), 10 + 5 * (t - 1), 1e-4f) << t;
  AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
  EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-5f);
  EXPECT_LT(ease.Evaluate(0.1f), 0.1f);  // slow to leave
  EXPECT_GT(ease.Evaluate(0.9f), 0.9f);  // slow to arrive
  // The ease is symmetric about its midpoint, so values equally far from both ends add up to 1.
  EXPECT_NEAR(ease.Evaluate(0.25f) + ease.Evaluate(0.75f), 1, 1e-5f);
}

TEST(AnimationCurveTest, TangentsShapeTheCurveBetweenKeys) {
  // Leaving steeply and arriving flat: ahead of the straight line all the way.
  AnimationCurve fast({{0, 0, 0, 1.6f}, {1, 1, 0.4f, 0}});
  float previous = 0;
  // The end points are left out because the curve meets the straight line there and the strict
  // comparisons would fail.
  for (int i = 1; i < 20; ++i) {
    float t = i / 20.0f, v = fast.Evaluate(t);
    EXPECT_GT(v, t) << t;
    EXPECT_GT(v, previous) << t;
    previous = v;
  }
}

TEST(AnimationCurveTest, KeysAreKeptInTimeOrderAndAKeyAtAUsedTimeReplacesIt) {
  AnimationCurve curve;
  // A curve without keys evaluates to 0; with a single key it holds that key's value everywhere.
  EXPECT_FLOAT_EQ(curve.Evaluate(0.3f), 0);
  EXPECT_EQ(curve.AddKey({2, 5}), 0);
  EXPECT_FLOAT_EQ(curve.Evaluate(-1), 5);
  EXPECT_EQ(curve.AddKey({0, 1}), 0);
  EXPECT_EQ(curve.AddKey({1, 3}), 1);
  // AddKey() returns the index after sorting. Time 1 is already taken, so the key at index 1 is
  // replaced and the length stays 3.
  EXPECT_EQ(curve.AddKey({1, 4}), 1);
  ASSERT_EQ(curve.length(), 3);
  EXPECT_FLOAT_EQ(curve.keys()[1].value, 4);
  EXPECT_FLOAT_EQ(curve.Evaluate(1), 4);
  AnimationCurve unsorted({{3, 30}, {1, 10}, {2, 20}});
  EXPECT_FLOAT_EQ(unsorted.keys().front().time, 1);
  EXPECT_FLOAT_EQ(unsorted.Evaluate(2), 20);
}

}  // namespace
}  // namespace Engine
