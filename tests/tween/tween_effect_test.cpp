/*
 * Exercises the tweens that do more than go from one value to another: punches, shakes, jumps and
 * paths. They act on a plain vector and quaternion held by the fixture, through getters and
 * setters, so no scene is needed. Most tests sample the value frame by frame, check the shape of
 * the motion and then demand an exact final value. Random shakes are checked by their bounds and
 * by repeating a seed, not by fixed positions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tween_fixture.h"

namespace Engine {
namespace {

class TweenEffectTest : public TweenTest {
 protected:
  Vector3 v{1, 2, 3};
  Quaternion q = Quaternion::Euler(0, 0, 30);
  // The lambdas here capture the fixture, so a tween reads and writes v and q live and must not
  // run after the test object is gone.
  TweenGetter<Vector3> getV() {
    return [this] { return v; };
  }
  TweenSetter<Vector3> setV() {
    return [this](Vector3 x) { v = x; };
  }
  TweenGetter<Quaternion> getQ() {
    return [this] { return q; };
  }
  TweenSetter<Quaternion> setQ() {
    return [this](Quaternion x) { q = x; };
  }
  // Samples v every frame until the tween is over.
  std::vector<Vector3> Run(const TweenHandle& h, float dt) {
    std::vector<Vector3> out;
    // The cap ends the loop if a tween never finishes, so a broken one fails its checks instead of
    // hanging the run.
    for (int i = 0; i < 1000 && h.IsActive(); ++i) {
      Frame(dt);
      out.push_back(v);
    }
    return out;
  }
};

TEST_F(TweenEffectTest, PunchSwingsAndReturnsExactlyToTheStart) {
  const Vector3 start = v;
  // The step does not divide the duration: 76 frames make 0.988 s and 77 make 1.001 s. The last
  // frame overshoots the end, and the value must still return exactly.
  std::vector<Vector3> samples = Run(Tweens::Punch(getV(), setV(), Vector3{0.5f, 0, 0}, 1.0f, 4), 0.013f);
  EXPECT_EQ(v, start);
  float most = 0, least = 0;
  for (Vector3 s : samples) {
    most = std::max(most, s.x - start.x);
    least = std::min(least, s.x - start.x);
    EXPECT_EQ(s.y, start.y);
  }
  EXPECT_GT(most, 0.3f) << "swings out along the punch";
  EXPECT_LT(least, -0.1f) << "full elasticity swings back past the start";
}

TEST_F(TweenEffectTest, PunchWithoutElasticityStaysOnThePunchSide) {
  const Vector3 start = v;
  // The last argument sets elasticity to 0, so the swing back past the start disappears. The small
  // negative bound below allows for rounding.
  for (Vector3 s : Run(Tweens::Punch(getV(), setV(), Vector3{0, 1, 0}, 0.6f, 10, 0).SetEase(Ease::Linear), 0.01f))
    EXPECT_GE(s.y - start.y, -1e-6f);
  EXPECT_EQ(v, start);
}

TEST_F(TweenEffectTest, PunchRotationReturnsExactlyToTheStart) {
  const Quaternion start = q;
  TweenHandle h = Tweens::PunchRotation(getQ(), setQ(), Vector3{0, 0, 20}, 0.5f);
  Frame(0.05f);
  EXPECT_GT(Quaternion::Angle(q, start), 1.0f);
  Frames(60, 0.01f);
  EXPECT_FALSE(h.IsActive());
  EXPECT_EQ(q, start);
}

TEST_F(TweenEffectTest, ShakeStaysWithinStrengthAndReturnsExactlyToTheStart) {
  const Vector3 start = v;
  const Vector3 strength{0.4f, 0.2f, 0};
  std::vector<Vector3> samples = Run(Tweens::Shake(getV(), setV(), 1.0f, strength, 20), 0.01f);
  EXPECT_EQ(v, start);
  float spread = 0;
  for (Vector3 s : samples) {
    // Strength limits each axis separately, so the combined offset may be longer than either
    // value.
    EXPECT_LE(std::fabs(s.x - start.x), strength.x + 1e-5f);
    EXPECT_LE(std::fabs(s.y - start.y), strength.y + 1e-5f);
    EXPECT_EQ(s.z, start.z) << "no depth strength, no depth motion";
    spread = std::max(spread, std::fabs(s.x - start.x));
  }
  // Guards against a shake that stays within its bounds by not moving.
  EXPECT_GT(spread, 0.1f);
}

TEST_F(TweenEffectTest, ShakeIsReproducibleFromTheSeed) {
  auto run = [this](uint32_t seed) {
    // The reset comes before the seed so that both take effect on a fresh manager. The value also
    // goes back to zero, since whole sample lists are compared, not offsets from a start.
    TweenManager::Instance().Reset();
    TweenManager::Instance().SetSeed(seed);
    v = {0, 0, 0};
    return Run(Tweens::Shake(getV(), setV(), 0.5f, Vector3{1, 1, 1}), 0.02f);
  };
  std::vector<Vector3> a = run(42);
  EXPECT_EQ(run(42), a);
  EXPECT_NE(run(43), a);
}

TEST_F(TweenEffectTest, ShakeRotationReturnsExactlyToTheStart) {
  const Quaternion start = q;
  TweenHandle h = Tweens::ShakeRotation(getQ(), setQ(), 0.4f, Vector3{0, 0, 15});
  Frames(10, 0.01f);
  EXPECT_GT(Quaternion::Angle(q, start), 0.01f);
  Frames(40, 0.01f);
  EXPECT_FALSE(h.IsActive());
  EXPECT_EQ(q, start);
}

TEST_F(TweenEffectTest, JumpHopsAboveTheLineAndLandsOnTheEnd) {
  v = {0, 0, 0};
  TweenHandle h = Tweens::Jump(getV(), setV(), Vector3{4, 2, 0}, 1.5f, 2, 1.0f).SetEase(Ease::Linear);
  // Two hops in 1 s take 0.5 s each. At 0.25 s the straight line is at (1, 0.5), and the full hop
  // height of 1.5 is added to its y.
  Frame(0.25f);  // top of the first hop
  EXPECT_FLOAT_EQ(v.x, 1);
  EXPECT_FLOAT_EQ(v.y, 0.5f + 1.5f);
  Frame(0.25f);  // touching down between hops
  EXPECT_FLOAT_EQ(v.x, 2);
  EXPECT_FLOAT_EQ(v.y, 1);
  Frame(0.5f);
  EXPECT_EQ(v, (Vector3{4, 2, 0}));
  EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenEffectTest, LinearPathMovesAtConstantSpeed) {
  v = {0, 0, 0};
  // Legs of 3 and 1: halfway in time is 2 along the first leg.
  Tweens::Path(getV(), setV(), {{3, 0, 0}, {3, 1, 0}}, 1.0f).SetEase(Ease::Linear);
  Frame(0.5f);
  EXPECT_NEAR(v.x, 2, 1e-5f);
  EXPECT_NEAR(v.y, 0, 1e-5f);
  // At 0.875 s the distance covered is 3.5 of 4: the whole first leg and 0.5 of the second.
  Frame(0.375f);
  EXPECT_NEAR(v.x, 3, 1e-5f);
  EXPECT_NEAR(v.y, 0.5f, 1e-5f);
  Frame(0.125f);
  EXPECT_EQ(v, (Vector3{3, 1, 0}));
}

TEST_F(TweenEffectTest, CurvedPathPassesItsWaypointsAtConstantSpeed) {
  v = {0, 0, 0};
  const std::vector<Vector3> points{{2, 2, 0}, {4, 0, 0}, {6, 1, 0}};
  Tweens::Path(getV(), setV(), points, 2.0f, PathType::CatmullRom).SetEase(Ease::Linear);
  std::vector<Vector3> samples{v};
  // 200 frames of 0.01 s cover the 2 s, giving 201 samples with the start included.
  for (int i = 0; i < 200; ++i) {
    Frame(0.01f);
    samples.push_back(v);
  }
  EXPECT_EQ(samples.back(), points.back());
  std::vector<float> steps;
  for (size_t i = 1; i < samples.size(); ++i) steps.push_back(Vector3::Distance(samples[i - 1], samples[i]));
  auto [lo, hi] = std::minmax_element(steps.begin(), steps.end());
  // Even time steps on a raw curve parameter would bunch up in places. The 3 percent margin covers
  // chords that cut bends and rounding.
  EXPECT_LT(*hi / *lo, 1.03f) << "equal time, equal distance";
  for (Vector3 p : points) {
    float nearest = 1e9f;
    for (Vector3 s : samples) nearest = std::min(nearest, Vector3::Distance(s, p));
    // A frame need not fall right on a waypoint. The straight legs add up to about 7.9, so samples
    // lie about 0.04 apart and one should come well within 0.1.
    EXPECT_LT(nearest, 0.1f);
  }
}

TEST_F(TweenEffectTest, RelativePathIsOffsetFromTheStart) {
  v = {10, 10, 0};
  // Both points are offsets from the start, not from each other: chaining them would end at (12,
  // 11, 0).
  Tweens::Path(getV(), setV(), {{1, 0, 0}, {1, 1, 0}}, 1.0f).SetRelative();
  Frame(1);
  EXPECT_EQ(v, (Vector3{11, 11, 0}));
}

}  // namespace
}  // namespace Engine
