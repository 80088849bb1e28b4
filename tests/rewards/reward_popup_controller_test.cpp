// The reward popup's offer to double: only a watched ad doubles, every close reports once,
// and a closed popup can neither be closed again nor start an ad.
#include <memory>
#include <string>
#include <vector>

#include "../startup/startup_fixture.h"
#include "engine/debug/state_report.h"
#include "engine/ui/pointer_event_data.h"
#include "playscreen/rewards/powerup_reward_popup_controller.h"
#include "playscreen/rewards/reward_popup_controller.h"
#include "progression/ui/overlay_ui_controller.h"
#include "services/ui/button_ex.h"

namespace {

using Sticker::PowerupType;
using Sticker::RewardSO;
using Sticker::UserData;
using Sticker::UI::OverlayUIController;
using Sticker::UI::PowerupRewardPopupController;
using Sticker::UI::RewardPopupController;

// A handler that pays for the double like the game's handlers and counts how it is told
// the popup closed.
class CountingHandler : public Sticker::UI::IRewardPopupDoubleClaim {
 public:
  void ButtonDouble_OnClick() override {
    ++asked;
    // The popup does not start the ad by itself when a handler is present: the handler gets the
    // click and passes it on to the controller.
    PowerupRewardPopupController::GetOrCreate()->ButtonDouble_OnClick();
  }
  void OnDoubleClaimed() override { ++doubled; }
  void OnClaimed() override { ++claimed; }
  int asked = 0, doubled = 0, claimed = 0;
};

class RewardPopupTest : public StartupTest {
 protected:
  // Launches the app with every ad unit set alike: fill 1 makes an ad available, 0 leaves none.
  // The ad runs 2 seconds, which the waits in the tests are measured against. The popup is fetched
  // only after the app has had 6 seconds to start.
  void Start(double fill) {
    Platform::AdSettings settings;
    for (auto& unit : settings.units) {
      unit.fill = fill;
      unit.latencySeconds = 0.5;
      unit.durationSeconds = 2;
    }
    Launch(settings);
    Seconds(6);
    popup = RewardPopupController::GetOrCreate();
    hint = RewardSO::Load("Rewards/hint_1");
    ASSERT_TRUE(hint);
  }

  // A press as the player makes it: ignored unless the button is on and usable.
  static void Tap(Orvo::UI::ButtonEx* button) {
    Engine::PointerEventData data;
    button->OnPointerClick(data);
  }
  // A button can be interactable while it or a parent is switched off, so both are asked.
  static bool Usable(Orvo::UI::ButtonEx* button) {
    return button->gameObject()->activeInHierarchy() && button->IsInteractable();
  }

  // Grants the hint before showing it, as the popup only presents what has been claimed. Declining
  // therefore still leaves the player one hint, and doubling adds a second.
  bool ShowHint() {
    hint->Claim();
    return popup->ShowWithAskDouble("power_up_hint", &handler, {}, [this](bool doubled) { closes.push_back(doubled); },
                                    {hint});
  }

  int32_t Hints() const { return UserData::Powerup(PowerupType::Hint); }

