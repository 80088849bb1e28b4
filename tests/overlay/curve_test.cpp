/*
 * Checks the points of a randomly bent flight path: its ends, the size and side of the bend,
 * repeatability and degenerate input. Most tests install a seeded random source through a services
 * scope before asking for positions, so that the bends are the same on each run.
 */
#include "progression/ui/curve.h"

#include "overlay_fixture.h"
#include "platform/random.h"
#include "platform/services.h"

namespace OverlayTest {
namespace {

using Sticker::UI::Curve;

class CurveTest : public Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    curve = GameObject::Create("StarFlight")->AddComponent<Curve>();
  }
  Curve* curve = nullptr;
  Platform::Random random{42};
};

TEST_F(CurveTest, FiftyPointsRunFromTheOriginToTheTarget) {
  Platform::Services services;
  services.random = &random;
  Platform::ServicesScope scope(services);
  const Vector3 origin{-2, 1, 0};
  const Vector3 target{3, 4, 0};
  auto points = curve->GeneratePositions(origin, target);
  ASSERT_EQ(points.size(), 50u);
  EXPECT_EQ(points.front(), origin);
  EXPECT_EQ(points.back(), target);
}

TEST_F(CurveTest, TheBendPullsSidewaysWithinTheHeightRange) {
  Platform::Services services;
  services.random = &random;
  Platform::ServicesScope scope(services);
  // With three points the middle one is taken at t = 0.5, where the checks below can work back to
  // the control point.
  curve->poinCounts = 3;
  // Along x: the middle point of a quadratic Bézier lies half way to the control point.
  for (int i = 0; i < 20; ++i) {
    auto points = curve->GeneratePositions({0, 0, 0}, {10, 0, 0});
    ASSERT_EQ(points.size(), 3u);
    float sideways = std::abs(points[1].y);
    // At t = 0.5 the curve is a quarter of each end plus half the control point. Both ends have y
    // = 0, so the sideways distance is half the control point's height.
    EXPECT_GE(sideways, 0.5f * curve->heightMin - 1e-4f);
    EXPECT_LE(sideways, 0.5f * curve->heightMax + 1e-4f);
    float along = points[1].x;
    // The far end adds 10 / 4 = 2.5 and the control point half of 10 * offset. An offset of 0.5
    // would give 2.5 + 2.5 = 5.
    EXPECT_GE(along, 2.5f + 5 * curve->offsetMin - 1e-4f);
    EXPECT_LE(along, 2.5f + 5 * curve->offsetMax + 1e-4f);
    EXPECT_FLOAT_EQ(points[1].z, 0);
  }
}

TEST_F(CurveTest, BendsGoToBothSides) {
  Platform::Services services;
  services.random = &random;
  Platform::ServicesScope scope(services);
  curve->poinCounts = 3;
  int left = 0;
  for (int i = 0; i < 40; ++i) left += curve->GeneratePositions({0, 0, 0}, {10, 0, 0})[1].y > 0;
  // Wide bounds on 40 draws: they catch a bend stuck on one side without demanding an even split.
  EXPECT_GT(left, 5);
  EXPECT_LT(left, 35);
}

TEST_F(CurveTest, TheSameSeedFliesTheSamePath) {
  // Two generators with one seed, because the first path advances the state of its own.
  Platform::Random a(7), b(7);
  Platform::Services services;
  services.random = &a;
  std::vector<Vector3> first;
  {
    Platform::ServicesScope scope(services);
    first = curve->GeneratePositions({0, 0, 0}, {1, 5, 0});
  }
  services.random = &b;
  Platform::ServicesScope scope(services);
  EXPECT_EQ(curve->GeneratePositions({0, 0, 0}, {1, 5, 0}), first);
}

TEST_F(CurveTest, DegenerateCountsAndDistances) {
  // A single point is the target, not the origin.
  curve->poinCounts = 1;
  EXPECT_EQ(curve->GeneratePositions({1, 1, 0}, {4, 5, 0}), (std::vector<Vector3>{{4, 5, 0}}));
  curve->poinCounts = 0;
  EXPECT_TRUE(curve->GeneratePositions({1, 1, 0}, {4, 5, 0}).empty());
  curve->poinCounts = -3;
  EXPECT_TRUE(curve->GeneratePositions({1, 1, 0}, {4, 5, 0}).empty());

  curve->poinCounts = 10;
  // Equal ends give no direction to bend along. A NaN from a zero length would fail these checks
  // too.
  for (const Vector3& p : curve->GeneratePositions({2, 2, 0}, {2, 2, 0})) {
    EXPECT_NEAR(p.x, 2, 1e-5f);
    EXPECT_NEAR(p.y, 2, 1e-5f);
  }
}

TEST_F(CurveTest, ValidateRaisesAMaximumBelowItsMinimum) {
  curve->offsetMax = 0.1f;
  curve->heightMin = 3;
  curve->Validate();
  EXPECT_FLOAT_EQ(curve->offsetMax, curve->offsetMin);
  EXPECT_FLOAT_EQ(curve->heightMax, 3);
  curve->heightMax = 5;
  curve->Validate();
  EXPECT_FLOAT_EQ(curve->heightMax, 5);
}

}  // namespace
}  // namespace OverlayTest
