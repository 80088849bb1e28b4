// The ad pacing of DefaultAdProvider over a network whose answers the test gives: the
// interstitial's readiness in its order, the two game-time spacings and the app-open one,
// the start level, the grace period, load retries and the reward window after the close.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "../prefs/prefs_test_support.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/engine_reset.h"
#include "platform/ads/ads.h"
#include "platform/manual_clock.h"
#include "platform/services.h"
#include "services/ads/default_ad_provider.h"
#include "services/prefs/secure_prefs.h"

namespace {

using Orvo::AdType;
using Orvo::AdTypeFlag;
using Orvo::DefaultAdProvider;
using Platform::AdUnit;

// A network that holds whatever the test says and records what it is asked.
class ScriptedAds : public Platform::Ads {
 public:
  // Every request is recorded, even one for a unit already asked for, so a test can count exactly
  // what the provider requested.
  void Load(AdUnit unit) override { loads.push_back(unit); }
  bool IsLoading(AdUnit) const override { return false; }
  // Readiness changes only when a test writes `ready`: neither Load nor Show touches it, so an ad
  // shown here still counts as loaded.
  bool IsReady(AdUnit unit) const override { return ready[Platform::AdUnitIndex(unit)]; }
  // Nothing is answered from here: the callbacks are kept, and the test fires onShown, onRewarded
  // and onClosed itself at the game time it wants. A later Show replaces them, so finish with one
  // show's callbacks before starting the next.
  void Show(AdUnit unit, const std::string&, Platform::AdShowCallbacks c) override {
    shows.push_back(unit);
    callbacks = std::move(c);
  }
  bool IsShowing() const override { return false; }
  // The assignment is also the return value: here a banner can be shown even if none was loaded.
  bool ShowBanner(const std::string&) override { return bannerVisible = true; }
  void HideBanner() override { bannerVisible = false; }
  bool IsBannerVisible() const override { return bannerVisible; }
  int BannerHeight() const override { return bannerVisible ? 150 : 0; }
  std::string UnitId(AdUnit unit) const override { return std::string(Platform::AdUnitName(unit)); }
  bool IsStarted() const override { return true; }
  int AdaptiveBannerHeight() const override { return 150; }
  void PlayAudioAd() override {}
  bool IsAudioAdPlaying() const override { return false; }

  std::array<bool, Platform::kAdUnits.size()> ready{};
  std::vector<AdUnit> loads, shows;
  Platform::AdShowCallbacks callbacks;
  bool bannerVisible = false;
};

// Members are public because the functions in the readiness table reach them through a
// DefaultAdProviderTest reference, which protected access would not allow from the class TEST_F
// derives.
class DefaultAdProviderTest : public ::testing::Test {
 public:
  void SetUp() override {
    // A test may call SetUp again for each of its cases, so the messages and delayed calls of the
    // last run have to go. The clock and the recorded loads and shows carry on.
    log.clear();
    invoked.clear();
    Engine::ResetAll();
    Tamber::SecurePrefs::Reset();
    PrefsTest::InitStore();
    // The manual clock is set before the services go into scope, so the provider, built after
    // both, finds it from its first read.
    services.clock = &clock;
    scope.emplace(services);
    DefaultAdProvider::Hooks hooks;
    hooks.log = [this](std::string_view m) { log.emplace_back(m); };
    // Delayed calls are collected, not run: the test reads the delay and runs fn when it chooses.
    // Play never fires them.
    hooks.invoke = [this](std::function<void()> fn, float delay) { invoked.push_back({std::move(fn), delay}); };
    provider.emplace(&ads, std::move(hooks));
    provider->SetInterstitialAdUnit("", "interstitial");
    provider->SetRewardedAdUnit("", "rewarded");
    provider->SetBannerAdUnit("", "banner");
    ads.ready[Platform::AdUnitIndex(AdUnit::Interstitial)] = true;
    ads.ready[Platform::AdUnitIndex(AdUnit::Rewarded)] = true;
    Play(5);  // past the start-up grace
  }
  void TearDown() override {
    provider.reset();
    Tamber::SecurePrefs::Reset();
    Engine::ResetAll();
  }

