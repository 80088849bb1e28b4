// The slide of the HUD's bars out of the way after a win and back after a revive.
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "hud_fixture.h"
#include "playscreen/hud/health_point_ui.h"

namespace HudTest {
namespace {

// Adds a welcome gift to the HUD on demand, so a test can compare slide distances with and without
// it.
class HudSlides : public HudFixture {
 protected:
  // A stand-in for the welcome-gift button, hanging `below` canvas units under the top bar.
  Button* AddWelcomeGift(float below) {
    auto* go = GameObject::CreateWith<RectTransform>("WelcomeGift", hud->Canvas()->transform());
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->SetAnchors({1, 1}, {1, 1});
    rt->SetPivot({1, 1});
    rt->SetSizeDelta({160, 160});
    // Anchor and pivot are both the top right corner, so y is the upper edge. With 130 for below
    // it is -118, and the 160 units of height put the lower edge at -278, which is 148 + 130 under
    // the canvas top.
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
  // The larger distance replaces the hearts' 96 and is not added to it, which would give 226.
  EXPECT_NEAR(hud->GetSlideDistances().extra, 130, 0.5f) << "the welcome gift's distance, not the hearts'";
}

// The slides run on real time: a game stopped at time scale 0 still sees them through.
TEST_F(HudSlides, HideAndShowMoveEverythingAwayAndBackOnRealTime) {
  Build();
  hud->ShowHealthPointUI();
  Button* gift = AddWelcomeGift(130);
  Step();
  auto* giftRect = static_cast<RectTransform*>(gift->transform());
  // The resting places and distances are read before the hide, since every later check is measured
  // from them.
  const Vector2 top = hud->RectTopButtons()->anchoredPosition(), bottom = hud->RectBottomButtons()->anchoredPosition(),
                tray = hud->BoardUI()->anchoredPosition(), giftAt = giftRect->anchoredPosition();
  const auto d = hud->GetSlideDistances();
  Time::SetTimeScale(0);

  hud->HideInGameUIAnimation(0.5f);
  EXPECT_TRUE(hud->IsAllInGameUIHiding());
  EXPECT_FALSE(gift->interactable());
  // 36 frames, a little more than the half second the slide takes.
  StepSeconds(0.6f);
  EXPECT_FALSE(hud->RectTopButtons()->gameObject()->activeSelf());
  EXPECT_FALSE(hud->RectBottomButtons()->gameObject()->activeSelf());
  EXPECT_FALSE(hud->BoardUI()->gameObject()->activeSelf());
  EXPECT_FALSE(hud->HealthPointUICanvas()->gameObject()->activeSelf());
  EXPECT_TRUE(gift->gameObject()->activeSelf()) << "the gift stays on, out of sight";
  // The top bar and the gift travel up by the top distance plus the extra one, while the bottom
  // bar and the tray go down by the bottom distance.
  EXPECT_NEAR(hud->RectTopButtons()->anchoredPosition().y, top.y + d.top + d.extra, 0.01f);
  EXPECT_NEAR(hud->RectBottomButtons()->anchoredPosition().y, bottom.y - d.bottom, 0.01f);
  EXPECT_NEAR(hud->BoardUI()->anchoredPosition().y, tray.y - d.bottom, 0.01f);
  EXPECT_NEAR(giftRect->anchoredPosition().y, giftAt.y + d.top + d.extra, 0.01f);

  int started = 0, completed = 0;
  hud->ShowInGameUIAnimationAfterHiding(
      0.5f, [&] { ++started; }, [&] { ++completed; });
  // The start callback runs inside the call, with the bars already switched on again, before any
  // frame has passed.
  EXPECT_EQ(started, 1);
  EXPECT_FALSE(hud->IsAllInGameUIHiding());
  EXPECT_TRUE(hud->RectTopButtons()->gameObject()->activeSelf());
  EXPECT_TRUE(hud->HealthPointUICanvas()->gameObject()->activeSelf());
  // The two waits lie on either side of the half-second slide: at 0.3 seconds it is still running,
  // at 0.6 it is done. Until then the gift can't be pressed.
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
  // The bars are now partway out, so a return measured from their current position would miss the
  // resting place. The show must aim at the position held before the hide.
  StepSeconds(0.2f);
  hud->ShowInGameUIAnimationAfterHiding(0.5f, {}, {});
  StepSeconds(0.6f);
  EXPECT_NEAR(hud->RectTopButtons()->anchoredPosition().y, top.y, 0.01f);
  EXPECT_TRUE(hud->RectTopButtons()->gameObject()->activeSelf());
}

}  // namespace
}  // namespace HudTest
