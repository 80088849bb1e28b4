// The HUD's bars as the board camera sees them, and how far they slide after a win.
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

class HudSlides : public HudFixture {
 protected:
  // A stand-in for the welcome-gift button, hanging `below` canvas units under the top bar.
  Button* AddWelcomeGift(float below) {
    auto* go = GameObject::CreateWith<RectTransform>("WelcomeGift", hud->Canvas()->transform());
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->SetAnchors({1, 1}, {1, 1});
    rt->SetPivot({1, 1});
    rt->SetSizeDelta({160, 160});
    rt->SetAnchoredPosition({-36, -(148 + below - 160)});
    go->AddComponent<Image>();
    auto* button = go->AddComponent<Button>();
    hud->SetButtonWelcomeGift(button);
    return button;
  }
};

TEST_F(HudSlides, TheHeartsAddTheirHeightAndTheWelcomeGiftWins) {
  Build();
  hud->ShowHealthPointUI();
  EXPECT_NEAR(hud->GetSlideDistances().extra, 96, 0.01f);
  AddWelcomeGift(130);
  EXPECT_NEAR(hud->GetSlideDistances().extra, 130, 0.5f) << "the welcome gift's distance, not the hearts'";
}

// The slides run on real time: a game stopped at time scale 0 still sees them through.
TEST_F(HudSlides, HideAndShowMoveEverythingAwayAndBackOnRealTime) {
  Build();
  hud->ShowHealthPointUI();
  Button* gift = AddWelcomeGift(130);
  Step();
  auto* giftRect = static_cast<RectTransform*>(gift->transform());
  const Vector2 top = hud->RectTopButtons()->anchoredPosition(), bottom = hud->RectBottomButtons()->anchoredPosition(),
                tray = hud->BoardUI()->anchoredPosition(), giftAt = giftRect->anchoredPosition();
  const auto d = hud->GetSlideDistances();
  Time::SetTimeScale(0);

  hud->HideInGameUIAnimation(0.5f);
  EXPECT_TRUE(hud->IsAllInGameUIHiding());
  EXPECT_FALSE(gift->interactable());
  StepSeconds(0.6f);
  EXPECT_FALSE(hud->RectTopButtons()->gameObject()->activeSelf());
  EXPECT_FALSE(hud->RectBottomButtons()->gameObject()->activeSelf());
  EXPECT_FALSE(hud->BoardUI()->gameObject()->activeSelf());
  EXPECT_FALSE(hud->HealthPointUICanvas()->gameObject()->activeSelf());
  EXPECT_TRUE(gift->gameObject()->activeSelf()) << "the gift stays on, out of sight";
  EXPECT_NEAR(hud->RectTopButtons()->anchoredPosition().y, top.y + d.top + d.extra, 0.01f);
  EXPECT_NEAR(hud->RectBottomButtons()->anchoredPosition().y, bottom.y - d.bottom, 0.01f);
  EXPECT_NEAR(hud->BoardUI()->anchoredPosition().y, tray.y - d.bottom, 0.01f);
  EXPECT_NEAR(giftRect->anchoredPosition().y, giftAt.y + d.top + d.extra, 0.01f);

  int started = 0, completed = 0;
  hud->ShowInGameUIAnimationAfterHiding(
      0.5f, [&] { ++started; }, [&] { ++completed; });
  EXPECT_EQ(started, 1);
  EXPECT_FALSE(hud->IsAllInGameUIHiding());
  EXPECT_TRUE(hud->RectTopButtons()->gameObject()->activeSelf());
  EXPECT_TRUE(hud->HealthPointUICanvas()->gameObject()->activeSelf());
  StepSeconds(0.3f);
  EXPECT_EQ(completed, 0);
  EXPECT_FALSE(gift->interactable());
  StepSeconds(0.3f);
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(gift->interactable());
  EXPECT_NEAR(hud->RectTopButtons()->anchoredPosition().y, top.y, 0.01f);
  EXPECT_NEAR(hud->RectBottomButtons()->anchoredPosition().y, bottom.y, 0.01f);
  EXPECT_NEAR(hud->BoardUI()->anchoredPosition().y, tray.y, 0.01f);
  EXPECT_NEAR(giftRect->anchoredPosition().y, giftAt.y, 0.01f);
}

// A revive while the bars are still sliding away brings them back to where they started.
TEST_F(HudSlides, ShowDuringAHideReturnsToTheRestingPlace) {
  Build();
  const Vector2 top = hud->RectTopButtons()->anchoredPosition();
  hud->HideInGameUIAnimation(0.5f);
  StepSeconds(0.2f);
  hud->ShowInGameUIAnimationAfterHiding(0.5f, {}, {});
  StepSeconds(0.6f);
  EXPECT_NEAR(hud->RectTopButtons()->anchoredPosition().y, top.y, 0.01f);
  EXPECT_TRUE(hud->RectTopButtons()->gameObject()->activeSelf());
}

}  // namespace
}  // namespace HudTest
