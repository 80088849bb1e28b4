// The free prize in a running app: the counter's gifts, the 24-hour cycle across launches and
// the background, and the popup's claim with its ad, the gift's opening and the double.
#include <string>

#include "../startup/startup_fixture.h"
#include "engine/core/game_object.h"
#include "engine/ui/pointer_event_data.h"
#include "playscreen/hud/free_prize_button.h"
#include "playscreen/rewards/free_prize_popup_ui_controller.h"
#include "rewards/free_prize/free_prize_controller.h"
#include "services/ui/button_ex.h"

namespace {

using Sticker::FreePrizeController;
using Sticker::PowerupType;
using Sticker::PrizeTier;
using Sticker::UserData;
using Sticker::UI::FreePrizePopupUIController;
using Sticker::UI::FreePrize::FreePrizeButton;

// Adds the prize controller, popup and counter button to a launched app and offers helpers for the
// claim path. Tests call Start first, then add placements, press buttons and let time pass.
class FreePrizeFlowTest : public StartupTest {
 protected:
  // Launches the app and builds the three prize objects. A fill of 0 means no ad can be had.
  // Calling it twice in a test plays a later launch, and the pointers below then refer to the new
  // objects.
  void Start(double fill = 1) {
    Platform::AdSettings settings;
    for (auto& unit : settings.units) {
      unit.fill = fill;
      unit.latencySeconds = 0.2;
      unit.durationSeconds = 1;
    }
    Launch(settings);
    // The controller is made after this wait, so its countdown has lost just the two frames at the
    // end of Start.
    Seconds(6);
    controller = Engine::GameObject::Create("FreePrize")->AddComponent<FreePrizeController>();
    popup = FreePrizePopupUIController::Create();
    button = FreePrizeButton::Create(nullptr, {0, 1}, {100, -100});
    Frames(2);
  }

  // Calls the click handler directly, past any hit testing, so an inert button has to refuse the
  // press itself.
  static void Tap(Orvo::UI::ButtonEx* b) {
    Engine::PointerEventData data;
    b->OnPointerClick(data);
  }
  static bool Usable(Orvo::UI::ButtonEx* b) { return b->gameObject()->activeInHierarchy() && b->IsInteractable(); }
  // Sums both kinds, since a prize may be either one.
  static int32_t Powerups() { return UserData::Powerup(PowerupType::Hint) + UserData::Powerup(PowerupType::Compass); }

  // Watches the ad that is up to its end and closes it.
  void WatchAd() {
    // Longer than the ad's one second. The ad stays up after its end until it is closed, and only
    // then does the claim go on.
    Seconds(1.5);
    ASSERT_TRUE(ads->IsShowing());
    ads->Close();
    Frames(2);
  }

  // From the claim press to the prize on show.
  void ClaimWithAd() {
    // A failed ASSERT in a helper leaves the helper, not the test that called it.
    ASSERT_TRUE(Usable(popup->ClaimButton()));
    Tap(popup->ClaimButton());
    EXPECT_FALSE(popup->ClaimButton()->IsInteractable()) << "inert from the press on";
    WatchAd();
    OpenGift();
  }

  void OpenGift() {
    ASSERT_TRUE(popup->IsGiftShowing());
    Seconds(0.3);
    popup->OnGiftTouched();  // before the pop-in has ended: ignored
    Seconds(1);
    popup->OnGiftTouched();
    popup->OnGiftTouched();  // every touch after the first is ignored
    // Leaves time for the gift to open and the prize to show.
    Seconds(1.5);
  }

