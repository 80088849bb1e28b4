// The animated zooms other features ask for, and the finishing view after a win.
#include <cmath>
#include <string>

#include "camera_fixture.h"

namespace CameraTest {
namespace {

// The sticker is given as width and height in world units. The expected size is worked out from
// the width alone, while the factor depends on the longer side.
struct StickerZoomCase {
  const char* name;
  Vector2 sticker;
  float size;  // from 9, on 9:16 where size = view width * 16 / 9 / 2
};

// The fixture already brings the test base class, so the parameter comes from WithParamInterface;
// TestWithParam would add a second test base.
class StickerZoom : public CameraFixture, public ::testing::WithParamInterface<StickerZoomCase> {};

// The view becomes 2.5 sticker widths for stickers of 4 units or less, 1.2 for 10 or more.
TEST_P(StickerZoom, FramesTheStickerOverASecond) {
  Build();
  // The picture has to be measured before the zoom is asked for, because the target is cut to the
  // zoom-out limit. The 20-unit sticker wants 20 * 1.2 * 16 / 9 / 2 = 21.33 and gets 16.
  controller->UpdateBoundary();
  const StickerZoomCase& c = GetParam();
  controller->SetZoomBasedOnStickerSize(c.sticker);
  EXPECT_TRUE(controller->IsInputEnabled()) << "a zoom alone does not hold input";
  StepSeconds(0.5f);
  // The margin is small because the 4-unit sticker only moves the size from 9 to 8.89 in total.
  EXPECT_GT(std::abs(Size() - 9), 0.01f);
  StepSeconds(0.6f);
  EXPECT_NEAR(Size(), c.size, 1e-3f);
  // The increment is signed, the target less the size at the start: about -0.11 for the small
  // sticker and +1.67 for the big one.
  EXPECT_NEAR(controller->ZoomIncrement(), c.size - 9, 1e-3f);
}

// For the 2 x 8 sticker the factor comes from the side of 8: 2.5 - 1.3 * 4 / 6 = 1.6333. Applied
// to the width it gives 2 * 1.6333 * 16 / 9 / 2 = 2.90, which is raised to the closest zoom, 3.
INSTANTIATE_TEST_SUITE_P(Cases, StickerZoom,
                         ::testing::Values(StickerZoomCase{"Small", {4, 4}, 4 * 2.5f * 16 / 9.0f / 2},
                                           StickerZoomCase{"Big", {10, 2}, 10 * 1.2f * 16 / 9.0f / 2},
                                           // A tall, narrow sticker: factor 1.6333 of its 2-unit width.
                                           StickerZoomCase{"NeverCloserThanThree", {2, 8}, 3},
                                           StickerZoomCase{"NeverFurtherThanThePicture", {20, 20}, 16}),
                         [](const auto& info) { return std::string(info.param.name); });

using Moves = CameraFixture;

// The size starts at 5, well inside the limit, so reaching 16 shows that the zoom runs to the
// limit measured from the picture. The extra 0.05 s lets the last frame of the one-second move
// pass.
TEST_F(Moves, ZoomOutGoesToTheLimitInASecond) {
  Build();
  controller->UpdateBoundary();
  camera->SetOrthographicSize(5);
  controller->ZoomOut();
  StepSeconds(1.05f);
  EXPECT_NEAR(Size(), 16, 1e-3f);
}

// Unlike the sticker zoom, this one switches input off at once and leaves it off when the move
// ends. Whoever starts it must call SetInputEnabled(true), or the board stays unresponsive. A size
// of 8 on 9:16 shows 8 * 2 * 9 / 16 = 9 units across, and the increment is 8 - 9 = -1.
TEST_F(Moves, APanelZoomHoldsInputOffUntilACallerGivesItBack) {
  Build();
  controller->UpdateBoundary();
  controller->SetZoomOutBasedOnSpriteSize({4, 9});
  EXPECT_FALSE(controller->IsInputEnabled());
  StepSeconds(1.1f);
  EXPECT_NEAR(Size(), 8, 1e-3f);
  EXPECT_NEAR(controller->ZoomIncrement(), -1, 1e-3f);
  EXPECT_FALSE(controller->IsInputEnabled());
  controller->SetInputEnabled(true);
  EXPECT_TRUE(controller->IsInputEnabled());
}

// Both values are the current size divided by 12: 9 / 12 and 6 / 12. The scale is read from the
// camera at each call, so markers need it again after a zoom.
TEST_F(Moves, AScaleForBoardMarkersFollowsTheZoom) {
  Build();
  EXPECT_FLOAT_EQ(controller->GetDifferentCameraSizeToScale(), 0.75f);
  camera->SetOrthographicSize(6);
  EXPECT_FLOAT_EQ(controller->GetDifferentCameraSizeToScale(), 0.5f);
}

struct FinishedYCase {
  float aspect, y;
};

class FinishedViewHeight : public ::testing::TestWithParam<FinishedYCase> {};

// The height is a static function of the aspect alone, so it needs no scene. It runs linearly from
// -3.12 at 0.45 to -3.72 at 0.75 and is flat outside: 0.5625 lies (0.5625 - 0.45) / 0.3 = 0.375 of
// the way.
TEST_P(FinishedViewHeight, DropsWithTheScreensWidth) {
  EXPECT_NEAR(CameraController::FinishedCameraTargetY(GetParam().aspect), GetParam().y, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Aspects, FinishedViewHeight,
                         ::testing::Values(FinishedYCase{0.4f, -3.12f}, FinishedYCase{0.45f, -3.12f},
                                           FinishedYCase{0.5625f, -3.12f - 0.6f * 0.375f},
                                           FinishedYCase{0.75f, -3.72f}, FinishedYCase{0.8f, -3.72f}));

struct FinishedScreenCase {
  const char* name;
  int width, height;
  float y;
};

// The suite mixes parameterised tests with plain TEST_F ones. The plain ones have no parameter, so
// they must not call GetParam().
class FinishedCamera : public CameraFixture, public ::testing::WithParamInterface<FinishedScreenCase> {};

// An 80 x 20 picture, so large that the HUD's share is dropped at once: the view grows until
// the picture's whole width shows, and stands at the screen's own height.
TEST_P(FinishedCamera, MovesToTheCentreAndZoomsOutWhileTheHudSlidesAway) {
  const FinishedScreenCase& c = GetParam();
  Options o;
  o.width = c.width;
  o.height = c.height;
  o.picture = {80, 20};
  o.hud = true;
  Build(o);
  controller->UpdateBoundary();
  camera->transform()->SetPosition({3, 10, CameraController::cameraZPosition});
  controller->SetFinishedCamera(2);
  EXPECT_TRUE(hud->IsAllInGameUIHiding());
  EXPECT_FLOAT_EQ(controller->FinishedCameraEasing(), 1);
  StepSeconds(2.1f);
  const float aspect = static_cast<float>(c.width) / c.height;
  EXPECT_NEAR(Size(), 80 / aspect / 2, 1e-3f);
  EXPECT_NEAR(CameraXY().x, 0, 1e-4f);
  EXPECT_NEAR(CameraXY().y, c.y, 1e-3f);
  EXPECT_FALSE(hud->RectTopButtons()->gameObject()->activeSelf());
  EXPECT_FALSE(hud->BoardUI()->gameObject()->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Screens, FinishedCamera,
                         ::testing::Values(FinishedScreenCase{"Narrow", 800, 2000, -3.12f},
                                           FinishedScreenCase{"Phone", 1080, 1920, -3.345f},
                                           FinishedScreenCase{"Wide", 1600, 2000, -3.72f}),
                         [](const auto& info) { return std::string(info.param.name); });

// A 10 x 10 picture fits the screen without the bars: their share shrinks as the HUD slides
// away, and the zoom follows the limit to where the picture's whole width shows on the
// phone, 10 / (2 x 0.5625), more than its height needs.
TEST_F(FinishedCamera, TheZoomFollowsTheLimitAsTheBarsGiveUpTheirShare) {
  Options o;
  o.picture = {10, 10};
  o.hud = true;
  Build(o);
  controller->UpdateBoundary();
  const float start = Size();
  EXPECT_NEAR(start, 10 / (2 * (1 - (148.0f / 1920 + 180.0f / 1920 + 0.22f))), 1e-3f);
  controller->SetFinishedCamera(2);
  EXPECT_LT(controller->FinishedCameraEasing(), 0.01f) << "eased in";
  StepSeconds(0.5f);
  EXPECT_GT(Size(), start);
  EXPECT_LT(Size(), 10 / 1.125f - 0.01f);
  StepSeconds(4);
  EXPECT_NEAR(controller->FinishedCameraEasing(), 1, 1e-4f);
  EXPECT_NEAR(Size(), 10 / 1.125f, 1e-3f);
  EXPECT_NEAR(CameraXY().y, CameraController::FinishedCameraTargetY(0.5625f), 1e-3f)
      << "the whole picture shows where the finishing view puts it";
}

TEST_F(FinishedCamera, KillingTheZoomOutStopsIt) {
  Options o;
  o.picture = {20, 80};
  o.hud = true;
  Build(o);
  controller->UpdateBoundary();
  controller->SetFinishedCamera(2);
  StepSeconds(0.2f);
  controller->KillZoomOutTween();
  const float stopped = Size();
  StepSeconds(1);
  EXPECT_FLOAT_EQ(Size(), stopped);
  EXPECT_LT(stopped, 39.9f) << "short of the whole picture's height, 80 / 2";
}

}  // namespace
}  // namespace CameraTest
