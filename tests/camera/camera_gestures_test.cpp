// Panning with one finger, pinching with two and the mouse wheel, through the touch surface.
#include <string>

#include "camera_fixture.h"

namespace CameraTest {
namespace {

// An 18 x 40 picture on a 9:16 screen at size 9: the centre may go 3.9375 either way in x
// and 11 in y; the zoom-out limit is the picture's width, size 16.
class Gestures : public CameraFixture {
 protected:
  // At size 9 the view reaches 9 units up and 5.0625 sideways from its centre. The picture reaches
  // 20 and 9, which leaves 20 - 9 = 11 and 9 - 5.0625 = 3.9375 to move in. The zoom-out limit is
  // 18 * 16 / 9 / 2 = 16.
  void SetUp() override {
    CameraFixture::SetUp();
    Build();
    controller->UpdateBoundary();
  }
};

struct ThresholdCase {
  const char* name;
  float dpi;
  float travelPx;
  bool pans;
};

class PanThreshold : public Gestures, public ::testing::WithParamInterface<ThresholdCase> {};

// The pan starts beyond a tenth of an inch of travel from the press.
TEST_P(PanThreshold, StartsOnlyBeyondATenthOfAnInch) {
  const ThresholdCase& c = GetParam();
  controller->dpi = c.dpi;
  const Vector2 press{540, 960};
  Press(0, press);
  Move(0, press + Vector2{c.travelPx, 0});
  EXPECT_EQ(controller->IsDragging(), c.pans);
  Lift(0, press + Vector2{c.travelPx, 0});
  EXPECT_FALSE(controller->IsDragging());
  // A single move can only start the pan. The camera shifts with the moves after that, so it has
  // not moved in any of the cases.
  EXPECT_EQ(CameraXY(), Vector2{}) << "the picture point grabbed is where the finger was when the pan began";
}

// A tenth of an inch is 9.6 px at 96 dpi, so 9 stays put and 10 pans; at 200 dpi it is 20 px,
// bracketed by 19 and 21. A density of 0 is treated as 96.
INSTANTIATE_TEST_SUITE_P(Cases, PanThreshold,
                         ::testing::Values(ThresholdCase{"ShortOf96Dpi", 96, 9, false},
                                           ThresholdCase{"Beyond96Dpi", 96, 10, true},
                                           ThresholdCase{"NoDensityCountsAs96", 0, 10, true},
                                           ThresholdCase{"ShortOf200Dpi", 200, 19, false},
                                           ThresholdCase{"Beyond200Dpi", 200, 21, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Gestures, ThePictureFollowsTheFingerFromWhereThePanBegan) {
  const float unit = WorldPerPixel();
  Press(0, {540, 960});
  Move(0, {525, 960});  // crosses the threshold: this point is grabbed
  EXPECT_TRUE(controller->IsDragging());
  EXPECT_EQ(CameraXY(), Vector2{});
  // Dragging the picture left moves the camera right, and dragging it down moves the camera up, so
  // both offsets are positive: 200 px is 1.875 units and 50 px is 0.46875, well within the limits.
  Move(0, {325, 1010});
  // The grabbed point stays under the finger: 200 px left and 50 px down.
  EXPECT_NEAR(CameraXY().x, 200 * unit, 1e-4f);
  EXPECT_NEAR(CameraXY().y, 50 * unit, 1e-4f);
  Lift(0, {325, 1010});
  const Vector2 stopped = CameraXY();
  Step(5);
  EXPECT_EQ(CameraXY(), stopped) << "no inertia once the finger lifts";
}

TEST_F(Gestures, ALongPanStopsAtThePicturesEdge) {
  Press(0, {100, 200});
  // From the first move to the last the finger covers 920 px in both directions, or 8.625 units.
  // That exceeds the 3.9375 allowed in x but not the 11 allowed in y, so only x ends at its limit.
  for (float x = 120; x <= 1060; x += 40) Move(0, {x, 200 + (x - 100)});
  const Engine::Vector3 at = controller->transform()->position();
  EXPECT_FLOAT_EQ(at.x, controller->Limits().xMin);
  EXPECT_FLOAT_EQ(at.x, -3.9375f);
  EXPECT_FLOAT_EQ(at.z, CameraController::cameraZPosition);
  EXPECT_GT(at.y, 0);
  Lift(0, {1060, 1160});
}

TEST_F(Gestures, NoPanWhileInputIsOff) {
  controller->SetInputEnabled(false);
  Press(0, {540, 960});
  Move(0, {340, 960});
  EXPECT_FALSE(controller->IsDragging());
  EXPECT_EQ(CameraXY(), Vector2{});
}

TEST_F(Gestures, NoPanWithoutALevel) {
  Destroy(level->gameObject());
  Step();
  Press(0, {540, 960});
  Move(0, {340, 960});
  // The second move matters: a pan starts on one move and shifts the camera on the next, so a pan
  // begun by mistake would also show in the position.
  Move(0, {140, 960});
  EXPECT_FALSE(controller->IsDragging());
  EXPECT_EQ(CameraXY(), Vector2{});
}

TEST_F(Gestures, AWidgetAboveTheSurfaceKeepsItsPressesForItself) {
  AddWidget({540, 300}, {300, 200});
  Step();
  Press(0, {540, 300});
  // The widget covers x from 390 to 690, so the finger leaves it here and passes over the bare
  // surface. The press still belongs to the widget it began on.
  Move(0, {340, 300});
  Move(0, {140, 300});
  EXPECT_FALSE(controller->IsDragging());
  EXPECT_EQ(CameraXY(), Vector2{});
}

struct PinchCase {
  const char* name;
  float spreadPx;  // change of the distance between the fingers
  float size;      // afterwards, from 9
};

class Pinch : public Gestures, public ::testing::WithParamInterface<PinchCase> {};

// Two units of size per inch of spread (96 px), within [3, 16]; the fingers start 600 px apart.
TEST_P(Pinch, SpreadingByAnInchZoomsInByTwo) {
  const PinchCase& c = GetParam();
  Press(1, {240, 960});
  Press(2, {840, 960});
  // Both fingers move before the one step, so the whole spread arrives in a single frame.
  // Splitting it evenly keeps the midpoint at x = 540.
  Input::FeedPointerMove(1, {240 - c.spreadPx / 2, 960});
  Input::FeedPointerMove(2, {840 + c.spreadPx / 2, 960});
  Step();
  EXPECT_NEAR(Size(), c.size, 1e-4f);
  // The increment is the unclamped amount: 480 px gives 10 although the size only drops from 9 to
  // 3.
  EXPECT_NEAR(controller->ZoomIncrement(), c.spreadPx / 96 * 2, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, Pinch,
                         ::testing::Values(PinchCase{"OneInchApart", 96, 7}, PinchCase{"HalfAnInchTogether", -48, 10},
                                           PinchCase{"NeverCloserThanThree", 480, 3},
                                           PinchCase{"NeverFurtherThanThePicture", -590, 16}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Gestures, ZoomingLastsUntilNoFingerIsDown) {
  Press(1, {440, 960});
  EXPECT_FALSE(controller->IsZooming());
  Press(2, {640, 960});
  EXPECT_TRUE(controller->IsZooming());
  Lift(2, {640, 960});
  // Lifting one finger ends the pinch movement but not the zooming state, which lasts until the
  // other finger is up too.
  EXPECT_TRUE(controller->IsZooming()) << "one finger still down";
  Step(3);
  EXPECT_TRUE(controller->IsZooming());
  Lift(1, {440, 960});
  EXPECT_FALSE(controller->IsZooming());
}

TEST_F(Gestures, TheFingerLeftAfterAPinchDoesNotJerkThePicture) {
  Press(1, {540, 960});
  Move(1, {500, 960});
  ASSERT_TRUE(controller->IsDragging());
  Press(2, {700, 960});
  EXPECT_FALSE(controller->IsDragging());
  Lift(2, {700, 960});
  const Vector2 before = CameraXY();
  // If the first pan were still alive with its old grabbed point, these 5 px would shift the
  // camera by about 0.047 units.
  Move(1, {505, 960});
  EXPECT_EQ(CameraXY(), before);
}

TEST_F(Gestures, TheWheelZoomsByItsFactorPerNotch) {
  Input::FeedWheel(1, {540, 960});
  Step();
  // One notch forward divides the size by 1.1, giving about 8.18. Two notches back multiply it by
  // 1.1 twice, or 1.21, giving 9.9, and forty more run into the limit of 16.
  EXPECT_NEAR(Size(), 9 / 1.1f, 1e-4f);
  Input::FeedWheel(-2, {540, 960});
  Step();
  EXPECT_NEAR(Size(), 9 / 1.1f * 1.21f, 1e-4f);
  Input::FeedWheel(-40, {540, 960});
  Step();
  EXPECT_FLOAT_EQ(Size(), 16);
}

TEST_F(Gestures, TheWheelOverAWidgetOrWithInputOffDoesNothing) {
  AddWidget({540, 300}, {300, 200});
  Step();
  // The pointer is inside the widget here, with input still on. The second half moves it to the
  // bare surface with input off, so each cause is tested alone.
  Input::FeedWheel(3, {540, 300});
  Step();
  EXPECT_FLOAT_EQ(Size(), 9);
  controller->SetInputEnabled(false);
  Input::FeedWheel(3, {540, 960});
  Step();
  EXPECT_FLOAT_EQ(Size(), 9);
}

}  // namespace
}  // namespace CameraTest