  // Game and real time move together, a quarter second a frame.
  void Play(double seconds) {
    // The small tolerance keeps a rounding error in `seconds`, such as PlayUntil's subtraction may
    // leave, from costing an extra frame. Play(1) is four frames, a length between frames rounds
    // up (0.3 gives two), and zero or less gives none.
    for (double t = 0; t < seconds - 1e-9; t += 0.25) {
      Engine::World::Get().Step(0.25f);
      clock.Advance(0.25);
    }
  }
  // From 100 s, PlayUntil(130) plays 30 s, or 120 frames. A time already passed steps nothing.
  void PlayUntil(double gameTime) { Play(gameTime - Engine::Time::time()); }
  bool Logged(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }

  // An interstitial shown now and closed now.
  void ShowAndCloseInterstitial() {
    provider->ShowAd(AdType::Interstitial, "game", 5);
    // Guards against calling an empty callback when no Show has come yet. A failed ASSERT leaves
    // only this helper; the calling test goes on.
    ASSERT_TRUE(ads.callbacks.onClosed);
    ads.callbacks.onShown();
    ads.callbacks.onClosed();
  }

  struct Invoked {
    std::function<void()> fn;
    float delay;
  };
  // The order of these members matters: they are destroyed in reverse, so the provider goes before
  // the network it points to, and the scope before the services and the clock.
  Platform::ManualClock clock{Platform::DateTime::FromUnixSeconds(1'780'000'000)};
  Platform::Services services;
  std::optional<Platform::ServicesScope> scope;
  ScriptedAds ads;
  std::optional<DefaultAdProvider> provider;
  std::vector<std::string> log;
  std::vector<Invoked> invoked;
};

// Each case changes at most one thing in a state that otherwise passes, so a refusal has a single
// cause. gtest runs its own SetUp before the loop and TearDown after it, so both must bear being
// repeated.
TEST_F(DefaultAdProviderTest, InterstitialReadinessIsCheckedInItsOrder) {
  struct Case {
    const char* about;
    std::function<void(DefaultAdProviderTest&)> arrange;
    bool ready;
    bool logsNotReady1;
  };
  const int64_t tick = Platform::DateTime::kTicksPerSecond;
  const Case cases[] = {
      {"everything passed", [](auto&) {}, true, false},
      {"no interstitial unit", [](auto& t) { t.provider->SetInterstitialAdUnit("", ""); }, false, false},
      {"an app-open ad 30 s ago",
       [tick](auto& t) {
         // The app-open time is stored as UTC ticks and compared with the clock, not with game
         // time: 30 s is short of the 60 s in InterstitialTimer.
         Tamber::SecurePrefs::SetLong(DefaultAdProvider::kInterOpenLastShownKey, t.clock.UtcNow().UtcTicks() - 30 * tick);
       },
       false, false},
      {"an app-open ad 60 s ago",
       [tick](auto& t) {
         // Exactly 60 s already passes, so the limit itself is allowed.
         Tamber::SecurePrefs::SetLong(DefaultAdProvider::kInterOpenLastShownKey, t.clock.UtcNow().UtcTicks() - 60 * tick);
       },
       true, false},
      {"an app-open ad in the future: the clock was set back",
       [tick](auto& t) {
         Tamber::SecurePrefs::SetLong(DefaultAdProvider::kInterOpenLastShownKey,
                                      t.clock.UtcNow().UtcTicks() + 86400 * tick);
       },
       false, false},
      {"an interstitial 30 s of play ago",
       [](auto& t) { t.provider->interstitialTimeLastShown = static_cast<float>(Engine::Time::time()) - 30; }, false,
       true},
      {"a rewarded ad 20 s of play ago",
       [](auto& t) { t.provider->rvTimeLastShown = static_cast<float>(Engine::Time::time()) - 20; }, false, true},
      {"the network has none loaded",
       [](auto& t) { t.ads.ready[Platform::AdUnitIndex(AdUnit::Interstitial)] = false; }, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.about);
    SetUp();
    // Set after SetUp, which builds a new provider. With these values 30 s since an interstitial
    // is short of 60, and 20 s since a rewarded ad is short of 30.
    provider->InterstitialTimer = 60;
    provider->RVInterstitialTimer = 30;
    c.arrange(*this);
    EXPECT_EQ(provider->IsAdReady(AdType::Interstitial), c.ready);
    // The log tells the refusals apart: "(1)" comes from the two game-time spacings, while the
    // other refusals in the table leave it out.
    EXPECT_EQ(Logged("Ad is not ready (1)."), c.logsNotReady1);
    TearDown();
  }
}

TEST_F(DefaultAdProviderTest, AFutureAppOpenTimeCountsAsNowOnceThenTheSpacingRuns) {
  provider->InterstitialTimer = 60;
  const int64_t now = clock.UtcNow().UtcTicks();
  Tamber::SecurePrefs::SetLong(DefaultAdProvider::kInterOpenLastShownKey,
                               now + 365 * Platform::DateTime::kTicksPerDay);
  // Asking has a side effect: the check refuses and also rewrites the stored time from a year
  // ahead to now. Otherwise interstitials would stay blocked until the clock caught up with it.
  EXPECT_FALSE(provider->IsAdReady(AdType::Interstitial));
  EXPECT_EQ(Tamber::SecurePrefs::GetLong(DefaultAdProvider::kInterOpenLastShownKey), now);
  Play(59);
  EXPECT_FALSE(provider->IsAdReady(AdType::Interstitial));
  Play(1);
  EXPECT_TRUE(provider->IsAdReady(AdType::Interstitial));
}

TEST_F(DefaultAdProviderTest, TheSpacingsRunFromTheCloseInGameTime) {
  provider->InterstitialTimer = 60;
  provider->RVInterstitialTimer = 30;
  struct Step {
    double gameTime;
    bool ready;
  };
  // An interstitial closes at 100 s of play.
  PlayUntil(100);
  ShowAndCloseInterstitial();
  // After 30 s the rewarded spacing would be over, but an interstitial needs 60: 159.75 is the
  // last frame before that and 160 the first allowed.
  for (const Step& s : {Step{130, false}, Step{159.75, false}, Step{160, true}}) {
    PlayUntil(s.gameTime);
    EXPECT_EQ(provider->IsAdReady(AdType::Interstitial), s.ready) << s.gameTime;
  }
  // A rewarded ad displayed at 200 s and closed at 230 s: the close time counts.
  PlayUntil(200);
  provider->ShowAd(AdType::Rewarded, "hint");
  ads.callbacks.onShown();
  PlayUntil(230);
  ads.callbacks.onClosed();
  // 230 + 30 gives 260. Counted from the display at 200, the spacing would end at 230 and the
  // check at 240 would pass.
  for (const Step& s : {Step{240, false}, Step{259.75, false}, Step{260, true}}) {
    PlayUntil(s.gameTime);
    EXPECT_EQ(provider->IsAdReady(AdType::Interstitial), s.ready) << s.gameTime;
  }
}

TEST_F(DefaultAdProviderTest, ALevelBelowTheStartLevelShowsNothing) {
  provider->InterstitialStartLevel = 3;
  bool displayed = false, closed = false;
  provider->interstitialAdDisplayedCallback = [&displayed] { displayed = true; };
  provider->interstitialAdCallback = [&closed] { closed = true; };
  // Level 2 is below 3, so the call ends before the network is asked. Both callbacks stay set and
  // serve the next show.
  provider->ShowAd(AdType::Interstitial, "game", 2);
  EXPECT_TRUE(Logged("Ad is not ready (2)."));
  EXPECT_TRUE(ads.shows.empty());
  EXPECT_FALSE(provider->IsWatchingAd);
  // The start level itself is enough.
  provider->ShowAd(AdType::Interstitial, "game", 3);
  ASSERT_EQ(ads.shows.size(), 1u);
  ads.callbacks.onShown();
  ads.callbacks.onClosed();
  EXPECT_TRUE(displayed);
  EXPECT_TRUE(closed);
  // The close callback is good for one use; left set, it would run again after a later
  // interstitial.
  EXPECT_FALSE(provider->interstitialAdCallback);
}

TEST_F(DefaultAdProviderTest, FailedLoadsAreRetriedAfterADoublingDelayUpTo64Seconds) {
  const float expected[] = {2, 4, 8, 16, 32, 64, 64, 64};
  for (AdUnit unit : {AdUnit::Interstitial, AdUnit::Rewarded}) {
    SCOPED_TRACE(Platform::AdUnitName(unit));
    invoked.clear();
    provider->LoadAds(unit == AdUnit::Interstitial ? AdTypeFlag::Interstitial : AdTypeFlag::Rewarded);
    // The nth failure in a row waits 2^n seconds until the sixth reaches 64, where the delay
    // stays.
    for (float delay : expected) {
      ads.onLoadFailed.Invoke(unit, "no fill");
      ASSERT_FALSE(invoked.empty());
      EXPECT_EQ(invoked.back().delay, delay);
      const size_t loadsBefore = ads.loads.size();
      // Running the delayed call is the retry: it makes one request, for the unit that failed.
      invoked.back().fn();
      EXPECT_EQ(ads.loads.size(), loadsBefore + 1);
      EXPECT_EQ(ads.loads.back(), unit);
    }
    // A load that fills starts the count again.
    ads.onLoaded.Invoke(unit);
    ads.onLoadFailed.Invoke(unit, "no fill");
    EXPECT_EQ(invoked.back().delay, 2);
    ads.onLoaded.Invoke(unit);
  }
}

TEST_F(DefaultAdProviderTest, RetryDelaysAsATable) {
  // Attempts count from 1. Attempt 40 checks that the cap holds far beyond the eight failures of
  // the test above.
  const std::pair<int, float> cases[] = {{1, 2}, {2, 4}, {3, 8}, {4, 16}, {5, 32}, {6, 64}, {7, 64}, {40, 64}};
  for (auto [attempt, delay] : cases) EXPECT_EQ(DefaultAdProvider::RetryDelaySeconds(attempt), delay) << attempt;
}

TEST_F(DefaultAdProviderTest, TheGracePeriodIsTwoSecondsAfterTheLastFullScreenAd) {
  struct Case {
    double secondsSinceLastAd;
    bool inGrace;
  };
  for (const Case& c : {Case{0, true}, Case{1.75, true}, Case{2, false}, Case{30, false}}) {
    // Marks an ad as just watched, so each case measures from now and the earlier advances do not
    // add up.
    provider->UpdateLastWatchingAd();
    // Only the clock moves and no frame is stepped, so this grace follows real time: 1.75 s is
    // inside it, 2 s is already out.
    clock.Advance(c.secondsSinceLastAd);
    EXPECT_EQ(provider->IsInAdGracePeriod(), c.inGrace) << c.secondsSinceLastAd;
  }
  // And during the app's first two seconds of real time, whatever the last ad.
  Engine::ResetAll();
  provider->LastWatchingAd = 0;
  // A single quarter-second frame is well inside the start-up period, which SetUp's Play(5) keeps
  // out of the way elsewhere.
  Engine::World::Get().Step(0.25f);
  EXPECT_TRUE(provider->IsInAdGracePeriod());
}

TEST_F(DefaultAdProviderTest, ARewardReportedJustAfterTheCloseStillCounts) {
  struct Case {
    const char* about;
    std::optional<double> rewardAfterClose;  // nothing: before the close
    bool granted;
  };
  const Case cases[] = {{"before the close", std::nullopt, true},
                        {"half a second after", 0.5, true},
                        {"two seconds after", 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.about);
    int rewards = 0;
    provider->rewardedAdCallback = [&rewards] { ++rewards; };
    provider->ShowAd(AdType::Rewarded, "hint");
    ads.callbacks.onShown();
    if (!c.rewardAfterClose) ads.callbacks.onRewarded();
    ads.callbacks.onClosed();
    if (c.rewardAfterClose) {
      // Half a second falls inside the provider's window and two seconds outside; the cases do not
      // pin down where between them it ends.
      Play(*c.rewardAfterClose);
      ads.callbacks.onRewarded();
    }
    EXPECT_EQ(rewards, c.granted ? 1 : 0);
    ads.callbacks.onRewarded();  // a second report never grants twice
    // In the first case the second report comes right after the close, inside the window, so it is
    // the grant already made that stops it and not the time.
    EXPECT_EQ(rewards, c.granted ? 1 : 0);
    EXPECT_FALSE(provider->IsWatchingAd);
  }
}

TEST_F(DefaultAdProviderTest, ADisplayFailureDropsTheClosingStepAndLoadsAgain) {
  bool closed = false;
  provider->interstitialAdCallback = [&closed] { closed = true; };
  provider->ShowAd(AdType::Interstitial, "game");
  // ShowAd sets the flag at once, before the network reports the ad as shown.
  EXPECT_TRUE(provider->IsWatchingAd);
  ads.callbacks.onFailedToShow("the ad failed to play");
  EXPECT_FALSE(closed);
  // The callback is dropped without being called, so it cannot run at the close of some later
  // interstitial.
  EXPECT_FALSE(provider->interstitialAdCallback);
  EXPECT_FALSE(provider->IsWatchingAd);
  // This test requested no load itself, so the one recorded here comes from the failure.
  ASSERT_FALSE(ads.loads.empty());
  EXPECT_EQ(ads.loads.back(), AdUnit::Interstitial);
}

TEST_F(DefaultAdProviderTest, TheBannerIsCreatedOnceAndShownWhenItLoads) {
  provider->LoadAds(AdTypeFlag::Banner);
  provider->LoadAds(AdTypeFlag::Banner);
  EXPECT_EQ(std::count(ads.loads.begin(), ads.loads.end(), AdUnit::Banner), 1);
  // No ShowAd is needed: the provider puts the banner up itself when it hears of the load.
  ads.onLoaded.Invoke(AdUnit::Banner);
  EXPECT_TRUE(provider->IsBannerAdVisible);
  EXPECT_TRUE(ads.bannerVisible);
  provider->HideAd(AdType::Banner);
  EXPECT_FALSE(provider->IsBannerAdVisible);
  EXPECT_TRUE(Logged("HideAd: Banner"));
  // Its refresh asks the network for a new one; stopped, it asks for nothing.
  ASSERT_FALSE(invoked.empty());
  provider->StopBannerRefresh();
  const size_t loads = ads.loads.size();
  // The hook offers no way to take a delayed call back, so it can still run after the stop and
  // must then do nothing by itself.
  invoked.back().fn();
  EXPECT_EQ(ads.loads.size(), loads);
}

TEST_F(DefaultAdProviderTest, AMissingUnitSwitchesThatKindOff) {
  provider->SetRewardedAdUnit("", "");
  provider->SetBannerAdUnit("", "");
  provider->LoadAds(AdTypeFlag::All);
  EXPECT_EQ(ads.loads, std::vector<AdUnit>{AdUnit::Interstitial});
  // The network still reports a rewarded ad as ready, from SetUp, so it is the provider that
  // refuses.
  EXPECT_FALSE(provider->IsAdReady(AdType::Rewarded));
  EXPECT_TRUE(Logged("LoadAds: All"));
}

}  // namespace
