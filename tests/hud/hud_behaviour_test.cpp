// What the HUD does when the level or the player asks: the counter and its instruction, the
// drawing layers, the download flow, the reward fly-in, the touch blocker and the home button.
#include <functional>
#include <memory>
#include <vector>

#include "engine/ui/pointer_event_data.h"
#include "engine/ui/text.h"
#include "hud_fixture.h"
#include "playscreen/hud/fly_in_reward.h"
#include "playscreen/hud/health_point_ui.h"
#include "playscreen/hud/reward_fly_in.h"
#include "progression/ui/ui_touch_blocker.h"
#include "playscreen/powerups/powerup_ui.h"
#include "progression/flow/app_controller.h"
#include "services/ui/button_ex.h"

namespace HudTest {
namespace {

using Sticker::GalleryPermission;
using Sticker::PowerupType;

// An app controller that never starts: only its display switches count.
Sticker::AppController* MakeApp() {
  auto* go = GameObject::Create("App");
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
  hud->ShowDownloadButton();
  EXPECT_FALSE(hud->ButtonDownload()->gameObject()->activeSelf());
}

TEST_F(HudBehaviour, ANestedBookMovesTheHudAndTheTrayToItsLayerAndBack) {
  Build();
  const int nested = SortingLayers::SortIndexOf("NestedBook"), base = SortingLayers::SortIndexOf("Default");
  ASSERT_NE(nested, base);
  hud->UpdateSortingLayer(true);
  EXPECT_EQ(hud->Canvas()->sortingLayerIndex, nested);
  EXPECT_EQ(hud->BoardCanvas()->sortingLayerIndex, nested);
  hud->UpdateSortingLayer(false);
  EXPECT_EQ(hud->Canvas()->sortingLayerIndex, base);
  EXPECT_EQ(hud->BoardCanvas()->sortingLayerIndex, base);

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
  hud->HealthPointUI()->SetHealthPoint(1);
  EXPECT_EQ(hud->GetHealthPoint(), 1);
  hud->HideHealthPointUI();
  EXPECT_FALSE(hud->HealthPointUICanvas()->gameObject()->activeSelf());
}

class HudDownload : public HudFixture {
 protected:
  void Build() {
    HudFixture::Build();
    hud->SetGalleryPermissionRequest([this](std::function<void(GalleryPermission)> answer) {
      ++asked;
      pending = std::move(answer);
    });
    hud->onDownloadCaptureRequested.Subscribe(hud, [this] { ++captures; });
    hud->onGallerySettingsRequested.Subscribe(hud, [this] { ++settings; });
    hud->ShowDownloadButton();
  }
  void Answer(GalleryPermission permission) {
    auto answer = std::move(pending);
    pending = {};
    answer(permission);
  }

