// Framing the picture for a screenshot, and putting everything back afterwards.
#include "camera_fixture.h"
#include "engine/render/sprite_renderer.h"

namespace CameraTest {
namespace {

// SetUp leaves the camera in a known place, and each test frames the picture with ZoomToCapture
// and ends the capture by invoking onCaptureCompleted. Between the two calls the controller holds
// the earlier camera, board turn and visibility, which the completion puts back whether it reports
// success or not.
class Capture : public CameraFixture {
 protected:
  void SetUp() override {
    CameraFixture::SetUp();
    Options o;
    o.hud = true;
    Build(o);
    controller->UpdateBoundary();
    // Position and size are set after the boundary update, and both differ from the framed values
    // of (0, 0) and 16, so a missing restore shows.
    controller->transform()->SetPosition({1.5f, -2, CameraController::cameraZPosition});
    camera->SetOrthographicSize(6);
  }
  bool HudShows() const { return hud->Canvas()->enabled(); }
};

// The 18-unit-wide picture fills the 9:16 screen's width at size 18 * 16 / 9 / 2 = 16.
TEST_F(Capture, ThePictureFillsTheScreensWidthWithTheHudHidden) {
  controller->ZoomToCapture(false, false);
  EXPECT_TRUE(controller->IsCaptureInProcess());
  EXPECT_FLOAT_EQ(Size(), 16);
  EXPECT_EQ(controller->transform()->position(), Vector3(0, 0, CameraController::cameraZPosition));
  EXPECT_FALSE(HudShows());
  controller->onCaptureCompleted.Invoke(true);
  EXPECT_FALSE(controller->IsCaptureInProcess());
  EXPECT_FLOAT_EQ(Size(), 6);
  EXPECT_EQ(controller->transform()->position(), Vector3(1.5f, -2, CameraController::cameraZPosition));
  EXPECT_TRUE(HudShows());
}

TEST_F(Capture, ALandscapePictureTurnsTheBoardAndFitsItsHeight) {
  controller->ZoomToCapture(true, false);
  // Turned on its side, the picture's height of 40 lies across the screen, which gives 40 * 16 / 9
  // / 2 = 35.56. The turn reads as 270 degrees, the same as -90.
  EXPECT_NEAR(Size(), 40 * 16 / 9.0f / 2, 1e-3f);
  EXPECT_NEAR(level->transform()->localEulerAngles().z, 270, 1e-3f);
  controller->onCaptureCompleted.Invoke(false);
  EXPECT_NEAR(level->transform()->localEulerAngles().z, 0, 1e-3f);
  EXPECT_FLOAT_EQ(Size(), 6);
}

TEST_F(Capture, ASecondRequestWhileFramedIsIgnored) {
  controller->ZoomToCapture(false, false);
  // The camera is moved between the requests so that a second request that framed again or saved
  // the camera anew would be noticed.
  controller->transform()->SetPosition({0.5f, 0.5f, CameraController::cameraZPosition});
  controller->ZoomToCapture(true, false);
  EXPECT_FLOAT_EQ(Size(), 16);
  EXPECT_NEAR(level->transform()->localEulerAngles().z, 0, 1e-3f);
  controller->onCaptureCompleted.Invoke(true);
  EXPECT_FLOAT_EQ(Size(), 6) << "the first request's camera comes back";
  // Done: the next capture frames again, and one completion ends it once.
  controller->ZoomToCapture(false, false);
  EXPECT_TRUE(controller->IsCaptureInProcess());
  controller->onCaptureCompleted.Invoke(true);
  // 7 differs from the 6 held for the capture, so a completion that restored twice would bring
  // back 6.
  camera->SetOrthographicSize(7);
  controller->onCaptureCompleted.Invoke(true);
  EXPECT_FLOAT_EQ(Size(), 7);
}

TEST_F(Capture, OnlyWhatShowedComesBack) {
  auto* indicators = GameObject::Create("Indicators");
  auto* shown = GameObject::Create("Shown", indicators->transform())->AddComponent<SpriteRenderer>();
  auto* hidden = GameObject::Create("Hidden", indicators->transform())->AddComponent<SpriteRenderer>();
  // It is switched off before the capture; showing the whole container again at the end would
  // wrongly turn it on.
  hidden->SetEnabled(false);
  controller->RegisterIndicatorContainer(indicators->transform());
  controller->ZoomToCapture(false, false);
  EXPECT_FALSE(shown->enabled());
  controller->onCaptureCompleted.Invoke(true);
  EXPECT_TRUE(shown->enabled());
  EXPECT_FALSE(hidden->enabled());
}

}  // namespace
}  // namespace CameraTest
