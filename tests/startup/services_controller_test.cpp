// The services controller through whole launches: its start-up order, the launch records,
// the interstitial start countdown over runs, audio-ad polling after interstitials, the
// banner reserve, pause and resume, and the haptic switches.
#include <algorithm>
#include <string>
#include <vector>

#include "playscreen/camera/safe_area.h"
#include "services/ads/default_ad_provider.h"
#include "services/audio/audio_manager.h"
#include "services/orvo_controller.h"
#include "startup_fixture.h"

namespace {

using Orvo::OrvoController;
using Tamber::SecurePrefs;

class ServicesControllerTest : public StartupTest {
 protected:
  // Interstitials and audio ads switched on, answering at once.
  static Platform::AdSettings AllAds() {
    Platform::AdSettings settings;
    // Switches on every unit, the banner included. The short latency is why half a second is
    // enough for the next ad to load, and the one-second duration lets a playing ad end inside a
    // 1.5 second wait.
    settings.enabled.fill(true);
    for (auto& unit : settings.units) {
      unit.latencySeconds = 0.1;
      unit.durationSeconds = 1;
    }
    return settings;
  }
  OrvoController* Orvo() { return OrvoController::Instance(); }

  Engine::Log::Capture log;
};

TEST_F(ServicesControllerTest, TheStartUpRunsInItsOrder) {
  std::vector<std::string> order;
  beforeStart = [&] {
    static Engine::Subscription orvoSteps, appSteps;
    orvoSteps = OrvoController::onServiceStep.Subscribe([&](std::string_view s) { order.push_back(std::string(s)); });
    // Both controllers raise a "session_count" step; the "app " prefix tells them apart in the
    // shared list.
    appSteps = AppController::onStartupStep.Subscribe([&](std::string_view s) { order.push_back("app " + std::string(s)); });
  };
  Launch();
  // The app controller's steps all run inside the services controller's start-up, between its
  // session count and the opening of the secure preferences to others.
  const std::vector<std::string> expected = {
      "ad_units",         "store",           "remote_vars",   "session_count",    "app spawn_mode",
      "app chapters",     "app user_data",   "app remote_defaults", "app session_count", "app repairs",
      "secure_prefs_initialized", "ad_settings", "mute",        "tracker",          "remote_cycle",
      "ready"};
  EXPECT_EQ(order, expected);
  EXPECT_TRUE(Orvo()->IsReady());
  // The ad settings were copied from the registered variables.
  EXPECT_TRUE(Tamber::RemoteVars::IsLocked("interstitialTimer"));
}

TEST_F(ServicesControllerTest, EachLaunchIsCountedAndTheFirstIsRecorded) {
  // The test sets the clock, so the time read after the launch is also the one the launch
  // recorded.
  clock.Set(Platform::DateTime::FromUnixSeconds(1'780'000'000));
  Launch();
  const int64_t first = clock.UtcNow().UtcTicks();
  EXPECT_EQ(SecurePrefs::GetLong(OrvoController::kSessionCountKey), 1);
  EXPECT_EQ(SecurePrefs::GetLong(OrvoController::kFirstSessionTimeKey), first);
  EXPECT_EQ(SecurePrefs::GetString(OrvoController::kFirstSessionBuildVersionKey), OrvoController::kBuildVersion);
  EXPECT_TRUE(SecurePrefs::GetBool("vibration"));
  SecurePrefs::SetBool("vibration", false);
  save->SaveProgress();
  // A day later, a first-session time written again would differ from the stored one.
  clock.Advance(86400);
  Launch();
  EXPECT_EQ(SecurePrefs::GetLong(OrvoController::kSessionCountKey), 2);
  EXPECT_EQ(SecurePrefs::GetLong(OrvoController::kFirstSessionTimeKey), first);
  EXPECT_FALSE(SecurePrefs::GetBool("vibration"));  // the seeds are not written again
}

TEST_F(ServicesControllerTest, TheStartCountdownRunsInPlayTimeOverSeveralRuns) {
  // Twenty seconds less 12 leaves 8, which the save carries into the second run. There 7 more
  // leave about 1, and the last 1.5 go past the end. The counter must stop at exactly 0, not run
  // below it, and only then is an interstitial available.
  configure = [](Tamber::ServicesSettings& s) { s.interstitialStartTimer = 20; };
  Launch(AllAds());
  Seconds(12);
  EXPECT_FALSE(Orvo()->IsInterstitialAdAvailable());
  EXPECT_NEAR(Orvo()->InterstitialStartTimerCounter(), 8, 0.1);
  save->SaveProgress();
  Launch(AllAds());
  EXPECT_NEAR(Orvo()->InterstitialStartTimerCounter(), 8, 0.1);
  Seconds(7);
  EXPECT_FALSE(Orvo()->IsInterstitialAdAvailable());
  Seconds(1.5);
  EXPECT_EQ(Orvo()->InterstitialStartTimerCounter(), 0);
  EXPECT_TRUE(Orvo()->IsInterstitialAdAvailable());
  save->SaveProgress();
  EXPECT_EQ(SecurePrefs::GetFloat(OrvoController::kInterstitialStartTimerKey), 0);
}

TEST_F(ServicesControllerTest, AudioAdsArePolledAfterTheirInterstitials) {
  struct Case {
    int start, interval;
    std::vector<int> polled;  // which interstitials of the run poll
  };
  // The first poll comes at interstitial number start, then after every interval more: a start of
  // 3 with an interval of 2 gives 3, 5 and 7. An interval of 0 polls after each one from the start
  // onward, just as 1 does.
  const Case cases[] = {{1, 3, {1, 4, 7}}, {2, 0, {2, 3, 4, 5, 6, 7}}, {3, 2, {3, 5, 7}}, {1, 1, {1, 2, 3, 4, 5, 6, 7}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + " every " + std::to_string(c.interval));
    configure = [&c](Tamber::ServicesSettings& s) {
      // Polls are recognised by their log line, so verbose logging is turned on.
      s.verboseLog = true;
      s.audioAdStart = c.start;
      s.audioAdInterval = c.interval;
    };
    Launch(AllAds());
    Seconds(1);
    std::vector<int> polled;
    for (int n = 1; n <= 7; ++n) {
      // Without a loaded ad the rest of the round would mean nothing, so the test stops here.
      ASSERT_TRUE(Orvo()->IsInterstitialAdAvailable()) << n;
      // The log keeps growing over rounds and cases, so a poll shows as a rise in the count, not
      // as the count itself.
      const size_t before = log.Count("Polling audio ads...");
      int completions = 0;
      Orvo()->ShowInterstitialAd(5, "game", {}, [&completions] { ++completions; });
      Frames(3);
      ads->Close();
      Frames(3);
      EXPECT_EQ(completions, 1);
      if (log.Count("Polling audio ads...") > before) polled.push_back(n);
      Seconds(0.5);  // the next one loads
    }
    EXPECT_EQ(polled, c.polled);
    // Interstitials that did not poll are counted as well. The total is 7 in every case, so the
    // counter starts from zero with each launch.
    EXPECT_EQ(Orvo()->InterstitialCounterForAudioAd(), 7);
  }
}

TEST_F(ServicesControllerTest, APolledAudioAdPlaysThirtySecondsLaterAndKeepsTheBannerRoom) {
  Launch(AllAds());
  Seconds(1);
  EXPECT_TRUE(Orvo()->AdProvider()->IsBannerAdVisible);
  EXPECT_EQ(Orvo()->BannerReserve(), 150);
  EXPECT_EQ(Sticker::SafeArea::globalSafeAreaPadding.y, 150);
  Orvo()->ShowInterstitialAd(5, "game", {}, {});
  Frames(3);
  ads->Close();
  Frames(3);
  // The wait of 29 seconds and the 1.5 after it lie on either side of the thirty-second mark.
  Seconds(29);
  EXPECT_FALSE(ads->IsAudioAdPlaying());
  Seconds(1.5);
  EXPECT_TRUE(ads->IsAudioAdPlaying());
  // The banner is hidden and the music silenced while the audio ad plays, but the reserve stays at
  // 150, so the layout does not shift. Both come back once the ad has ended.
  EXPECT_FALSE(Orvo()->AdProvider()->IsBannerAdVisible);
  EXPECT_EQ(Tamber::AudioManager::Instance().musicVolume(), 0);
  EXPECT_EQ(Orvo()->BannerReserve(), 150);
  Seconds(1.5);
  EXPECT_FALSE(ads->IsAudioAdPlaying());
  EXPECT_EQ(Tamber::AudioManager::Instance().musicVolume(), 1);
  EXPECT_TRUE(Orvo()->AdProvider()->IsBannerAdVisible);
}

TEST_F(ServicesControllerTest, TheBannerRoomIsKeptWhenSimulatedAndFreedWithoutABanner) {
  // No banner is visible in either round, so the reserved room depends on the simulation setting
  // alone. The safe-area padding has to follow the reserve, as it is shared and outlives a launch.
  for (bool simulated : {false, true}) {
    SCOPED_TRACE(simulated);
    configure = [simulated](Tamber::ServicesSettings& s) { s.bannerSimulation = simulated; };
    Launch();  // no banner unit
    Seconds(1);
    EXPECT_FALSE(Orvo()->AdProvider()->IsBannerAdVisible);
    EXPECT_EQ(Orvo()->BannerReserve(), simulated ? 150 : 0);
    EXPECT_EQ(Sticker::SafeArea::globalSafeAreaPadding.y, simulated ? 150 : 0);
  }
}

TEST_F(ServicesControllerTest, ComingBackClearsAStuckWatchingMark) {
  Launch();
  Seconds(1);
  auto* provider = Orvo()->AdProvider();
  // Sets the mark with no ad on screen. Pausing must leave it alone, since a real ad may pause the
  // game too; returning clears it.
  provider->OverrideIsWatchingAd(true);
  // With a minute gone by, a time stamped when the mark was set would no longer match the clock.
  clock.Advance(60);
  Engine::World::Get().SendApplicationPause(true);
  EXPECT_TRUE(provider->IsWatchingAd);
  Engine::World::Get().SendApplicationPause(false);
  EXPECT_FALSE(provider->IsWatchingAd);
  EXPECT_EQ(provider->LastWatchingAd, clock.UtcNow().UtcTicks());
}

TEST_F(ServicesControllerTest, VibrationAndTapsFollowTheSwitch) {
  Launch();
  Orvo()->Vibrate();
  Seconds(0.1);
  Orvo()->TriggerTaptic(1);
  EXPECT_EQ(haptics->events().size(), 2u);
  Orvo()->TriggerTaptic(0);
  // The switch is read at each call, so turning it off works without a new launch. The count still
  // being 2 at the end also covers the earlier TriggerTaptic(0), which added no event though the
  // switch was on.
  SecurePrefs::SetBool("vibration", false);
  Seconds(0.1);
  Orvo()->Vibrate();
  Orvo()->TriggerTaptic(1);
  EXPECT_EQ(haptics->events().size(), 2u);
}

}  // namespace
