// Rewarded ads through the app controller with the simulated network, and the milestone
// reports that follow watched ads and wins.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "services/analytics/analytics_sink.h"
#include "services/orvo_controller.h"
#include "startup_fixture.h"

namespace {

using Sticker::AppController;

class RewardedAdTest : public StartupTest {
 protected:
  void LaunchWithAds(double fill) {
    Platform::AdSettings settings;
    for (auto& unit : settings.units) {
      unit.fill = fill;
      unit.latencySeconds = 0.5;
      unit.durationSeconds = 5;
    }
    Launch(settings);
    tracked = Orvo::AnalyticsSink::onTracked.Subscribe([this](Orvo::AnalyticsSink::Channel channel, std::string_view name) {
      events.push_back((channel == Orvo::AnalyticsSink::Channel::Analytics ? "analytics " : "attribution ") +
                       std::string(name));
    });
    Seconds(6);  // past the preloader; the first rewarded ad has loaded
  }

  // Asks for an ad whose completion counts its runs.
  void Ask() {
    AppController::Instance()->ShowRewardedAd("test_placement", [this]() -> std::optional<Sticker::AnalyticsReward> {
      ++completions;
      return std::nullopt;
    });
  }

  int completions = 0;
  std::vector<std::string> events;
  Engine::Subscription tracked;
};

TEST_F(RewardedAdTest, AnAdWatchedToTheEndRunsItsCompletionOnce) {
  LaunchWithAds(1);
  ASSERT_TRUE(Orvo::OrvoController::Instance()->IsRewardedAvailable());
  Ask();
  Frames(2);
  EXPECT_TRUE(ads->IsShowing());
  Seconds(4);
  EXPECT_EQ(completions, 0);
  Seconds(1.5);
  EXPECT_EQ(completions, 1);
  ads->Close();
  Seconds(1);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(ads->IsShowing());
  EXPECT_EQ(Sticker::UserData::RewardedCount(), 1);
  EXPECT_FALSE(dialogs.IsOpen());
  // The next ad is asked for as this one closes.
  EXPECT_TRUE(Orvo::OrvoController::Instance()->IsRewardedAvailable());
}

TEST_F(RewardedAdTest, AnAdClosedEarlyRunsNothing) {
  LaunchWithAds(1);
  Ask();
  Seconds(2);
  ads->Close();
  Seconds(6);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(Sticker::UserData::RewardedCount(), 0);
  EXPECT_FALSE(Orvo::OrvoController::Instance()->IsWatchingAd());
}

TEST_F(RewardedAdTest, WithNoFillTheOopsAlertShowsAndNothingRuns) {
  LaunchWithAds(0);
  Ask();
  Seconds(6);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(ads->IsShowing());
  ASSERT_TRUE(dialogs.IsOpen());
  EXPECT_EQ(dialogs.Current()->title, "Oops");
  EXPECT_EQ(dialogs.Current()->text, "No ads available, please try again later.");
  EXPECT_EQ(dialogs.Current()->buttons, std::vector<std::string>{"Ok"});
  EXPECT_TRUE(dialogs.Press("Ok"));
  EXPECT_EQ(completions, 0);
}

TEST_F(RewardedAdTest, FailedLoadsAreAskedAgainLater) {
  LaunchWithAds(0);
  // Two failures so far (at 0.5 s and 2.5 s); loads keep being asked for, spaced out.
  EXPECT_TRUE(ads->IsLoading(Platform::AdUnit::Rewarded) || !ads->IsReady(Platform::AdUnit::Rewarded));
  Platform::AdSettings settings;
  int loads = 0;
  Engine::Subscription failures = ads->onLoadFailed.Subscribe([&loads](Platform::AdUnit, const std::string&) { ++loads; });
  Seconds(30);
  // 2, 4, 8, 16 s apart: a handful of tries in 30 s, never one per frame.
  EXPECT_GE(loads, 2);
  EXPECT_LE(loads, 5);
}

TEST_F(RewardedAdTest, MilestonesAreReportedOnlyForListedCounts) {
  LaunchWithAds(1);
  auto* app = AppController::Instance();
  app->TrackLevelMilestone(4);
  app->TrackLevelMilestone(5);
  app->TrackInterstitialMilestone(6);
  app->TrackInterstitialMilestone(5);
  app->TrackMissionComplete();
  EXPECT_EQ(events, (std::vector<std::string>{"analytics level_complete_5", "attribution level_complete_5",
                                              "analytics watch_interstitial_5", "attribution watch_interstitial_5",
                                              "analytics mission_complete"}));
  events.clear();
  // The third watched ad is a milestone, the fourth is not.
  for (int i = 0; i < 4; ++i) {
    Ask();
    Seconds(5.5);
    ads->Close();
    Seconds(1);
  }
  EXPECT_EQ(completions, 4);
  EXPECT_EQ(events, (std::vector<std::string>{"analytics watch_rewarded_3", "attribution watch_rewarded_3"}));
}

}  // namespace
