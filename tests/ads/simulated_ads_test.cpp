/*
 * Drives SimulatedAds by hand through Load, Show, Close and Tick, and compares the log of its
 * callbacks with the order expected. Requests change the network's state at once, but their
 * outcomes are reported from a later Tick; Tick(0) delivers what is due without moving time. The
 * fixture builds the network from settings and a seed and writes its load events and the callbacks
 * of each recorded show into one shared log. A full-screen ad passes through load, show, countdown
 * and close, and each successful show uses up one load.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ads/simulated_ads.h"
#include "platform/random.h"

namespace Platform {
namespace {

using Log = std::vector<std::string>;

// A network with a log of everything it says, in the order it says it.
class SimulatedAdsTest : public ::testing::Test {
 protected:
  void SetUp() override { Make(AdSettings{}); }

  // Replaces the network and its random source, made first because the network is built on it. The
  // log is not cleared, so entries from before stay in it.
  void Make(const AdSettings& settings, uint64_t seed = 1) {
    random = std::make_unique<Random>(seed);
    ads = std::make_unique<SimulatedAds>(settings, *random);
    // Release gives up the subscription's handle without ending the subscription, so the handler
    // goes on logging after this statement.
    ads->onLoaded.Subscribe([this](AdUnit unit) { log.push_back("loaded " + std::string(AdUnitName(unit))); })
        .Release();
    ads->onLoadFailed
        .Subscribe([this](AdUnit unit, const std::string& why) {
          log.push_back("load failed " + std::string(AdUnitName(unit)) + ": " + why);
        })
        .Release();
  }

  // The callbacks are filled in by position, so their order must match AdShowCallbacks. The name
  // is captured by value because they run on later ticks, after this call has returned.
  AdShowCallbacks Recording(const std::string& name) {
    return {[this, name] { log.push_back(name + " shown"); },
            [this, name](const std::string& why) { log.push_back(name + " failed: " + why); },
            [this, name] { log.push_back(name + " rewarded"); }, [this, name] { log.push_back(name + " closed"); },
            {}};
  }

  // Runs `seconds` of frames at 60 a second.
  void Run(double seconds) {
    // Adding 0.5 rounds to the nearest frame, so a product just under a whole number loses none:
    // 4.9 s gives 294 frames and 0.1 s gives 6, together the 300 of five seconds.
    for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5); i < n; ++i) ads->Tick(1.0f / 60);
  }

  void LoadNow(AdUnit unit) {
    ads->Load(unit);
    // One tick as long as the unit's latency completes the load. It works only for a unit whose
    // fill lets the load succeed; the log is then cleared so that a test sees just what follows.
    ads->Tick(ads->settings().For(unit).latencySeconds);
    ASSERT_TRUE(ads->IsReady(unit));
    log.clear();
  }

  static AdSettings With(double fill, double latency = 0.5) {
    AdSettings s;
    for (auto& unit : s.units) {
      unit.fill = fill;
      unit.latencySeconds = latency;
    }
    return s;
  }

  std::unique_ptr<Random> random;
  std::unique_ptr<SimulatedAds> ads;
  Log log;
};

TEST_F(SimulatedAdsTest, ALoadCompletesAfterItsLatencyAndNotBefore) {
  ads->Load(AdUnit::Rewarded);
  EXPECT_TRUE(ads->IsLoading(AdUnit::Rewarded));
  ads->Tick(0.25);
  // 0.25 + 0.125 is 0.375, short of the default 0.5; the next 0.125 reaches it exactly. These
  // fractions are exact in binary, so the limit is tested without rounding.
  ads->Tick(0.125);
  EXPECT_FALSE(ads->IsReady(AdUnit::Rewarded));
  EXPECT_TRUE(log.empty());
  ads->Tick(0.125);
  EXPECT_TRUE(ads->IsReady(AdUnit::Rewarded));
  EXPECT_FALSE(ads->IsLoading(AdUnit::Rewarded));
  EXPECT_EQ(log, (Log{"loaded rewarded"}));
  EXPECT_FALSE(ads->IsReady(AdUnit::Interstitial)) << "units load separately";
}

TEST_F(SimulatedAdsTest, LoadingAgainWhileLoadingOrLoadedChangesNothing) {
  ads->Load(AdUnit::Rewarded);
  ads->Tick(0.25);
  // If this restarted the wait, the ad would be ready at 0.75 s and not at 0.5.
  ads->Load(AdUnit::Rewarded);
  ads->Tick(0.25);
  EXPECT_TRUE(ads->IsReady(AdUnit::Rewarded)) << "the second request must not restart the wait";
  ads->Load(AdUnit::Rewarded);
  ads->Tick(1);
  EXPECT_EQ(log, (Log{"loaded rewarded"}));
}

TEST_F(SimulatedAdsTest, FillDecidesEveryLoadAtTheExtremes) {
  struct Case {
    double fill;
    int expectedReady;
  };
  for (const Case c : {Case{0, 0}, Case{1, 40}}) {
    SCOPED_TRACE(c.fill);
    Make(With(c.fill));
    log.clear();
    int ready = 0;
    for (int i = 0; i < 40; ++i) {
      ads->Load(AdUnit::Interstitial);
      ads->Tick(0.5);
      if (ads->IsReady(AdUnit::Interstitial)) {
        ++ready;
        // The ad must be used up and closed before the next round, or the next Load would find the
        // unit still loaded and decide nothing. Empty callbacks are accepted.
        ads->Show(AdUnit::Interstitial, "test", {});
        ads->Close();
        ads->Tick(0);
      }
    }
    EXPECT_EQ(ready, c.expectedReady);
    const std::string failed = "load failed interstitial: no fill";
    EXPECT_EQ(std::count(log.begin(), log.end(), failed), 40 - c.expectedReady);
  }
}

TEST_F(SimulatedAdsTest, ASeedReplaysTheSameFillsAndOtherUnitsDoNotShiftThem) {
  // Interstitials load and show in between; however they fare, the rewarded fills stay.
  auto sequence = [this](uint64_t seed, double interstitialFill) {
    AdSettings s = With(0.5);
    s.For(AdUnit::Interstitial).fill = interstitialFill;
    Make(s, seed);
    std::string fills;
    for (int i = 0; i < 48; ++i) {
      ads->Load(AdUnit::Rewarded);
      ads->Load(AdUnit::Interstitial);
      ads->Tick(0.5);
      fills += ads->IsReady(AdUnit::Rewarded) ? '1' : '0';
      // One ad at a time: each is shown, closed and ticked away before the next, since a show
      // during another would be refused and leave its unit loaded.
      for (AdUnit unit : {AdUnit::Rewarded, AdUnit::Interstitial})
        if (ads->IsReady(unit)) {
          ads->Show(unit, "test", {});
          ads->Close();
          ads->Tick(0);
        }
    }
    return fills;
  };
  const std::string first = sequence(7, 0.5);
  // The same seed must give the same 48 rewarded results whether interstitials fill half the time,
  // never or always, so their draws may not disturb the rewarded ones.
  EXPECT_EQ(sequence(7, 0.5), first);
  EXPECT_EQ(sequence(7, 0), first);
  EXPECT_EQ(sequence(7, 1), first);
  // Both outcomes have to occur, or the comparisons above would also hold for a sequence that
  // ignores the seed.
  EXPECT_NE(first.find('0'), std::string::npos);
  EXPECT_NE(first.find('1'), std::string::npos);
  EXPECT_NE(sequence(8, 0.5), first);
}

TEST_F(SimulatedAdsTest, ShowingUsesTheAdUp) {
  LoadNow(AdUnit::Rewarded);
  ads->Show(AdUnit::Rewarded, "level_end", Recording("a"));
  // The ad is taken at the Show call, before any tick has reported it as shown.
  EXPECT_FALSE(ads->IsReady(AdUnit::Rewarded));
  EXPECT_TRUE(ads->IsShowing());
  ASSERT_TRUE(ads->Current());
  EXPECT_EQ(ads->Current()->placement, "level_end");
  EXPECT_EQ(ads->Current()->unit, AdUnit::Rewarded);
  ads->Close();
  ads->Tick(0);
  EXPECT_FALSE(ads->IsShowing());
  EXPECT_FALSE(ads->Current());
  ads->Show(AdUnit::Rewarded, "level_end", Recording("b"));
  ads->Tick(0);
  EXPECT_EQ(log, (Log{"a shown", "a closed", "b failed: no rewarded ad is loaded"}));
}

TEST_F(SimulatedAdsTest, WatchingToTheEndGrantsTheRewardExactlyOnce) {
  LoadNow(AdUnit::Rewarded);
  ads->Show(AdUnit::Rewarded, "p", Recording("ad"));
  // The default rewarded ad lasts 5 s: 294 frames leave it unfinished and the next 6 bring the
  // reward.
  Run(4.9);
  EXPECT_EQ(log, (Log{"ad shown"}));
  EXPECT_GT(ads->Current()->secondsLeft, 0);
  Run(0.1);
  EXPECT_EQ(log, (Log{"ad shown", "ad rewarded"}));
  EXPECT_EQ(ads->Current()->secondsLeft, 0);
  EXPECT_TRUE(ads->IsShowing()) << "the finished ad waits for the player to close it";
  // Ten more seconds must not bring a second reward, nor a second Close another closing callback.
  Run(10);
  ads->Close();
  ads->Close();
  Run(1);
  EXPECT_EQ(log, (Log{"ad shown", "ad rewarded", "ad closed"}));
}

TEST_F(SimulatedAdsTest, ClosingBeforeTheEndGrantsNothing) {
  // With 0 s watched, Close comes before any tick, yet "shown" is still reported ahead of
  // "closed".
  for (double watched : {0.0, 2.0, 4.9}) {
    SCOPED_TRACE(watched);
    log.clear();
    LoadNow(AdUnit::Rewarded);
    ads->Show(AdUnit::Rewarded, "p", Recording("ad"));
    Run(watched);
    ads->Close();
    // The frame that delivers the close is long enough to pass the end: it must not count.
    ads->Tick(1);
    Run(6);
    EXPECT_EQ(log, (Log{"ad shown", "ad closed"}));
    EXPECT_FALSE(ads->IsShowing());
  }
}

TEST_F(SimulatedAdsTest, OnlyRewardedAdsReward) {
  for (AdUnit unit : {AdUnit::Interstitial, AdUnit::AppOpen}) {
    SCOPED_TRACE(std::string(AdUnitName(unit)));
    log.clear();
    LoadNow(unit);
    ads->Show(unit, "p", Recording("ad"));
    Run(6);
    ads->Close();
    ads->Tick(0);
    EXPECT_EQ(log, (Log{"ad shown", "ad closed"}));
  }
}

TEST_F(SimulatedAdsTest, NothingIsCalledBackFromInsideLoadOrShow) {
  // With no latency, every outcome is due on the very next tick, so only the rule of never calling
  // back from inside a request keeps the log empty until then.
  AdSettings s = With(0, 0);
  s.For(AdUnit::Interstitial).fill = 1;
  Make(s);
  LoadNow(AdUnit::Interstitial);
  ads->Load(AdUnit::Rewarded);
  ads->Show(AdUnit::Rewarded, "p", Recording("ad"));
  ads->Show(AdUnit::Banner, "p", Recording("banner"));
  ads->Show(AdUnit::Interstitial, "p", Recording("interstitial"));
  ads->Close();
  EXPECT_TRUE(log.empty());
  ads->Tick(0);
  // The order within one tick is the outcomes of shows first, then loads, then the close, so the
  // rewarded load is reported after the shows although it was requested before them.
  EXPECT_EQ(log, (Log{"ad failed: no rewarded ad is loaded", "banner failed: banner ads show with ShowBanner",
                      "interstitial shown", "load failed rewarded: no fill", "interstitial closed"}));
}

TEST_F(SimulatedAdsTest, ACallbackThatLoadsOrShowsIsAnsweredOnALaterTick) {
  // With zero latency, a callback that starts the next step could otherwise run the whole chain
  // inside one tick.
  Make(With(1, 0));
  // A pacing layer that loads the next ad as soon as one closes, and shows what loads.
  ads->onLoaded
      .Subscribe([this](AdUnit unit) {
        if (unit == AdUnit::Interstitial) ads->Show(unit, "chain", Recording("next"));
      })
      .Release();
  LoadNow(AdUnit::Rewarded);
  AdShowCallbacks first = Recording("first");
  first.onClosed = [this] {
    log.push_back("first closed");
    ads->Load(AdUnit::Interstitial);
  };
  ads->Show(AdUnit::Rewarded, "p", std::move(first));
  ads->Close();
  ads->Tick(0);
  EXPECT_EQ(log, (Log{"first shown", "first closed"}));
  // The interstitial requested in the close callback loads on this tick, and the handler shows it
  // at once; its "shown" has to wait for one more tick.
  ads->Tick(0);
  EXPECT_EQ(log, (Log{"first shown", "first closed", "loaded interstitial"}));
  EXPECT_TRUE(ads->IsShowing());
  ads->Tick(0);
  EXPECT_EQ(log.back(), "next shown");
}

TEST_F(SimulatedAdsTest, ASecondShowWhileOneIsUpFailsAndLeavesBothAlone) {
  LoadNow(AdUnit::Rewarded);
  LoadNow(AdUnit::Interstitial);
  ads->Show(AdUnit::Rewarded, "p", Recording("first"));
  // The serial tells one showing from another: a refused show leaves it alone and the next
  // successful one changes it.
  const uint64_t serial = ads->Current()->serial;
  ads->Show(AdUnit::Interstitial, "p", Recording("second"));
  ads->Tick(0);
  EXPECT_EQ(log, (Log{"first shown", "second failed: another ad is showing"}));
  EXPECT_TRUE(ads->IsReady(AdUnit::Interstitial)) << "the refused ad stays loaded";
  EXPECT_EQ(ads->Current()->serial, serial);
  Run(5);
  ads->Close();
  ads->Tick(0);
  EXPECT_EQ(log, (Log{"first shown", "second failed: another ad is showing", "first rewarded", "first closed"}));
  ads->Show(AdUnit::Interstitial, "p", Recording("second"));
  EXPECT_NE(ads->Current()->serial, serial);
}

TEST_F(SimulatedAdsTest, AnAdThatFailsToPlayIsUsedUp) {
  AdSettings s;
  s.For(AdUnit::Rewarded).failShow = 1;
  Make(s);
  LoadNow(AdUnit::Rewarded);
  ads->Show(AdUnit::Rewarded, "p", Recording("ad"));
  // The failure is settled when Show is called, so the ad is never up; only its callback waits for
  // the tick.
  EXPECT_FALSE(ads->IsShowing());
  ads->Tick(0);
  Run(6);
  EXPECT_EQ(log, (Log{"ad failed: the ad failed to play"}));
  EXPECT_FALSE(ads->IsReady(AdUnit::Rewarded));
}

TEST_F(SimulatedAdsTest, TheCountdownRunsOnTheTimeItIsGiven) {
  AdSettings s;
  s.For(AdUnit::Interstitial).durationSeconds = 3;
  Make(s);
  LoadNow(AdUnit::Interstitial);
  ads->Show(AdUnit::Interstitial, "p", {});
  EXPECT_EQ(ads->Current()->secondsLeft, 3);
  ads->Tick(1.25);
  EXPECT_EQ(ads->Current()->secondsLeft, 1.75);
  // A negative step is ignored, so 3 - 1.25 stays 1.75. The step of 5 then goes past the end and
  // stops at 0.
  ads->Tick(-1);
  EXPECT_EQ(ads->Current()->secondsLeft, 1.75) << "time never runs backwards";
  ads->Tick(5);
  EXPECT_EQ(ads->Current()->secondsLeft, 0);
}

TEST_F(SimulatedAdsTest, ABannerShowsWhenLoadedAndReservesItsHeight) {
  EXPECT_FALSE(ads->ShowBanner("menu"));
  EXPECT_EQ(ads->BannerHeight(), 0);
  LoadNow(AdUnit::Banner);
  // Unlike full-screen ads, a banner needs no tick to appear, but it does use up its load.
  ASSERT_TRUE(ads->ShowBanner("menu"));
  EXPECT_TRUE(ads->IsBannerVisible());
  EXPECT_EQ(ads->BannerHeight(), 150);
  EXPECT_EQ(ads->bannerPlacement(), "menu");
  EXPECT_FALSE(ads->IsReady(AdUnit::Banner));
  EXPECT_FALSE(ads->IsShowing()) << "a banner does not stop the game";
  ads->HideBanner();
  EXPECT_FALSE(ads->IsBannerVisible());
  EXPECT_EQ(ads->BannerHeight(), 0);
}

}  // namespace
}  // namespace Platform
