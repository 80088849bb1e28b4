// The small maths and conversions the play screen shares.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "camera_fixture.h"
#include "playscreen/camera/camera_utils.h"
#include "playscreen/camera/math_utils.h"
#include "playscreen/camera/vector_utils.h"

namespace CameraTest {
namespace {

using Sticker::CameraUtils;
using Sticker::MathUtils;
using Sticker::VectorUtils;

// The value is mapped from the range aMin..aMax onto bMin..bMax. Either range may run downwards.
struct MapCase {
  const char* name;
  float value, aMin, aMax, bMin, bMax, expected;
};

class Map : public ::testing::TestWithParam<MapCase> {};

// 7 lies halfway between 4 and 10, so it gives 2.5 - 0.5 * 1.3 = 1.85. In the falling range 7.5 is
// halfway from 10 to 5 and gives 50. A range of 4 to 4 has no length to divide by, so the result
// is bMin.
TEST_P(Map, IsLinearAndClampedToTheEnds) {
  const MapCase& c = GetParam();
  EXPECT_FLOAT_EQ(MathUtils::Map(c.value, c.aMin, c.aMax, c.bMin, c.bMax), c.expected);
}

// The focus zoom's factor: stickers of 4 units or less get 2.5, of 10 or more get 1.2.
INSTANTIATE_TEST_SUITE_P(Cases, Map,
                         ::testing::Values(MapCase{"Inside", 7, 4, 10, 2.5f, 1.2f, 1.85f},
                                           MapCase{"BelowTheRange", 1, 4, 10, 2.5f, 1.2f, 2.5f},
                                           MapCase{"AboveTheRange", 30, 4, 10, 2.5f, 1.2f, 1.2f},
                                           MapCase{"FallingSourceRange", 7.5f, 10, 5, 0, 100, 50},
                                           MapCase{"CollapsedSourceGivesTheStart", 3, 4, 4, 1, 2, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VectorUtilsTest, DirectionIsAUnitVectorOrZeroForTheSamePoint) {
  const Vector3 d = VectorUtils::DirectionTo({1, 1, 0}, {4, 5, 0});
  EXPECT_FLOAT_EQ(d.x, 0.6f);
  EXPECT_FLOAT_EQ(d.y, 0.8f);
  // The points are 0.000005 apart, which counts as the same point. Normalising so small a
  // difference would give a full-length direction out of rounding noise.
  EXPECT_EQ(VectorUtils::DirectionTo({1, 1, 1}, {1, 1, 1.000005f}), Vector3{});
}

// An empty argument keeps the component, while 0.0f replaces it: what counts is whether a value
// was given, not whether it is non-zero. Flat clears y and keeps x and z.
TEST(VectorUtilsTest, WithReplacesOnlyTheGivenComponents) {
  EXPECT_EQ(VectorUtils::With(Vector3{1, 2, 3}, {}, 9.0f), Vector3(1, 9, 3));
  EXPECT_EQ(VectorUtils::With(Vector3{1, 2, 3}, 7.0f, {}, 0.0f), Vector3(7, 2, 0));
  EXPECT_EQ(VectorUtils::With(Vector2{1, 2}, {}, 5.0f), Vector2(1, 5));
  EXPECT_EQ(VectorUtils::Flat({1, 2, 3}), Vector3(1, 0, 3));
}

using CameraUtilsTest = CameraFixture;

TEST_F(CameraUtilsTest, PixelsAndWorldUnitsConvertAtTheCurrentZoom) {
  Build();
  // 1920 pixels show 18 units at size 9.
  EXPECT_FLOAT_EQ(CameraUtils::ConvertPixelToWorldUnit(*camera, 960), 9);
  EXPECT_FLOAT_EQ(CameraUtils::ConvertWorldUnitToPixel(*camera, 9), 960);
  // Halving the size halves the world units per pixel: 960 pixels are now 960 * 9 / 1920 = 4.5
  // units. Converted values go stale when the camera zooms.
  camera->SetOrthographicSize(4.5f);
  EXPECT_FLOAT_EQ(CameraUtils::ConvertPixelToWorldUnit(*camera, 960), 4.5f);
  EXPECT_FLOAT_EQ(CameraUtils::ConvertWorldUnitToPixel(*camera, 4.5f), 960);
}

// The two overloads differ in origin and in the direction of y. At size 9 a pixel is 18 / 1920 =
// 0.009375 units, so the point lands at about (646.7, 746.7) on the screen, counted from the top
// left, and at (106.7, 213.3) on the canvas, counted from its centre.
TEST_F(CameraUtilsTest, WorldPointsBecomeScreenOrCanvasPoints) {
  Options o;
  o.hud = true;
  Build(o);
  // One unit right of and 2 units above the view's centre.
  const Vector3 world{1, 2, 0};
  const Vector2 screen = CameraUtils::ConvertToScreenPoint(*camera, world);
  EXPECT_NEAR(screen.x, 540 + 1 / WorldPerPixel(), 1e-2f);
  EXPECT_NEAR(screen.y, 960 - 2 / WorldPerPixel(), 1e-2f);
  // The HUD canvas is 1080 x 1920 units here: centred, y up.
  const Vector2 local = CameraUtils::ConvertToScreenPoint(*camera, world, hud->Canvas());
  EXPECT_NEAR(local.x, 1 / WorldPerPixel(), 1e-2f);
  EXPECT_NEAR(local.y, 2 / WorldPerPixel(), 1e-2f);
}

}  // namespace
}  // namespace CameraTest
