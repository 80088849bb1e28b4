// Where a level puts the camera when it starts or resumes, and the limit update a frame later.
#include <cmath>
#include <limits>
#include <string>

#include "board/model/level_metadata.h"
#include "camera_fixture.h"

namespace CameraTest {
namespace {

using Sticker::CameraData;
using Sticker::LevelMetadata;

// Level metadata built by the small helpers goes to the controller, and the tests read back the
// camera size, the zoom-out limit and the position. Build() comes first, since the controller is
// used straight after it. A starting camera is then set, a saved one may be loaded over it, and
// UpdateBoundaryOnFirstTime with a following Step brings in the limits of the picture.
// Parameterised suites cover the sizes and limits given by level data, while the plain tests
// follow that order of calls.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

LevelMetadata Level(CameraData camera) {
  LevelMetadata m;
  // The low-limit test looks for this number in the logged warning, so the two must change
  // together.
  m.levelNumber = 4;
  m.cameraData = camera;
  return m;
}

// A size of 0 stands for "no starting size", which the cases below expect to turn into 9. The z
// given here is not what the position checks compare with; they expect the controller's
// cameraZPosition.
CameraData Start(float x, float y, float size) {
  CameraData c;
  c.startingCamera = {x, y, -10};
  c.startingOrthoSize = size;
  return c;
}

// The flag and the limit are set together. With the default size of 0 the level brings its own
// limit but no starting size.
CameraData CustomZoom(float zoomOutMax, float size = 0) {
  CameraData c = Start(0, 0, size);
  c.isCustomZoom = true;
  c.zoomOutMax = zoomOutMax;
  return c;
}

using Placement = CameraFixture;

struct StartCase {
  // The name becomes the suffix of the generated test's name, so it must be unique in its suite
  // and made of letters and digits.
  const char* name;
  CameraData camera;
  // These are the expected results, not input. For example, a starting size of 40 under a custom
  // limit of 25 should read 25 for both.
  float size, zoomOutMax;
};

class StartingSize : public CameraFixture, public ::testing::WithParamInterface<StartCase> {};

// Sizes are kept within [3, the level's zoom-out limit]; 15 without a custom one.
TEST_P(StartingSize, IsTheLevelsOwnWithinItsZoomLimits) {
  Build();
  const StartCase& c = GetParam();
  controller->SetInitialCameraPositionAndZoom(Level(c.camera));
  EXPECT_FLOAT_EQ(Size(), c.size);
  EXPECT_FLOAT_EQ(controller->ZoomOutMax(), c.zoomOutMax);
}

INSTANTIATE_TEST_SUITE_P(Cases, StartingSize,
                         ::testing::Values(StartCase{"NoneGivenIsNine", Start(0, 0, 0), 9, 15},
                                           StartCase{"Given", Start(0, 0, 7), 7, 15},
                                           StartCase{"TooFarOut", Start(0, 0, 40), 15, 15},
                                           StartCase{"TooClose", Start(0, 0, 1), 3, 15},
                                           StartCase{"NegativeCountsAsNone", Start(0, 0, -2), 9, 15},
                                           StartCase{"NotANumberCountsAsNone", Start(0, 0, kNaN), 9, 15},
                                           StartCase{"CustomZoomOutLimit", CustomZoom(25, 40), 25, 25}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Placement, TheStartingCameraTakesTheLevelsXAndYAtTheCameraDepth) {
  Build();
  controller->SetInitialCameraPositionAndZoom(Level(Start(2, -3, 0)));
  EXPECT_EQ(controller->transform()->position(), Vector3(2, -3, CameraController::cameraZPosition));
}

// A 10 x 12 picture on 9:16 is bound by its height: size 6, and at that size the centre may
// go 1.625 either way in x and nowhere in y.
TEST_F(Placement, OneFrameLaterThePicturesLimitsApply) {
  Options o;
  // Half the height gives size 6, while the width would allow 10 / 2 * 16 / 9 = 8.89, so the
  // smaller one wins. At size 6 the view is 6 * 9 / 16 = 3.375 wide on each side, which leaves 5 -
  // 3.375 = 1.625 for the centre.
  o.picture = {10, 12};
  Build(o);
  // Both coordinates start outside the limits, so the step has to pull x from 4 to 1.625 and y
  // from 3 to 0.
  controller->SetInitialCameraPositionAndZoom(Level(Start(4, 3, 0)));
  controller->UpdateBoundaryOnFirstTime();
  EXPECT_FLOAT_EQ(Size(), 9) << "the starting size stands until the board has settled";
  Step();
  EXPECT_FLOAT_EQ(Size(), 6);
  EXPECT_FLOAT_EQ(controller->ZoomOutMax(), 6);
  EXPECT_NEAR(CameraXY().x, 1.625f, 1e-5f);
  EXPECT_NEAR(CameraXY().y, 0, 1e-5f);
}

TEST_F(Placement, ASavedSizeOfFortyComesBackAsTheZoomOutLimit) {
  Options o;
  o.picture = {10, 12};
  Build(o);
  controller->SetInitialCameraPositionAndZoom(Level(Start(0, 0, 0)));
  // No picture limits are in force yet, so the saved 40 is cut to the default limit of 15 here and
  // to 6 after the step below.
  controller->LoadCameraSettings({1, 0, 35}, 40);
  EXPECT_FLOAT_EQ(Size(), 15);
  EXPECT_EQ(controller->transform()->position(), Vector3(1, 0, CameraController::cameraZPosition))
      << "the saved depth is not used";
  controller->UpdateBoundaryOnFirstTime();
  Step();
  EXPECT_FLOAT_EQ(Size(), 6);
}

TEST_F(Placement, ASavedSizeIsKeptWithinACustomLimit) {
  Build();
  controller->SetInitialCameraPositionAndZoom(Level(CustomZoom(25)));
  // Both ends of the range are tried on one controller: 40 comes down to the custom 25, then 2
  // comes up to 3.
  controller->LoadCameraSettings({0, 0, -20}, 40);
  EXPECT_FLOAT_EQ(Size(), 25);
  controller->LoadCameraSettings({0, 0, -20}, 2);
  EXPECT_FLOAT_EQ(Size(), 3);
}

TEST_F(Placement, ASavedCameraThatIsNoCameraIsIgnored) {
  Build();
  controller->SetInitialCameraPositionAndZoom(Level(Start(2, 1, 6)));
  // The y of 5 is a good number, yet the position stays at (2, 1): one bad coordinate drops the
  // saved position as a whole.
  controller->LoadCameraSettings({kNaN, 5, -20}, kNaN);
  EXPECT_FLOAT_EQ(Size(), 6);
  EXPECT_EQ(controller->transform()->position(), Vector3(2, 1, CameraController::cameraZPosition));
  // Here the position is valid and the size is not, and the check is that a size of 0 leaves the 6
  // in place instead of being raised to 3.
  controller->LoadCameraSettings({0, 0, -20}, 0);
  EXPECT_FLOAT_EQ(Size(), 6);
}

struct BelowMinimumCase {
  const char* name;
  float zoomOutMax;
};

class CustomLimitBelowTheClosestZoom : public CameraFixture, public ::testing::WithParamInterface<BelowMinimumCase> {};

// Level data with a zoom-out limit under the closest zoom (3) plays at the closest zoom and
// says so; neither starting nor restoring a camera fails.
TEST_P(CustomLimitBelowTheClosestZoom, UsesTheClosestZoomAndWarns) {
  Build();
  // The starting size of 7 lies above the limit on purpose. With the limit lifted to 3 both ends
  // of the range meet, so 7 here and the restored 5 below each end at 3.
  controller->SetInitialCameraPositionAndZoom(Level(CustomZoom(GetParam().zoomOutMax, 7)));
  EXPECT_FLOAT_EQ(controller->ZoomOutMax(), 3);
  EXPECT_FLOAT_EQ(Size(), 3);
  EXPECT_TRUE(logs.Contains("Level 4: zoom-out limit")) << "a warning names the level";
  controller->LoadCameraSettings({0, 0, -20}, 5);
  EXPECT_FLOAT_EQ(Size(), 3);
}

INSTANTIATE_TEST_SUITE_P(Cases, CustomLimitBelowTheClosestZoom,
                         ::testing::Values(BelowMinimumCase{"Two", 2}, BelowMinimumCase{"Zero", 0},
                                           BelowMinimumCase{"NotANumber", kNaN}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Placement, LimitsWaitForALevelAndAPicture) {
  Build();
  controller->SetBoundaryCollider(nullptr);
  // 40 is beyond the default limit of 15, so a limit applied too early would show as a changed
  // size.
  camera->SetOrthographicSize(40);
  controller->UpdateBoundary();
  EXPECT_FLOAT_EQ(Size(), 40) << "no picture yet";
  // The collider is put back first, so that the destroyed level is what holds the limits back in
  // the second half.
  controller->SetBoundaryCollider(boundary);
  Destroy(level->gameObject());
  Step();
  controller->UpdateBoundary();
  EXPECT_FLOAT_EQ(Size(), 40) << "no level";
}

}  // namespace
}  // namespace CameraTest
