// Player camera input is held off by owners: the level's switch, a pause, each focus move.
// One owner letting go never gives input back while another still holds it.
#include "camera_fixture.h"
#include "engine/tween/ease.h"

namespace CameraTest {
namespace {

class InputLock : public CameraFixture {
 protected:
  void SetUp() override {
    CameraFixture::SetUp();
    Options o;
    // The HUD is required: without it a focus move does nothing, as the last test here shows.
    o.hud = true;
    Build(o);
    controller->UpdateBoundary();
  }
  // A one-second focus move towards a point inside the limits.
  void Focus(int* arrivals = nullptr) {
    // The callback runs on arrival; a null counter is accepted for tests that do not care about
    // it.
    controller->MoveCameraToTarget({0.5f, 1, 0}, 1, Engine::Ease::OutExpo, [arrivals] {
      if (arrivals) ++*arrivals;
    });
  }
  const int pause = 0;  // the address stands for another owner, like the paused game
};

TEST_F(InputLock, AFocusMoveHoldsInputOffOnTheWayAndGivesItBack) {
  int arrivals = 0;
  Focus(&arrivals);
  EXPECT_FALSE(controller->IsInputEnabled());
  StepSeconds(0.5f);
  EXPECT_FALSE(controller->IsInputEnabled());
  EXPECT_EQ(arrivals, 0);
  // Adds up to 1.1 seconds, a little past the move's one second, so that frame rounding cannot
  // leave it short of the end.
  StepSeconds(0.6f);
  EXPECT_TRUE(controller->IsInputEnabled());
  EXPECT_EQ(arrivals, 1);
  EXPECT_NEAR(CameraXY().x, 0.5f, 1e-4f);
  EXPECT_NEAR(CameraXY().y, 1, 1e-4f);
  EXPECT_FLOAT_EQ(controller->transform()->position().z, CameraController::cameraZPosition);
}

TEST_F(InputLock, InputSwitchedOffBeforeTheMoveStaysOffAfterIt) {
  controller->SetInputEnabled(false);
  int arrivals = 0;
  // The move still runs and reports its arrival with input off. Ending it frees only its own hold,
  // and the switch's hold remains.
  Focus(&arrivals);
  StepSeconds(1.2f);
  EXPECT_EQ(arrivals, 1);
  EXPECT_FALSE(controller->IsInputEnabled());
  controller->SetInputEnabled(true);
  EXPECT_TRUE(controller->IsInputEnabled());
}

TEST_F(InputLock, AWinDuringTheMoveKeepsInputOff) {
  Focus();
  StepSeconds(0.3f);
  // Switched off while the move already holds input; its arrival must not undo this.
  controller->SetInputEnabled(false);
  StepSeconds(1);
  EXPECT_FALSE(controller->IsInputEnabled());
}

TEST_F(InputLock, APauseOutlastsTheMoveAndTheLevelsSwitch) {
  Focus();
  StepSeconds(0.3f);
  controller->LockInput(&pause);
  // Turning the switch on releases the switch's hold only. One step later the move's hold ends as
  // well, which leaves the pause as the last owner.
  controller->SetInputEnabled(true);
  StepSeconds(1);
  EXPECT_FALSE(controller->IsInputEnabled()) << "the pause still holds it";
  controller->UnlockInput(&pause);
  EXPECT_TRUE(controller->IsInputEnabled());
}

TEST_F(InputLock, TheLevelsSwitchDoesNotEndAMovesHold) {
  Focus();
  controller->SetInputEnabled(true);
  EXPECT_FALSE(controller->IsInputEnabled());
  StepSeconds(1.1f);
  EXPECT_TRUE(controller->IsInputEnabled());
}

TEST_F(InputLock, OverlappingMovesEachHoldTheirOwn) {
  int first = 0, second = 0;
  Focus(&first);
  StepSeconds(0.5f);
  // The second move starts at 0.5 s and lasts until 1.5 s, while the first would end at 1.0 s. The
  // checks fall at 1.1 s and 1.6 s. The first still reports its arrival although the second has
  // taken over, and the camera ends at the second target.
  controller->MoveCameraToTarget({-0.5f, -1, 0}, 1, Engine::Ease::Linear, [&second] { ++second; });
  StepSeconds(0.6f);
  EXPECT_EQ(first, 1);
  EXPECT_FALSE(controller->IsInputEnabled()) << "the second move is still on its way";
  StepSeconds(0.5f);
  EXPECT_EQ(second, 1);
  EXPECT_TRUE(controller->IsInputEnabled());
  EXPECT_NEAR(CameraXY().x, -0.5f, 1e-4f);
}

TEST_F(InputLock, OwnersCountOnceAndUnknownOwnersFreeNothing) {
  controller->LockInput(&pause);
  // Locking twice with the same owner is one hold, so the single unlock below frees it. Callers
  // need not balance their calls.
  controller->LockInput(&pause);
  // The fixture's own address never locked anything, so this must change nothing.
  controller->UnlockInput(this);
  EXPECT_FALSE(controller->IsInputEnabled());
  controller->UnlockInput(&pause);
  EXPECT_TRUE(controller->IsInputEnabled());
}

TEST_F(InputLock, HoldingInputOffEndsAPan) {
  Press(0, {540, 700});
  Move(0, {440, 700});
  ASSERT_TRUE(controller->IsDragging());
  controller->LockInput(&pause);
  // The pan ends inside the LockInput call itself, without waiting for a frame.
  EXPECT_FALSE(controller->IsDragging());
  const Vector2 at = CameraXY();
  Move(0, {240, 700});
  EXPECT_EQ(CameraXY(), at);
  // The old touch is lifted and a new one begun after the unlock, so the second half starts from a
  // fresh pan and repeats the check with the level's switch.
  Lift(0, {240, 700});
  controller->UnlockInput(&pause);
  Press(0, {540, 700});
  Move(0, {440, 700});
  EXPECT_TRUE(controller->IsDragging());
  controller->SetInputEnabled(false);
  EXPECT_FALSE(controller->IsDragging());
}

TEST_F(InputLock, TheMoveTargetIsKeptWithinTheLimits) {
  // Both coordinates lie far outside the picture, x to the right and y below, so the camera ends
  // in that corner of its limits. The target's z of 3 is ignored and the camera keeps its own
  // depth.
  controller->MoveCameraToTarget({100, -100, 3}, 0.5f, Engine::Ease::OutQuint);
  StepSeconds(0.6f);
  const Engine::Vector3 at = controller->transform()->position();
  EXPECT_FLOAT_EQ(at.x, controller->Limits().xMax);
  EXPECT_FLOAT_EQ(at.y, controller->Limits().yMin);
  EXPECT_FLOAT_EQ(at.z, CameraController::cameraZPosition);
}

using NoHud = CameraFixture;

TEST_F(NoHud, AFocusMoveWithoutTheHudDoesNothingAtAll) {
  Build();
  int arrivals = 0;
  // Without the HUD the call takes no hold on input and never runs the callback, so a caller must
  // not rely on the arrival to continue.
  controller->MoveCameraToTarget({2, 2, 0}, 0.5f, Engine::Ease::OutExpo, [&arrivals] { ++arrivals; });
  EXPECT_TRUE(controller->IsInputEnabled());
  StepSeconds(1);
  EXPECT_EQ(arrivals, 0);
  EXPECT_EQ(CameraXY(), Vector2{});
}

}  // namespace
}  // namespace CameraTest
