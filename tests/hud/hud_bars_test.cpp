// The HUD's bars as the board camera sees them, and how far their slides move them on each screen.
#include <string>

#include "engine/physics2d/polygon_collider2d.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "hud_fixture.h"
#include "playscreen/hud/health_point_ui.h"

namespace HudTest {
namespace {

struct ScreenCase {
  const char* name;
  int width, height;
  Rect safeArea;  // empty: the whole screen
  float scale;    // canvas units to pixels
  float topInsetPx, trayPx;
  // Slide distances in canvas units.
  float slideTop, slideBottom;
};

const ScreenCase kScreens[] = {
    {"Phone", 1080, 1920, {}, 1, 0, 0.22f * 1920, 148, 180 + 0.22f * 1920},
    // The 48 px home indicator lies under the tray; the notch counts three times.
    {"NotchedPhone", 720, 1560, {0, 60, 720, 1452}, 2 / 3.0f, 60, 48 + 0.22f * 1560, (48 + 3 * 60) * 1.5f + 148,
     180 + (48 + 0.22f * 1560) * 1.5f},
    // A bigger screen than the layout's: everything scales up by 1.15.
    {"TallPhone", 1242, 2688, {}, 1.15f, 0, 0.22f * 2688, 148, 180 + 0.22f * 2688 / 1.15f},
};

class HudBarsOnScreens : public HudFixture, public ::testing::WithParamInterface<ScreenCase> {};

// A 10 x 10 picture zoomed out as far as it goes fills exactly the room between the lower
// edge of the top bar and the upper edge of the powerup bar over the tray.
TEST_P(HudBarsOnScreens, TheCameraKeepsBothBarsClear) {
  const ScreenCase& c = GetParam();
  Build(c.width, c.height, c.safeArea);
  auto* controller = camera->gameObject()->AddComponent<Sticker::CameraController>();
  auto* boundary = GameObject::Create("Picture")->AddComponent<PolygonCollider2D>();
  boundary->SetIsTrigger(true);
  boundary->SetPathCount(1);
  boundary->SetPath(0, {{-5, 5}, {-5, -5}, {5, -5}, {5, 5}});
  controller->SetBoundaryCollider(boundary);
  Step();

  EXPECT_NEAR(hud->GetRectTopButtonsOffset(), 148 * c.scale * WorldPerPixel(), 1e-4f);
  EXPECT_NEAR(hud->GetRectBottomButtonsOffset(), 180 * c.scale * WorldPerPixel(), 1e-4f);
  const Rect bottomBar = ScreenRect(hud->RectBottomButtons());
  EXPECT_NEAR(bottomBar.yMax(), ScreenRect(hud->BoardUI()).yMin(), 0.6f) << "the bar sits right on the tray";
  EXPECT_NEAR(ScreenRect(hud->RectTopButtons()).yMin(), c.topInsetPx, 0.6f) << "the bar hangs from the notch";

  camera->SetOrthographicSize(40);
  controller->UpdateBoundary();
  controller->ClampPosition();
  EXPECT_NEAR(controller->Limits().yMin, controller->Limits().yMax, 1e-4f);
  const float top = c.topInsetPx + 148 * c.scale;
  const float bottom = c.height - c.trayPx - 180 * c.scale;
  EXPECT_NEAR(camera->WorldToScreenPoint({0, 5, 0}).y, top, 0.1f);
  EXPECT_NEAR(camera->WorldToScreenPoint({0, -5, 0}).y, bottom, 0.1f);
}

TEST_P(HudBarsOnScreens, SlideDistancesFollowTheScreen) {
  const ScreenCase& c = GetParam();
  Build(c.width, c.height, c.safeArea);
  const auto d = hud->GetSlideDistances();
  EXPECT_NEAR(d.top, c.slideTop, 0.5f);
  EXPECT_NEAR(d.bottom, c.slideBottom, 0.5f);
  EXPECT_EQ(d.extra, 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, HudBarsOnScreens, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace HudTest