  RewardPopupController* popup = nullptr;
  std::shared_ptr<const RewardSO> hint;
  // The popup gets this handler by address, so it lives in the fixture and outlasts the showing.
  CountingHandler handler;
  // One entry per reported close, holding whether the reward was doubled; its length shows a
  // repeated or lost report.
  std::vector<bool> closes;
};

enum class Path { NoThanks, WatchDouble, CloseAdEarly };

// The outcome expected for one path through the popup. hintsGained includes the hint claimed
// before the popup opens, and oops tells whether a dialog must appear because no ad could be
// shown.
struct DoubleCase {
  const char* name;
  double fill;
  Path path;
  bool doubled;
  int32_t hintsGained;
  bool oops;
};

// The fixture already derives from GoogleTest's Test class, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class RewardPopupDoubleTest : public RewardPopupTest, public ::testing::WithParamInterface<DoubleCase> {};

TEST_P(RewardPopupDoubleTest, OnlyAWatchedAdDoublesAndEveryCloseReportsOnce) {
  const DoubleCase& c = GetParam();
  Start(c.fill);
  // Read before ShowHint, so that the hint it claims counts as gained.
  const int32_t before = Hints();
  ASSERT_TRUE(ShowHint());
  EXPECT_TRUE(popup->IsOpen());
  EXPECT_EQ(popup->TileTexts(), std::vector<std::string>{"x1"});
  Seconds(0.5);
  EXPECT_TRUE(Usable(popup->DoubleButton()));

  if (c.path != Path::NoThanks) {
    Tap(popup->DoubleButton());
    EXPECT_EQ(handler.asked, 1);
    // Asking is not doubling: the mark waits for the watched ad.
    EXPECT_FALSE(popup->IsClaimDouble());
    if (c.path == Path::CloseAdEarly) {
      // One second is short of the ad's 2 seconds, so closing it now earns nothing.
      Seconds(1);
      ads->Close();
    }
    // Long enough for a 2 second ad to run out. A watched ad stays on screen until it is closed
    // below.
    Seconds(2.5);
    EXPECT_EQ(dialogs.IsOpen(), c.oops);
    if (c.oops) {
      EXPECT_EQ(dialogs.Current()->title, "Oops");
      dialogs.Press("Ok");
    }
    if (ads->IsShowing()) ads->Close();
  }
  if (c.doubled) {
    // The doubled amount is checked first, since the popup then closes by itself without another
    // tap.
    EXPECT_EQ(popup->TileTexts(), std::vector<std::string>{"x2"});
    Seconds(2);
  } else {
    // Still open with its buttons as they were: the player may decline.
    ASSERT_TRUE(popup->IsOpen());
    // The decline button comes late. Together with the half second above, 2 seconds have passed
    // even on the shortest path.
    Seconds(1.5);
    ASSERT_TRUE(Usable(popup->NoThanksButton()));
    Tap(popup->NoThanksButton());
    Seconds(0.5);
  }
  EXPECT_FALSE(popup->IsShowing());
  // Comparing the whole list checks both the value and that there was exactly one report.
  EXPECT_EQ(closes, std::vector<bool>{c.doubled});
  EXPECT_EQ(handler.doubled, c.doubled ? 1 : 0);
  EXPECT_EQ(handler.claimed, c.doubled ? 0 : 1);
  EXPECT_EQ(Hints() - before, c.hintsGained);
  // The popup must have given back its use of the overlay on every path.
  EXPECT_EQ(OverlayUIController::Instance()->countUsed(), 0);
}

INSTANTIATE_TEST_SUITE_P(Paths, RewardPopupDoubleTest,
                         ::testing::Values(DoubleCase{"NoThanks", 1, Path::NoThanks, false, 1, false},
                                           DoubleCase{"Watched", 1, Path::WatchDouble, true, 2, false},
                                           DoubleCase{"ClosedEarly", 1, Path::CloseAdEarly, false, 1, false},
                                           DoubleCase{"NoAd", 0, Path::WatchDouble, false, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RewardPopupTest, NoThanksIsOfferedOnlyAfterItsDelay) {
  Start(1);
  ASSERT_TRUE(ShowHint());
  Seconds(1.3);
  // At 1.3 seconds the tap has no effect, and at 1.7 the button is usable, so the delay has to end
  // between the two.
  Tap(popup->NoThanksButton());
  EXPECT_TRUE(popup->IsOpen());
  Seconds(0.4);
  EXPECT_TRUE(Usable(popup->NoThanksButton()));
}

TEST_F(RewardPopupTest, ASecondHideOrALateTapDoesNothing) {
  Start(1);
  // Someone else holds the overlay too; the popup must give back only its own use.
  Sticker::UI::OverlayUse other;
  ASSERT_TRUE(other.ShowImmediately());
  ASSERT_TRUE(ShowHint());
  // One use belongs to this test and one to the popup.
  EXPECT_EQ(OverlayUIController::Instance()->countUsed(), 2);
  Seconds(2);
  Tap(popup->NoThanksButton());
  // The buttons stop at once, before the close animation has run.
  EXPECT_FALSE(popup->IsOpen());
  EXPECT_FALSE(popup->DoubleButton()->IsInteractable());
  EXPECT_FALSE(popup->NoThanksButton()->IsInteractable());
  Tap(popup->NoThanksButton());
  Tap(popup->DoubleButton());
  // Hide is called once while the popup is closing and again after it has closed. The late ad
  // completion that follows must not turn the finished close into a double.
  popup->Hide();
  Seconds(1);
  popup->Hide();
  popup->OnCompleteShowRewardedAd();
  EXPECT_EQ(handler.asked, 0);
  EXPECT_EQ(closes, std::vector<bool>{false});
  EXPECT_EQ(handler.claimed, 1);
  // Only the use held by this test remains; a second release by the popup would bring the count to
  // 0.
  EXPECT_EQ(OverlayUIController::Instance()->countUsed(), 1);
  EXPECT_FALSE(ads->IsShowing());
}

TEST_F(RewardPopupTest, ABundleDoubledGrantsEachOfItsRewardsOnceMore) {
  Start(1);
  auto bundle = RewardSO::Load("Rewards/bundle_hint_compass");
  ASSERT_TRUE(bundle);
  const int32_t hints = Hints(), compasses = UserData::Powerup(PowerupType::Compass);
  // Claiming gives one of each powerup, and the watched ad gives one more, hence the gain of 2
  // below.
  bundle->Claim();
  ASSERT_TRUE(popup->ShowWithAskDouble(bundle, &handler, [this](bool doubled) { closes.push_back(doubled); },
                                       "bundle"));
  EXPECT_EQ(popup->TileTexts(), (std::vector<std::string>{"x1", "x1"}));
  Seconds(0.5);
  Tap(popup->DoubleButton());
  Seconds(3);
  // Read before the ad is closed: the double is due once the ad has been watched, not when it goes
  // away.
  EXPECT_EQ(popup->TileTexts(), (std::vector<std::string>{"x2", "x2"}));
  ads->Close();
  Seconds(2);
  EXPECT_EQ(closes, std::vector<bool>{true});
  EXPECT_EQ(Hints() - hints, 2);
  EXPECT_EQ(UserData::Powerup(PowerupType::Compass) - compasses, 2);
}

TEST_F(RewardPopupTest, AClaimOnlyShowingClosesOnItsButtonAndShowsInTheStateLine) {
  Start(1);
  int closed = 0;
  ASSERT_TRUE(popup->Show(RewardSO::Load("Rewards/key_5"), [&closed] { ++closed; }));
  // A second request is refused while a showing is open, and the first one stays as it was.
  EXPECT_FALSE(popup->ShowWithAskDouble(hint, &handler, {}));
  EXPECT_EQ(Engine::StateReport::Get().Build().GetString("popup"), "reward");
  EXPECT_EQ(popup->TileTexts(), std::vector<std::string>{"x5"});
  Seconds(0.5);
  EXPECT_FALSE(popup->DoubleButton()->gameObject()->activeInHierarchy());
  Tap(popup->ClaimButton());
  // The second tap comes while the popup is closing and must not run the callback again.
  Tap(popup->ClaimButton());
  Seconds(0.5);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(popup->IsShowing());
  EXPECT_NE(Engine::StateReport::Get().Build().GetString("popup"), "reward");
}

}  // namespace
