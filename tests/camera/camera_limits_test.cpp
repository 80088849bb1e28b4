// The board camera's limits: where its centre may go and how far it may zoom out, for
// pictures, zooms and screens of several shapes.
#include <gtest/gtest.h>

#include <string>

#include "playscreen/camera/camera_limits.h"

namespace CameraTest {
namespace {

using Engine::Bounds;
using Engine::Vector3;
using Sticker::CameraLimits;

// Each row pairs the inputs of one Compute call with the limits worked out by hand for it. The x
// range is half the picture plus padding, less half the view: 9 - 9 * 0.5625 = 3.9375 in the first
// row.
struct LimitCase {
  const char* name;
  Vector3 pictureCentre;
  Vector3 pictureSize;
  float padding, size, aspect;
  // These heights only mean something together with `size`, because Compute turns them into shares
  // of the view height, 2 * size. So 1.4 at size 7 and 0.7 at size 3.5 are both a tenth of the
  // screen and must give the same zoom-out limit. A new row with another size needs its bars
  // rescaled.
  float top, bottom, banner, topInset, bottomInset;  // world units at `size`
  float xMin, xMax, yMin, yMax, zoomOutMax;
};

class Limits : public ::testing::TestWithParam<LimitCase> {};

// The bars shift the y range as well as narrowing the zoom. With a top bar of 1.4 and a bottom bar
// of 2.8 at size 7 over a picture 10 high, yMin is -5 + 7 - 2.8 = -0.8 and yMax is 5 - 7 + 1.4 =
// -0.6.
TEST_P(Limits, FollowThePictureTheBarsAndTheScreen) {
  const LimitCase& c = GetParam();
  CameraLimits::Inputs in;
  in.boundary = Bounds(c.pictureCentre, c.pictureSize);
  in.paddingX = c.padding;
  in.orthoSize = c.size;
  in.aspect = c.aspect;
  in.top = c.top;
  in.bottom = c.bottom;
  in.banner = c.banner;
  in.topInset = c.topInset;
  in.bottomInset = c.bottomInset;
  // The closest zoom is also the floor of the zoom-out limit. The 4 x 4 picture would allow min(4
  // / 1.125, 4 / 2) = 2, which is raised to 3.
  in.zoomOutMin = 3;
  const CameraLimits limits = CameraLimits::Compute(in);
  EXPECT_NEAR(limits.xMin, c.xMin, 1e-4f);
  EXPECT_NEAR(limits.xMax, c.xMax, 1e-4f);
  EXPECT_NEAR(limits.yMin, c.yMin, 1e-4f);
  EXPECT_NEAR(limits.yMax, c.yMax, 1e-4f);
  EXPECT_NEAR(limits.zoomOutMax, c.zoomOutMax, 1e-4f);
}

// Screens 9:16 (0.5625), 1:2 (0.5) and a tablet-like 3:4 (0.75). Bars, banner and insets
// are given as world heights at the case's size: 10 % of a 14-unit view is 1.4.
INSTANTIATE_TEST_SUITE_P(
    Table, Limits,
    ::testing::Values(
        // The width runs out first: 18 / (2 * 0.5625) = 16 < 40 / 2.
        LimitCase{"TallPictureIsBoundByItsWidth", {}, {18, 40}, 0, 9, 0.5625f, 0, 0, 0, 0, 0,
                  -3.9375f, 3.9375f, -11, 11, 16},
        LimitCase{"ZoomedInTheRoomGrowsButNotTheLimit", {}, {18, 40}, 0, 3, 0.5625f, 0, 0, 0, 0, 0,
                  -7.3125f, 7.3125f, -17, 17, 16},
        LimitCase{"WidePictureIsBoundByItsHeight", {}, {30, 20}, 0, 9, 0.5625f, 0, 0, 0, 0, 0,
                  -9.9375f, 9.9375f, -1, 1, 10},
        LimitCase{"PaddingWidensTheRoomAndTheWidthLimit", {}, {18, 40}, 1, 9, 0.5625f, 0, 0, 0, 0, 0,
                  -4.9375f, 4.9375f, -11, 11, 17.7777778f},
        LimitCase{"PictureOffTheOrigin", {10, -5, 0}, {18, 40}, 0, 9, 0.5625f, 0, 0, 0, 0, 0,
                  6.0625f, 13.9375f, -16, 6, 16},
        // Bars cover 30 % of the screen: the picture exactly fills the rest at 10 / (2 * 0.7).
        LimitCase{"BarsTakeTheirShareOfTheHeight", {}, {8, 10}, 0.25f, 7, 0.5f, 1.4f, 2.8f, 0, 0, 0,
                  -0.75f, 0.75f, -0.8f, -0.6f, 7.1428571f},
        LimitCase{"TheSameBarsZoomedInGiveTheSameLimit", {}, {8, 10}, 0.25f, 3.5f, 0.5f, 0.7f, 1.4f, 0, 0, 0,
                  -2.5f, 2.5f, -2.9f, 2.2f, 7.1428571f},
        LimitCase{"BannerAndInsetsCountLikeBars", {}, {8, 10}, 0, 7, 0.5f, 0, 2.8f, 0.7f, 0.35f, 0.35f,
                  -0.5f, 0.5f, -1.85f, -1.65f, 7.1428571f},
        // The view is larger than the room: the ranges invert.
        LimitCase{"ScreenWiderThanThePicture", {}, {8, 10}, 0, 9, 0.75f, 0, 0, 0, 0, 0,
                  2.75f, -2.75f, 4, -4, 5},
        LimitCase{"TinyPictureFallsBackToTheClosestZoom", {}, {4, 4}, 0, 3, 0.5625f, 0, 0, 0, 0, 0,
                  -0.3125f, 0.3125f, 1, -1, 3}),
    [](const ::testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

// The depth passes through untouched, so a caller can clamp a whole camera position without losing
// its z.
TEST(LimitsClamp, RaisesToTheLowerBoundThenLowersToTheUpperKeepingDepth) {
  CameraLimits limits;
  limits.xMin = -2;
  limits.xMax = 2;
  limits.yMin = -1;
  limits.yMax = 1;
  EXPECT_EQ(limits.Clamp({5, -7, -20}), Vector3(2, -1, -20));
  EXPECT_EQ(limits.Clamp({-5, 7, 3}), Vector3(-2, 1, 3));
  EXPECT_EQ(limits.Clamp({0.5f, 0.25f, -20}), Vector3(0.5f, 0.25f, -20));
}

// The order of the two steps decides this result. An x of -10 is first raised to 2.75 and then
// lowered to -2.75; lowering first and raising second would leave the centre at 2.75 instead.
// Every start point therefore lands on the same spot, and the camera does not jitter when the view
// is larger than the room.
TEST(LimitsClamp, AnInvertedRangePutsTheCentreOnTheUpperBound) {
  CameraLimits limits;
  limits.xMin = 2.75f;
  limits.xMax = -2.75f;
  limits.yMin = 4;
  limits.yMax = -4;
  for (Vector3 p : {Vector3{-10, -10, -20}, Vector3{0, 0, -20}, Vector3{10, 10, -20}})
    EXPECT_EQ(limits.Clamp(p), Vector3(-2.75f, -4, -20));
}

// Default-constructed limits must be wide open, so that a camera moved before the first Compute
// keeps its position.
TEST(LimitsClamp, NothingIsClampedBeforeThePictureIsKnown) {
  const CameraLimits open;
  EXPECT_EQ(open.Clamp({123, -456, -20}), Vector3(123, -456, -20));
}

// Bars of 5 + 5 fill the whole 10-unit view, so the height rule would divide by a free share of
// zero. Only the width counts then: 8 / (2 * 0.5) = 8.
TEST(LimitsZoom, BarsCoveringTheWholeScreenLeaveOnlyTheWidthLimit) {
  CameraLimits::Inputs in;
  in.boundary = Bounds({}, {8, 10});
  in.orthoSize = 5;
  in.aspect = 0.5f;
  in.top = 5;
  in.bottom = 5;
  in.zoomOutMin = 3;
  EXPECT_FLOAT_EQ(CameraLimits::Compute(in).zoomOutMax, 8);
}

}  // namespace
}  // namespace CameraTest