  // Null until Start has run. The engine owns the objects, and destroying one leaves its pointer
  // here stale.
  FreePrizeController* controller = nullptr;
  FreePrizePopupUIController* popup = nullptr;
  FreePrizeButton* button = nullptr;
};

TEST_F(FreePrizeFlowTest, ThirtyPlacementsOpenAGiftAndAWatchedClaimGrantsOneAndTheDoubleAnother) {
  Start();
  EXPECT_FLOAT_EQ(controller->CountDownTime(), 86400 - 2.0f / 60);
  UserData::AddStickerCount(29);
  Frames(2);
  EXPECT_FALSE(controller->CanClaimFreePrize());
  EXPECT_EQ(button->CurrentMode(), FreePrizeButton::Mode::Bar);
  // The bar adds 5 to both the count and the goal: 29 of 30 placements show as 34 of 35.
  EXPECT_FLOAT_EQ(button->BarTarget(), 29 + 5);
  EXPECT_FLOAT_EQ(button->BarMax(), 35);
  UserData::AddStickerCount(1);
  Frames(2);
  EXPECT_EQ(controller->ClaimCount(), 1);
  EXPECT_EQ(button->CurrentMode(), FreePrizeButton::Mode::Claim);
  EXPECT_TRUE(button->IsBadgeShown());

  button->OnClick();
  Seconds(0.5);
  ASSERT_TRUE(popup->IsShowing());
  EXPECT_EQ(popup->ClaimLabel(), "Claim");
  EXPECT_TRUE(popup->IsAdIconShown());
  const int32_t before = Powerups();
  ClaimWithAd();
  EXPECT_TRUE(controller->HasClaimedTier1());
  // The claim must be in the stored prefs as well as in memory, or it would be lost at the next
  // launch.
  EXPECT_TRUE(Tamber::SecurePrefs::GetBool(FreePrizeController::PrefsFreePrizeHasClaimedTier1));
  EXPECT_EQ(controller->ClaimCount(), 0);
  EXPECT_EQ(Powerups() - before, 1);
  EXPECT_EQ(popup->QuantityText(), "x1");

  Seconds(0.5);
  ASSERT_TRUE(Usable(popup->DoubleButton()));
  Tap(popup->DoubleButton());
  WatchAd();
  EXPECT_EQ(popup->QuantityText(), "x2");
  // Counted from before the claim: one from the claim and one more from the double.
  EXPECT_EQ(Powerups() - before, 2);
  EXPECT_EQ(UserData::Powerup(controller->LastClaimedPrize()) >= 2, true);
  Seconds(2);
  EXPECT_FALSE(popup->IsGiftShowing());
  EXPECT_TRUE(popup->IsShowing()) << "back to the popup after the double";
  EXPECT_FALSE(button->IsBadgeShown());
  EXPECT_EQ(button->CurrentMode(), FreePrizeButton::Mode::Bar);
  // With the first tier claimed, the button moves on to the next one.
  EXPECT_EQ(button->CurrentTier(), PrizeTier::TIER_2);
}

TEST_F(FreePrizeFlowTest, WithoutAnAdTheClaimStaysOpenAndTheButtonComesBack) {
  Start(0);
  UserData::AddStickerCount(30);
  popup->ShowPopup();
  Seconds(0.5);
  const int32_t before = Powerups();
  Tap(popup->ClaimButton());
  Frames(2);
  ASSERT_TRUE(dialogs.IsOpen());
  EXPECT_EQ(dialogs.Current()->title, "Oops");
  dialogs.Press("Ok");
  // Closing the dialog does not bring the button back at once. The tap that follows must do
  // nothing, and after two seconds the button is usable again.
  EXPECT_FALSE(popup->ClaimButton()->IsInteractable());
  Tap(popup->ClaimButton());
  Seconds(2);
  EXPECT_FALSE(dialogs.IsOpen()) << "the inert button asked for no second ad";
  EXPECT_TRUE(Usable(popup->ClaimButton()));
  EXPECT_FALSE(popup->IsGiftShowing());
  EXPECT_EQ(controller->ClaimCount(), 1);
  EXPECT_FALSE(controller->HasClaimedTier1());
  EXPECT_EQ(Powerups(), before);
}

TEST_F(FreePrizeFlowTest, AnAdClosedEarlyClaimsNothing) {
  Start();
  UserData::AddStickerCount(30);
  popup->ShowPopup();
  Seconds(0.5);
  Tap(popup->ClaimButton());
  // Half a second into a one-second ad, so closing it now counts as not watched.
  Seconds(0.5);
  ASSERT_TRUE(ads->IsShowing());
  ads->Close();
  Seconds(2);
  EXPECT_FALSE(popup->IsGiftShowing());
  EXPECT_TRUE(Usable(popup->ClaimButton()));
  EXPECT_EQ(controller->ClaimCount(), 1);
}

// The tier and the cycle are those of the press: a cycle that ends while the ad plays keeps
// the new cycle's gift open, yet the watched ad still grants its prize.
TEST_F(FreePrizeFlowTest, AClaimWhoseCycleEndedDuringTheAdGrantsThePrizeButClaimsNoNewTier) {
  Start();
  UserData::AddStickerCount(30);
  popup->ShowPopup();
  Seconds(0.5);
  Tap(popup->ClaimButton());
  Seconds(0.5);
  // Ends the cycle while the ad is on screen. The 30 placements after it open the first gift of
  // the new cycle, which this claim must leave alone.
  controller->ResetAllProgress();
  UserData::AddStickerCount(30);
  ASSERT_EQ(controller->ClaimCount(), 1);
  const int32_t before = Powerups();
  // With the half second before, the ad has now run past its one second and counts as watched.
  Seconds(1);
  ads->Close();
  Frames(2);
  OpenGift();
  EXPECT_EQ(Powerups() - before, 1);
  EXPECT_FALSE(controller->HasClaimedTier1());
  EXPECT_EQ(controller->ClaimCount(), 1);
}

// One remote mode with what it should show and do. The icon and the ad are separate: mode 2 plays
// an ad without announcing it.
struct ModeCase {
  const char* name;
  int mode;
  bool adIcon;
  bool asksForAd;
};

class FreePrizeModeTest : public FreePrizeFlowTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(FreePrizeModeTest, TheRemoteModeDecidesTheAdAndItsIcon) {
  const ModeCase& c = GetParam();
  Start();
  // Forced before the popup is shown, so the icon is checked for a popup opened under this mode.
  Tamber::RemoteVars::ForceSet<int32_t>(FreePrizePopupUIController::RemoteVarsFreePrizeMode, c.mode);
  UserData::AddStickerCount(30);
  popup->ShowPopup();
  Seconds(0.5);
  EXPECT_EQ(popup->IsAdIconShown(), c.adIcon);
  Tap(popup->ClaimButton());
  Seconds(0.5);
  EXPECT_EQ(ads->IsShowing(), c.asksForAd);
  if (c.asksForAd) {
    // Half a second has already passed, so one more takes the ad past its end.
    Seconds(1);
    ads->Close();
    Frames(2);
  }
  OpenGift();
  EXPECT_TRUE(controller->HasClaimedTier1());
}

INSTANTIATE_TEST_SUITE_P(Modes, FreePrizeModeTest,
                         ::testing::Values(ModeCase{"Free", 0, false, false}, ModeCase{"AdWithIcon", 1, true, true},
                                           ModeCase{"AdWithoutIcon", 2, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FreePrizeFlowTest, AllThreeClaimedReadsClaimedAndTheButtonCounts) {
  Start();
  // Mode 0 needs no ad, so each claim goes straight to its gift.
  Tamber::RemoteVars::ForceSet<int32_t>(FreePrizePopupUIController::RemoteVarsFreePrizeMode, 0);
  // Enough placements to open the three gifts together, so the loop needs no more.
  UserData::AddStickerCount(100);
  popup->ShowPopup();
  Seconds(0.5);
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(Usable(popup->ClaimButton())) << "claim " << i + 1;
    Tap(popup->ClaimButton());
    OpenGift();
    Seconds(2);
    ASSERT_TRUE(Usable(popup->NoThanksButton()));
    // Declining the double closes the gift and returns to the popup, where the next tier can be
    // claimed.
    Tap(popup->NoThanksButton());
    Frames(2);
  }
  EXPECT_TRUE(controller->HasClaimedTier3());
  EXPECT_EQ(popup->ClaimLabel(), "Claimed");
  EXPECT_FALSE(popup->ClaimButton()->IsInteractable());
  EXPECT_FALSE(popup->IsAdIconShown());
  Frames(2);
  EXPECT_EQ(button->CurrentMode(), FreePrizeButton::Mode::Countdown);
}

// Closed with ten minutes left and opened an hour later: the next frame starts a new cycle.
TEST_F(FreePrizeFlowTest, ACycleThatRanOutWhileClosedStartsOverAtTheNextLaunch) {
  Start();
  UserData::AddStickerCount(40);
  // The controller would write its own countdown at the save.
  Engine::Destroy(controller->gameObject());
  // Destruction waits for the end of a frame, so without this step the controller would still be
  // there at the save.
  Frames(1);
  Tamber::SecurePrefs::SetBool(FreePrizeController::PrefsFreePrizeHasClaimedTier1, true);
  Tamber::SecurePrefs::SetFloat(FreePrizeController::PrefsFreePrizeCountdown, 600);
  // The stamp says when the 600 seconds were left. It is saved before the clock moves, so the next
  // launch sees 3600 seconds gone.
  Tamber::SecurePrefs::SetLong(FreePrizeController::PrefsFreePrizeTimestamp, FreePrizeController::NowSeconds());
  ASSERT_TRUE(save->SaveProgress());
  clock.Advance(3600);

  Start();
  // The placements belong to the old cycle and go with it, as does the stored claim.
  EXPECT_EQ(UserData::GetStickerCount(), 0);
  EXPECT_FALSE(controller->HasClaimedTier1());
  EXPECT_FALSE(Tamber::SecurePrefs::GetBool(FreePrizeController::PrefsFreePrizeHasClaimedTier1));
  EXPECT_GT(controller->CountDownTime(), 86399);
}

TEST_F(FreePrizeFlowTest, TheCountdownCarriesAcrossLaunchesAndTheBackgroundButNeverPastADay) {
  Start();
  Seconds(10);
  ASSERT_TRUE(save->SaveProgress());  // the save writes the countdown with its time
  clock.Advance(1000);
  Start();
  // 10 seconds in the app and 1000 away leave 85390. The margin leaves room for the frames of
  // Start and a timestamp kept in whole seconds.
  EXPECT_NEAR(controller->CountDownTime(), 86400 - 10 - 1000, 1.5);

  Engine::World::Get().SendApplicationPause(true);
  // Added to the 1000 from before, the time away comes to 3000 seconds.
  clock.Advance(2000);
  Engine::World::Get().SendApplicationPause(false);
  EXPECT_NEAR(controller->CountDownTime(), 86400 - 10 - 3000, 1.5);

  // A clock set back two days shows a full day, not three.
  Engine::World::Get().SendApplicationPause(true);
  // Without a cap, about 83390 seconds left plus the 172800 set back would give 256190.
  clock.Advance(-2 * 86400.0);
  Engine::World::Get().SendApplicationPause(false);
  EXPECT_FLOAT_EQ(controller->CountDownTime(), 86400);
  EXPECT_EQ(controller->CountdownTimeFormatted(), "24:00:00");
}

}  // namespace
