// The runner's state line shows the board camera while there is one.
#include "camera_fixture.h"
#include "engine/debug/state_report.h"

namespace CameraTest {
namespace {

// The state report is built on demand and its "camera" entry compared with the live camera. The
// field is declared in SetUp after the base fixture's own set-up, and the entry must turn null
// once the camera or its world is gone.
class StateLine : public CameraFixture {
 protected:
  void SetUp() override {
    CameraFixture::SetUp();
    StateReport::Get().DeclareFields({"camera"});
  }
};

TEST_F(StateLine, ShowsThePositionAndTheSize) {
  Build();
  controller->transform()->SetPosition({1.5f, -2.25f, CameraController::cameraZPosition});
  camera->SetOrthographicSize(7);
  // From here on the name means the reported Json and hides the fixture's camera, so the size is
  // set before it.
  const Json camera = StateReport::Get().Build().Get("camera");
  EXPECT_FLOAT_EQ(camera.GetDouble("x"), 1.5);
  EXPECT_FLOAT_EQ(camera.GetDouble("y"), -2.25);
  EXPECT_FLOAT_EQ(camera.GetDouble("size"), 7);
}

TEST_F(StateLine, IsNullOnceTheCameraIsGone) {
  Build();
  ASSERT_TRUE(StateReport::Get().Build().Get("camera").IsObject());
  Destroy(controller->gameObject());
  Step();
  EXPECT_TRUE(StateReport::Get().Build().Get("camera").IsNull());
}

TEST_F(StateLine, IsNullWhenTheWorldIsThrownAway) {
  Build();
  World::Reset();
  EXPECT_TRUE(StateReport::Get().Build().Get("camera").IsNull());
}

}  // namespace
}  // namespace CameraTest