  int asked = 0, captures = 0, settings = 0;
  std::function<void(GalleryPermission)> pending;
};

TEST_F(HudDownload, DecliningLeavesEverythingAndTheNextPressAsksAgain) {
  Build();
  const Vector2 at = static_cast<RectTransform*>(hud->ButtonDownload()->transform())->anchoredPosition();
  hud->ButtonDownload_OnClick();
  hud->ButtonDownload_OnClick();
  EXPECT_EQ(asked, 1) << "no second question while the first is open";
  Answer(GalleryPermission::Declined);
  Step(3);
  EXPECT_EQ(captures, 0);
  EXPECT_EQ(settings, 0);
  EXPECT_TRUE(hud->ButtonDownload()->interactable());
  EXPECT_TRUE(hud->ButtonDownload()->gameObject()->activeSelf());
  EXPECT_EQ(static_cast<RectTransform*>(hud->ButtonDownload()->transform())->anchoredPosition(), at);
  hud->ButtonDownload_OnClick();
  EXPECT_EQ(asked, 2);
}

TEST_F(HudDownload, NoPermissionOffersTheSettingsOnly) {
  Build();
  hud->ButtonDownload_OnClick();
  Answer(GalleryPermission::NoPermission);
  EXPECT_EQ(settings, 1);
  EXPECT_EQ(captures, 0);
  EXPECT_TRUE(hud->ButtonDownload()->interactable());
}

TEST_F(HudDownload, TheButtonAndTheBannerMoveOutAndIn) {
  Build();
  auto* rect = static_cast<RectTransform*>(hud->ButtonDownload()->transform());
  const Vector2 in = rect->anchoredPosition();
  hud->MoveDownloadImageButton(false);
  EXPECT_FALSE(hud->ButtonDownload()->interactable());
  StepSeconds(0.15f);
  EXPECT_EQ(rect->anchoredPosition(), in) << "it waits a moment before leaving";
  StepSeconds(1);
  EXPECT_NEAR(rect->anchoredPosition().y, in.y - InGameUIController::ButtonDownloadOutDistance, 0.01f);

  hud->MoveSavedPanel(true, false);
  EXPECT_EQ(hud->TextSaved()->text(), "Save Failed");
  EXPECT_TRUE(hud->PanelSaved()->gameObject()->activeSelf());
  StepSeconds(0.8f);
  EXPECT_NEAR(hud->PanelSaved()->anchoredPosition().y, in.y, 0.01f);
  hud->MoveSavedPanel(false, true);
  EXPECT_EQ(hud->TextSaved()->text(), "Saved to Gallery");
  StepSeconds(0.8f);
  EXPECT_FALSE(hud->PanelSaved()->gameObject()->activeSelf());

  hud->MoveDownloadImageButton(true);
  StepSeconds(0.8f);
  EXPECT_NEAR(rect->anchoredPosition().y, in.y, 0.01f);
  EXPECT_TRUE(hud->ButtonDownload()->interactable());
}

struct RewardCase {
  const char* name;
  std::function<std::shared_ptr<Sticker::IFlyInReward>()> reward;
  int amount;
  int icons;             // icons in flight right after the call
  bool calledNextFrame;  // else only once the icons have arrived
};

class HudSpawnReward : public HudFixture, public ::testing::WithParamInterface<RewardCase> {};

// Whatever flies, the caller hears back exactly once.
TEST_P(HudSpawnReward, CallsItsCompletionExactlyOnce) {
  const RewardCase& c = GetParam();
  Build();
  Time::SetTimeScale(0);
  std::shared_ptr<Sticker::IFlyInReward> reward = c.reward();
  int calls = 0;
  hud->SpawnReward(reward.get(), {0, 0}, c.amount, [&] { ++calls; });
  EXPECT_EQ(calls, 0) << "never from inside the call";
  EXPECT_EQ(hud->FlyIn()->FlyingIcons(), c.icons);
  Step();
  EXPECT_EQ(calls, c.calledNextFrame ? 1 : 0);
  StepSeconds(2);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(hud->FlyIn()->FlyingIcons(), 0);
}

using Reward = std::shared_ptr<Sticker::IFlyInReward>;
INSTANTIATE_TEST_SUITE_P(
    Rewards, HudSpawnReward,
    ::testing::Values(
        RewardCase{"SingleHint", [] { return Reward(new Sticker::PowerupFlyInReward(PowerupType::Hint, 3)); }, -1, 3,
                   false},
        RewardCase{"SingleWithAmountGiven",
                   [] { return Reward(new Sticker::PowerupFlyInReward(PowerupType::Compass, 1)); }, 12, 5, false},
        RewardCase{"Bundle",
                   [] {
                     return Reward(new Sticker::FlyInRewardBundle(
                         {std::make_shared<Sticker::PowerupFlyInReward>(PowerupType::Hint, 2),
                          std::make_shared<Sticker::PowerupFlyInReward>(PowerupType::Compass, 1),
                          std::make_shared<Sticker::PowerupFlyInReward>(PowerupType::None, 4)}));
                   },
                   -1, 3, true},
        RewardCase{"AmountZero", [] { return Reward(new Sticker::PowerupFlyInReward(PowerupType::Hint, 0)); }, -1, 0,
                   true},
        RewardCase{"NotAPowerup", [] { return Reward(new Sticker::PowerupFlyInReward(PowerupType::None, 2)); }, -1, 0,
                   true},
        RewardCase{"NoReward", [] { return Reward(); }, 5, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HudBehaviour, IconsFlyIntoTheirButtonShowingTheFlyInCount) {
  Build();
  Sticker::PowerupFlyInReward reward(PowerupType::Compass, 2);
  hud->SpawnReward(&reward, {0, 0}, -1, {});
  Step();
  ASSERT_EQ(hud->FlyIn()->FlyingIcons(), 2);
  StepSeconds(2);
  // Every icon has landed in the compass button's panel and is gone.
  EXPECT_EQ(hud->FlyIn()->transform()->childCount(), 0);
}

TEST_F(HudBehaviour, IconCountsByAmount) {
  const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {10, 10}, {11, 5}, {50, 5}, {51, 9},
                                       {90, 9}, {150, 15}, {200, 20}, {201, 25}};
  for (auto [amount, icons] : cases) EXPECT_EQ(Sticker::UI::RewardFlyIn::IconCount(amount), icons) << amount;
}

class HudTouchBlocker : public HudFixture {
 protected:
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
  Step();
  EXPECT_FALSE(level->IsTouchStickerInputLocked());
}

TEST_F(HudTouchBlocker, NeverFreesALockAnotherFeatureHolds) {
  Build();
  auto* blocker = hud->ButtonHome()->GetComponent<Sticker::UI::UITouchBlocker>();
  const int tutorial = 0;
  level->LockTouchStickerInput(&tutorial);
  blocker->OnPointerEnter(data);
  blocker->OnPointerExit(data);
  Step(2);
  EXPECT_TRUE(level->IsTouchStickerInputLocked()) << "the other lock still holds";
  blocker->OnPointerDown(data);
  level->UnlockTouchStickerInput(&tutorial);
  EXPECT_TRUE(level->IsTouchStickerInputLocked()) << "the finger is still on the widget";
  blocker->OnPointerUp(data);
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
  Canvas::ForceUpdateCanvases();
  const Rect r = ScreenRect(static_cast<RectTransform*>(hud->ButtonHome()->transform()));
  Input::FeedPointerDown(0, r.center());
  Step();
  Input::FeedPointerUp(0, r.center());
  Step();
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace HudTest
