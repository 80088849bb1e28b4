// The HUD's bars as the camera sees them, and the picture fitted between them.
#include <string>

#include "camera_fixture.h"

namespace CameraTest {
namespace {

struct BarCase {
  const char* name;
  int width, height;
  Rect safeArea;  // empty: the whole screen
  float bannerPx;
  float pictureTopPx, pictureBottomPx;  // where the picture's edges land at the zoom-out limit
};

class PictureBetweenTheBars : public CameraFixture, public ::testing::WithParamInterface<BarCase> {};

// A 10 x 10 picture zoomed out as far as it goes fills the room between the top bar (148
// reference pixels below the notch) and the powerup bar (180 reference pixels) on top of the
// tray (22 % of the screen above its bottom edge, the home indicator included), and keeps
// clear of a banner.
TEST_P(PictureBetweenTheBars, FillsTheRoomTheBarsLeave) {
  const BarCase& c = GetParam();
  if (c.safeArea.width > 0) Screen::SetSafeArea(c.safeArea);
  Sticker::SafeArea::globalSafeAreaPadding = {0, c.bannerPx};
  Options o;
  o.width = c.width;
  o.height = c.height;
  o.picture = {10, 10};
  o.hud = true;
  Build(o);
  camera->SetOrthographicSize(40);
  controller->UpdateBoundary();
  controller->ClampPosition();
  EXPECT_NEAR(controller->Limits().yMin, controller->Limits().yMax, 1e-4f);
  EXPECT_NEAR(camera->WorldToScreenPoint({0, 5, 0}).y, c.pictureTopPx, 0.05f);
  EXPECT_NEAR(camera->WorldToScreenPoint({0, -5, 0}).y, c.pictureBottomPx, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Screens, PictureBetweenTheBars,
                         ::testing::Values(BarCase{"Phone", 1080, 1920, {}, 0, 148, 1920 - 422.4f - 180},
                                           // HUD scale 2/3; the 48 px home indicator lies under the tray.
                                           BarCase{"NotchedPhone", 720, 1560, {0, 60, 720, 1452}, 0,
                                                   60 + 148 * 2 / 3.0f, 1560 - 391.2f - 120},
                                           // (a taller banner would make the width the limit)
                                           BarCase{"WithABanner", 1080, 1920, {}, 60, 148,
                                                   1920 - 422.4f - 180 - 60}),
                         [](const auto& info) { return std::string(info.param.name); });

using HudBars = CameraFixture;

TEST_F(HudBars, TheCounterBandIsMeasuredFromTheLayout) {
  Options o;
  o.hud = true;
  Build(o);
  EXPECT_NEAR(hud->GetRectTopButtonsOffset(), 148 * WorldPerPixel(), 1e-4f);
  camera->SetOrthographicSize(4.5f);
  EXPECT_NEAR(hud->GetRectTopButtonsOffset(), 148 * WorldPerPixel(), 1e-4f) << "world heights follow the zoom";
  hud->HideInGameUIAnimation(0.5f);
  StepSeconds(0.25f);
  EXPECT_NEAR(hud->GetRectTopButtonsOffset(), 148 * WorldPerPixel(), 1e-4f) << "not the sliding counter";
}

TEST_F(HudBars, HidingSlidesBothBarsAwayAndSwitchesThemOff) {
  Options o;
  o.hud = true;
  Build(o);
  EXPECT_FALSE(hud->IsAllInGameUIHiding());
  const Vector2 top = hud->RectTopButtons()->anchoredPosition();
  const Vector2 tray = hud->BoardUI()->anchoredPosition();
  hud->HideInGameUIAnimation(0.5f);
  EXPECT_TRUE(hud->IsAllInGameUIHiding());
  StepSeconds(0.4f);
  EXPECT_GT(hud->RectTopButtons()->anchoredPosition().y, top.y);
  EXPECT_LT(hud->BoardUI()->anchoredPosition().y, tray.y);
  EXPECT_TRUE(hud->BoardUI()->gameObject()->activeSelf());
  StepSeconds(0.2f);
  EXPECT_FALSE(hud->RectTopButtons()->gameObject()->activeSelf());
  EXPECT_FALSE(hud->BoardUI()->gameObject()->activeSelf());
  EXPECT_TRUE(hud->IsAllInGameUIHiding());
}

}  // namespace
}  // namespace CameraTest
