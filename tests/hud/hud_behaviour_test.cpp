// What the HUD does when the level or the player asks: the counter and its instruction, the
// drawing layers, the hearts, the fly-in's icon counts, the touch blocker and the home button.
#include <utility>

#include "engine/ui/pointer_event_data.h"
#include "hud_fixture.h"
#include "playscreen/hud/health_point_ui.h"
#include "playscreen/hud/reward_fly_in.h"
#include "progression/flow/app_controller.h"
#include "progression/ui/ui_touch_blocker.h"
#include "services/ui/button_ex.h"

namespace HudTest {
namespace {

// An app controller that never starts: only its display switches count.
Sticker::AppController* MakeApp() {
  auto* go = GameObject::Create("App");
  // Switched off before the component is added; in the other order the controller could start up
  // on an active object. Tests set its switches before Build, as the HUD reads them when it
  // starts.
  go->SetActive(false);
  return go->AddComponent<Sticker::AppController>();
}

using HudBehaviour = HudFixture;

TEST_F(HudBehaviour, TheInstructionTakesTheCountersPlace) {
  Build();
  hud->ShowTapTheStickerInstruction(true);
  EXPECT_TRUE(hud->RectTapTheSticker()->gameObject()->activeSelf());
  EXPECT_FALSE(hud->RectPlaced()->gameObject()->activeSelf());
  hud->ShowTapTheStickerInstruction(false);
  EXPECT_FALSE(hud->RectTapTheSticker()->gameObject()->activeSelf());
  EXPECT_TRUE(hud->RectPlaced()->gameObject()->activeSelf());
}

TEST_F(HudBehaviour, WithThePlacedPanelSwitchedOffTheInstructionChangesNothing) {
  MakeApp()->togglePlacedUI = false;
  Build();
  EXPECT_FALSE(hud->RectPlaced()->gameObject()->activeSelf()) << "hidden when the HUD starts";
  EXPECT_FALSE(hud->RectTapTheSticker()->gameObject()->activeSelf());
  // Both values are tried because false normally brings the counter back, and here it must stay
  // hidden.
  for (bool value : {true, false}) {
    hud->ShowTapTheStickerInstruction(value);
    EXPECT_FALSE(hud->RectPlaced()->gameObject()->activeSelf());
    EXPECT_FALSE(hud->RectTapTheSticker()->gameObject()->activeSelf());
  }
}

TEST_F(HudBehaviour, DisplaySwitchesHideTheirElements) {
  Sticker::AppController* app = MakeApp();
  app->hideButtonHome = true;
  app->hidePowerUps = true;
  app->hidePanelKeys = true;
  app->hideButtonDownload = true;
  Build();
  EXPECT_FALSE(hud->ButtonHome()->gameObject()->activeSelf());
  EXPECT_FALSE(hud->PanelCurrencyHint()->gameObject()->activeSelf());
  EXPECT_FALSE(hud->PanelCurrencyCompass()->gameObject()->activeSelf());
  EXPECT_FALSE(hud->PanelKeys()->gameObject()->activeSelf());
  // This call would normally show the button. The switch has to win over a later request, not just
  // set the state at the start.
  hud->ShowDownloadButton();
  EXPECT_FALSE(hud->ButtonDownload()->gameObject()->activeSelf());
}

TEST_F(HudBehaviour, ANestedBookMovesTheHudAndTheTrayToItsLayerAndBack) {
  Build();
  const int nested = SortingLayers::SortIndexOf("NestedBook"), base = SortingLayers::SortIndexOf("Default");
  // If both names gave the same index, the checks below would pass without anything having moved.
  ASSERT_NE(nested, base);
  hud->UpdateSortingLayer(true);
  EXPECT_EQ(hud->Canvas()->sortingLayerIndex, nested);
  EXPECT_EQ(hud->BoardCanvas()->sortingLayerIndex, nested);
  hud->UpdateSortingLayer(false);
  EXPECT_EQ(hud->Canvas()->sortingLayerIndex, base);
  EXPECT_EQ(hud->BoardCanvas()->sortingLayerIndex, base);

  // The in-game button canvas changes its order within a layer, apart from the layer switch above.
  hud->SetCanvasInGameButtonBelowOverlay();
  EXPECT_EQ(hud->CanvasInGameButton()->sortingOrder, InGameUIController::BelowOverlaySortingOrder);
  hud->ResetCanvasInGameButton();
  EXPECT_EQ(hud->CanvasInGameButton()->sortingOrder, InGameUIController::SortingIndex);
}

TEST_F(HudBehaviour, HeartsShowOnTheHudLayerAndCountLives) {
  Build();
  EXPECT_FALSE(hud->HealthPointUICanvas()->gameObject()->activeSelf());
  hud->ShowHealthPointUI();
  EXPECT_TRUE(hud->HealthPointUICanvas()->gameObject()->activeSelf());
  EXPECT_EQ(hud->HealthPointUICanvas()->sortingOrder, InGameUIController::SortingIndex);
  EXPECT_EQ(hud->GetHealthPoint(), 3);
  hud->HealthPointUI()->DecreaseHealthPoint();
  hud->HealthPointUI()->DecreaseHealthPoint();
  // Read with no frame stepped in between: 3 - 2 = 1, so the count drops at once and does not wait
  // for an animation.
  EXPECT_EQ(hud->GetHealthPoint(), 1);
  hud->HideHealthPointUI();
  EXPECT_FALSE(hud->HealthPointUICanvas()->gameObject()->activeSelf());
}

TEST_F(HudBehaviour, LastHeartEndsTheLevelOnlyOnceItsShakeHasPlayed) {
  Build();
  Sticker::UI::HealthPointUI* hearts = hud->HealthPointUI();
  int emptied = 0;
  hearts->onEmptied = [&emptied] { ++emptied; };
  hearts->DecreaseHealthPoint();
  hearts->DecreaseHealthPoint();
  // Two of three hearts are gone and a full second has passed, which shows that losing a heart
  // does not raise the event by itself.
  StepSeconds(1);
  EXPECT_EQ(emptied, 0);
  hearts->DecreaseHealthPoint();
  EXPECT_EQ(hearts->HealthPoint(), 0);
  // Hearts empty from the highest index down, so index 0 is the last to go.
  EXPECT_TRUE(hearts->Hearts()[0].empty->gameObject()->activeSelf());
  StepSeconds(Sticker::UI::HealthPointUI::ShakeDuration / 2);
  EXPECT_EQ(emptied, 0) << "the loss waits for the shake";
  // Brings the total to one and a half shakes. The event must have come by now, and just once.
  StepSeconds(Sticker::UI::HealthPointUI::ShakeDuration);
  EXPECT_EQ(emptied, 1);
  // With no heart left a further wrong move changes nothing.
  hearts->DecreaseHealthPoint();
  StepSeconds(1);
  EXPECT_EQ(emptied, 1);
  EXPECT_EQ(hearts->HealthPoint(), 0);
}

TEST_F(HudBehaviour, RevivedHeartStaysFullThoughItsFlashEndsLater) {
  Build();
  Sticker::UI::HealthPointUI* hearts = hud->HealthPointUI();
  hearts->DecreaseHealthPoint();
  // Called before any frame runs, so the lost heart's flash is still playing when the heart is
  // refilled. The 1.5 seconds let it end, and its end must not switch the heart back to empty.
  hearts->IncreaseHealthPoint();
  StepSeconds(1.5f);
  EXPECT_EQ(hearts->HealthPoint(), 3);
  // Index 2 is the third heart, the first one lost from a full row.
  const auto& heart = hearts->Hearts()[2];
  EXPECT_TRUE(heart.full->gameObject()->activeSelf());
  EXPECT_FALSE(heart.empty->gameObject()->activeSelf());
  // Full already: nothing more comes back.
  hearts->IncreaseHealthPoint();
  EXPECT_EQ(hearts->HealthPoint(), 3);
}

TEST_F(HudBehaviour, IconCountsByAmount) {
  // The amounts sit on both sides of each change. Up to 10 there is one icon per piece; 11 and 50
  // both give 5, and 51 and 90 both give 9. From there 150 gives 15 and 200 gives 20, while 201
  // jumps to 25. The count does not simply rise with the amount: 10 gives ten icons but 11 gives
  // five.
  const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {10, 10}, {11, 5}, {50, 5}, {51, 9},
                                       {90, 9}, {150, 15}, {200, 20}, {201, 25}};
  for (auto [amount, icons] : cases) EXPECT_EQ(Sticker::UI::RewardFlyIn::IconCount(amount), icons) << amount;
}

class HudTouchBlocker : public HudFixture {
 protected:
  // Plain default data is enough, since these tests call the blocker's handlers directly instead
  // of feeding input.
  PointerEventData data;
};

TEST_F(HudTouchBlocker, LetsGoOneFrameAfterTheFingerLifts) {
  Build();
  auto* blocker = hud->ButtonHome()->GetComponent<Sticker::UI::UITouchBlocker>();
  ASSERT_NE(blocker, nullptr);
  blocker->OnPointerDown(data);
  EXPECT_TRUE(level->IsTouchStickerInputLocked());
  blocker->OnPointerUp(data);
  EXPECT_TRUE(level->IsTouchStickerInputLocked()) << "the lift itself must not tap the board";
  // The lift only schedules the release; the lock goes when the next frame runs.
  Step();
  EXPECT_FALSE(level->IsTouchStickerInputLocked());
}

TEST_F(HudTouchBlocker, NeverFreesALockAnotherFeatureHolds) {
  Build();
  auto* blocker = hud->ButtonHome()->GetComponent<Sticker::UI::UITouchBlocker>();
  // Its address is the key that identifies the lock's holder, so the same variable must be used to
  // lock and unlock. Its value plays no part.
  const int tutorial = 0;
  level->LockTouchStickerInput(&tutorial);
  blocker->OnPointerEnter(data);
  blocker->OnPointerExit(data);
  // Gives the blocker's own release time to run, so the lock seen below is the tutorial's.
  Step(2);
  EXPECT_TRUE(level->IsTouchStickerInputLocked()) << "the other lock still holds";
  blocker->OnPointerDown(data);
  // The tutorial lets go while the finger is down, which leaves the blocker as the only holder.
  level->UnlockTouchStickerInput(&tutorial);
  EXPECT_TRUE(level->IsTouchStickerInputLocked()) << "the finger is still on the widget";
  blocker->OnPointerUp(data);
  // Pressed in the same frame as the lift. The waiting release has to be dropped, or the two steps
  // below would unlock the board under a resting finger.
  blocker->OnPointerDown(data);
  Step(2);
  EXPECT_TRUE(level->IsTouchStickerInputLocked()) << "pressed again before the release ran";
  blocker->OnPointerUp(data);
  Step();
  EXPECT_FALSE(level->IsTouchStickerInputLocked());
}

TEST_F(HudBehaviour, TheHomeButtonRaisesItsEvent) {
  Build();
  int clicks = 0;
  hud->onButtonHomeClicked.Subscribe(hud, [&] { ++clicks; });
  // Brings the layout up to date before the button's rectangle is read, so the pointer lands where
  // the button really is.
  Canvas::ForceUpdateCanvases();
  const Rect r = ScreenRect(static_cast<RectTransform*>(hud->ButtonHome()->transform()));
  Input::FeedPointerDown(0, r.center());
  // Press and lift are fed in separate frames, and together they must count as one click.
  Step();
  Input::FeedPointerUp(0, r.center());
  Step();
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace HudTest
