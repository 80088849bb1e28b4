/*
 * Passes load and show requests to the ad network and turns its events back into game callbacks,
 * analytics and timers. LoadAds starts loads, OnLoaded and OnLoadFailed settle them, and ShowAd
 * goes through IsAdReady before anything appears. A full-screen ad then reports through the
 * callbacks built in ShowFullScreen, and its close or failure to show asks for the next load. The
 * callback fields belong to the ad about to be shown, so the game sets them before ShowAd. Banners
 * follow their own loop of load, show and delayed reload.
 */
#include "services/ads/default_ad_provider.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/core/time.h"
#include "platform/ads/ads.h"
#include "platform/clock.h"
#include "platform/services.h"
#include "services/analytics/analytics_sink.h"
#include "services/prefs/secure_prefs.h"

namespace Orvo {

using Platform::AdUnit;

namespace {

const char* FlagName(AdTypeFlag flags) {
  switch (flags) {
    case AdTypeFlag::Interstitial: return "Interstitial";
    case AdTypeFlag::Rewarded: return "Rewarded";
    case AdTypeFlag::Banner: return "Banner";
    case AdTypeFlag::All: return "All";
  }
  // A combination such as 3 (Interstitial and Rewarded) matches no case and is logged as None,
  // though LoadAds still loads both.
  return "None";
}

// All is -1, which has every bit set, so it matches each flag.
bool Has(AdTypeFlag flags, AdTypeFlag one) { return (static_cast<int>(flags) & static_cast<int>(one)) != 0; }

float GameTime() { return static_cast<float>(Engine::Time::time()); }

// The simulated network stands in for every network, so its network name is ours.
constexpr const char* kNetwork = "simulated";

}  // namespace

DefaultAdProvider::DefaultAdProvider(Platform::Ads* ads, Hooks hooks) : ads_(ads), hooks_(std::move(hooks)) {
  // The first provider alive becomes the shared instance; a later one works but does not replace
  // it.
  if (!instance_) instance_ = this;
  if (!ads_) return;
  loaded_ = ads_->onLoaded.Subscribe([this](AdUnit unit) { OnLoaded(static_cast<int>(unit)); });
  loadFailed_ = ads_->onLoadFailed.Subscribe(
      [this](AdUnit unit, const std::string& why) { OnLoadFailed(static_cast<int>(unit), why); });
  audioStarted_ = ads_->onAudioAdStarted.Subscribe([this] { onAudioAdStarted.Invoke(); });
  audioCompleted_ = ads_->onAudioAdCompleted.Subscribe([this] { onAudioAdCompleted.Invoke(); });
}

DefaultAdProvider::~DefaultAdProvider() {
  // A provider that never became the shared instance must leave the pointer to the one that did.
  if (instance_ == this) instance_ = nullptr;
}

void DefaultAdProvider::SetInterstitialAdUnit(std::string_view, std::string_view android) {
  InterstitialAdUnit = android;
}
void DefaultAdProvider::SetRewardedAdUnit(std::string_view, std::string_view android) { RewardedAdUnit = android; }
void DefaultAdProvider::SetBannerAdUnit(std::string_view, std::string_view android) { BannerAdUnit = android; }
void DefaultAdProvider::SetBidderInterstitialAdUnit(std::string_view, std::string_view android) {
  BidderInterstitialAdUnit = android;
}
void DefaultAdProvider::SetBidderRewardedAdUnit(std::string_view, std::string_view android) {
  BidderRewardedAdUnit = android;
}
void DefaultAdProvider::SetBidderBannerAdUnit(std::string_view, std::string_view android) {
  BidderBannerAdUnit = android;
}

void DefaultAdProvider::Log(std::string_view message) const {
  if (hooks_.log) hooks_.log(message);
}

int64_t DefaultAdProvider::UtcNowTicks() {
  auto* clock = Platform::Services::Get().clock;
  return clock ? clock->UtcNow().UtcTicks() : 0;
}

float DefaultAdProvider::RetryDelaySeconds(int attempt) {
  // The clamp keeps the shift in range however long failures go on: attempt 3 gives 8 seconds,
  // attempt 6 and above give 64.
  return static_cast<float>(1 << std::clamp(attempt, 0, 6));
}

bool DefaultAdProvider::HasInterstitialTimePassed() const {
  // The last-shown time starts at -1000, so a spacing of up to 1000 seconds does not hold back the
  // first interstitial of a run.
  return GameTime() - interstitialTimeLastShown >= static_cast<float>(InterstitialTimer);
}

bool DefaultAdProvider::HasRewardVideoTimePassed() const {
  return GameTime() - rvTimeLastShown >= static_cast<float>(RVInterstitialTimer);
}

void DefaultAdProvider::UpdateLastWatchingAd() { LastWatchingAd = UtcNowTicks(); }

bool DefaultAdProvider::IsInAdGracePeriod() const {
  // LastWatchingAd starts at 0, so the first test does not cover a fresh start; the second treats
  // the first two seconds of running as grace too.
  return UtcNowTicks() - LastWatchingAd < kGracePeriodTicks ||
         Engine::Time::unscaledTime() < kGracePeriodStartSeconds;
}

bool DefaultAdProvider::IsAudioAdPlaying() const { return ads_ && ads_->IsAudioAdPlaying(); }

bool DefaultAdProvider::IsAdReady(AdType type) {
  if (!ads_) return false;
  switch (type) {
    case AdType::Banner:
    case AdType::CrossPromo: return true;
    case AdType::Rewarded: return !RewardedAdUnit.empty() && ads_->IsReady(AdUnit::Rewarded);
    case AdType::Interstitial: break;
  }
  if (InterstitialAdUnit.empty()) return false;
  // This spacing is kept in the store as UTC ticks, so it holds across restarts, unlike the
  // game-time timers below. Whole seconds are compared: with a timer of 30, 29.9 seconds counts as
  // 29 and is still too soon.
  if (Tamber::SecurePrefs::IsInitialized() && Tamber::SecurePrefs::HasKey(kInterOpenLastShownKey)) {
    const int64_t now = UtcNowTicks();
    int64_t last = Tamber::SecurePrefs::GetLong(kInterOpenLastShownKey);
    // A time ahead of the clock (set back since) counts as now, once, so the spacing runs
    // from here rather than until the clock catches up.
    if (last > now) {
      last = now;
      Tamber::SecurePrefs::SetLong(kInterOpenLastShownKey, now);
    }
    if ((now - last) / Platform::DateTime::kTicksPerSecond < InterstitialTimer) return false;
  }
  // Both spacings must have passed: InterstitialTimer since the last interstitial and
  // RVInterstitialTimer since the last rewarded ad.
  if (!HasInterstitialTimePassed() || !HasRewardVideoTimePassed()) {
    Log("Ad is not ready (1).");
    return false;
  }
  return ads_->IsReady(AdUnit::Interstitial);
}

void DefaultAdProvider::LoadAds(AdTypeFlag flags) {
  if (Has(flags, AdTypeFlag::Interstitial)) LoadInterstitial();
  if (Has(flags, AdTypeFlag::Rewarded)) LoadRewarded();
  if (Has(flags, AdTypeFlag::Banner)) LoadBanner();
  Log(std::string("LoadAds: ") + FlagName(flags));
}

void DefaultAdProvider::LoadInterstitial() {
  if (InterstitialAdUnit.empty() || !ads_) return;
  // The flag limits the bid message to the first load; retries and reloads go straight to the
  // network call.
  if (!hasLoadBidderInterstitial) {
    hasLoadBidderInterstitial = true;
    if (BidderInterstitialAdUnit.empty())
      Log("The bidder interstitial ad unit id is missing; loading from the mediation network alone");
    else
      Log("Interstitial bid attached from " + BidderInterstitialAdUnit);
  }
  ads_->Load(AdUnit::Interstitial);
}

void DefaultAdProvider::LoadRewarded() {
  if (RewardedAdUnit.empty() || !ads_) return;
  if (!hasLoadBidderRewarded) {
    hasLoadBidderRewarded = true;
    if (BidderRewardedAdUnit.empty())
      Log("The bidder rewarded ad unit id is missing; loading from the mediation network alone");
    else
      Log("Rewarded bid (320 x 480) attached from " + BidderRewardedAdUnit);
  }
  ads_->Load(AdUnit::Rewarded);
}

void DefaultAdProvider::LoadBanner() {
  // Here the flag guards the whole function, so a second LoadAds for banners does nothing. Later
  // banner loads call the network directly.
  if (BannerAdUnit.empty() || !ads_ || hasLoadBidderBanner) return;
  hasLoadBidderBanner = true;
  if (BidderBannerAdUnit.empty())
    Log("The bidder banner ad unit id is missing; creating the banner at once");
  else
    Log("Banner bid (320 x 50) attached from " + BidderBannerAdUnit);
  // Created once, at the bottom centre; the network loads and refreshes it from here on.
  bannerCreated_ = true;
  // Set before the load, because OnLoaded shows the banner and ScheduleBannerRefresh does nothing
  // while this is false.
  bannerRefresh_ = true;
  ads_->Load(AdUnit::Banner);
}

void DefaultAdProvider::OnLoaded(int unitIndex) {
  const auto unit = static_cast<AdUnit>(unitIndex);
  // A success ends the run of failures, so the next failure waits 2 seconds again.
  if (unit == AdUnit::Interstitial && !InterstitialAdUnit.empty()) interstitialRetryAttempt = 0;
  if (unit == AdUnit::Rewarded && !RewardedAdUnit.empty()) rvRetryAttempt = 0;
  // Each loaded banner is shown from here, refreshes included, unless an audio ad is playing.
  if (unit == AdUnit::Banner && !BannerAdUnit.empty() && !IsAudioAdPlaying())
    ShowAd(AdType::Banner, kBannerPlacement);
}

void DefaultAdProvider::OnLoadFailed(int unitIndex, const std::string& why) {
  const auto unit = static_cast<AdUnit>(unitIndex);
  int* attempt = nullptr;
  AdTypeFlag flag = AdTypeFlag::Interstitial;
  if (unit == AdUnit::Interstitial && !InterstitialAdUnit.empty()) {
    attempt = &interstitialRetryAttempt;
  } else if (unit == AdUnit::Rewarded && !RewardedAdUnit.empty()) {
    attempt = &rvRetryAttempt;
    flag = AdTypeFlag::Rewarded;
  } else {
    // Banner failures, and those of a unit with no id, leave here without a retry.
    return;
  }
  IsWatchingAd = false;
  // Counted before the delay is worked out, so the first failure waits 2 seconds and not 1.
  ++*attempt;
  const float delay = RetryDelaySeconds(*attempt);
  Log(std::string(AdUnitName(unit)) + " ad failed to load (" + why + "); trying again in " +
      std::to_string(static_cast<int>(delay)) + " s");
  // The retry goes through LoadAds, which checks the unit id again. Without an invoke hook there
  // is no retry.
  if (hooks_.invoke) hooks_.invoke([this, flag] { LoadAds(flag); }, delay);
}

void DefaultAdProvider::ShowAd(AdType type, std::string_view placement, std::optional<int64_t> level) {
  if (!IsAdReady(type)) return;
  switch (type) {
    case AdType::Interstitial:
      // The level gate applies when the caller passes a level; a level equal to
      // InterstitialStartLevel is allowed.
      if (level && *level < InterstitialStartLevel) {
        Log("Ad is not ready (2).");
        return;
      }
      Log("ShowAd: Interstitial");
      IsWatchingAd = true;
      ShowFullScreen(type, std::string(placement));
      // Stamped at the request, then again on display and on close, so after a normal showing the
      // spacing runs from the close.
      interstitialTimeLastShown = GameTime();
      return;
    case AdType::Rewarded:
      Log("ShowAd: Rewarded Video");
      IsWatchingAd = true;
      // The close time of the previous rewarded ad must go, or a reward earned during this one
      // would be measured from that old close and dropped as late.
      rewardedHiddenAt_.reset();
      ShowFullScreen(type, std::string(placement));
      return;
    case AdType::Banner:
      Log("ShowAd: Banner");
      if (BannerAdUnit.empty()) return;
      if (ads_->ShowBanner(std::string(placement))) {
        IsBannerAdVisible = true;
        ScheduleBannerRefresh();
      } else if (bannerCreated_) {
        // The banner given up while hidden: the next one shows as it loads.
        ads_->Load(AdUnit::Banner);
      }
      return;
    case AdType::CrossPromo: return;
  }
}

void DefaultAdProvider::HideAd(AdType type) {
  if (type != AdType::Banner) return;
  Log("HideAd: Banner");
  if (BannerAdUnit.empty() || !ads_) return;
  ads_->HideBanner();
  IsBannerAdVisible = false;
}

void DefaultAdProvider::ShowFullScreen(AdType type, std::string placement) {
  const AdUnit unit = type == AdType::Rewarded ? AdUnit::Rewarded : AdUnit::Interstitial;
  Platform::AdShowCallbacks callbacks;
  // The placement is captured by value, since these callbacks can run after this function has
  // returned.
  callbacks.onShown = [this, type, placement] { OnDisplayed(type, placement); };
  callbacks.onFailedToShow = [this, type, placement](const std::string& why) { OnDisplayFailed(type, placement, why); };
  if (type == AdType::Rewarded) callbacks.onRewarded = [this, placement] { OnRewardReceived(placement); };
  callbacks.onClosed = [this, type, placement] { OnHidden(type, placement); };
  callbacks.onRevenuePaid = [type](double revenue) {
    AnalyticsSink::TrackAdRevenue(type == AdType::Rewarded ? "rewarded" : "interstitial", revenue);
  };
  ads_->Show(unit, placement, std::move(callbacks));
}

void DefaultAdProvider::OnDisplayed(AdType type, const std::string& placement) {
  IsWatchingAd = true;
  if (type == AdType::Interstitial) {
    AnalyticsSink::TrackAdEvent("interstitial_show " + placement + " " + kNetwork);
    interstitialTimeLastShown = GameTime();
    // Calling a copy lets the callback replace the field while it runs. The field is not cleared,
    // so it serves later interstitials too.
    if (auto displayed = interstitialAdDisplayedCallback) displayed();
  } else {
    AnalyticsSink::TrackAdEvent("rewarded_show " + placement + " " + kNetwork);
    rvTimeLastShown = GameTime();
  }
}

void DefaultAdProvider::OnDisplayFailed(AdType type, const std::string& placement, const std::string& why) {
  Log(std::string(type == AdType::Rewarded ? "Rewarded" : "Interstitial") + " ad failed to show: " + why);
  if (type == AdType::Interstitial) {
    // The callback is dropped without being called, so a failed show neither grants a reward nor
    // reports a close to the game.
    interstitialAdCallback = nullptr;
  } else {
    AnalyticsSink::TrackAdEvent("rewarded_show_failed " + placement + " " + kNetwork + " " + why);
    rewardedAdCallback = nullptr;
  }
  IsWatchingAd = false;
  UpdateLastWatchingAd();
  LoadAds(type == AdType::Rewarded ? AdTypeFlag::Rewarded : AdTypeFlag::Interstitial);
}

void DefaultAdProvider::OnRewardReceived(const std::string& placement) {
  // With the ad closed at 50.0, a reward at 50.6 still counts and one at 51.5 loses its callback.
  // If the ad has not closed yet, there is no limit.
  if (rewardedHiddenAt_ && Engine::Time::unscaledTime() - *rewardedHiddenAt_ > kRewardAfterHiddenSeconds)
    rewardedAdCallback = nullptr;
  // The field is emptied before the call, so a second report for the same ad grants nothing and
  // the reward code may set a callback for the next ad.
  if (auto reward = std::exchange(rewardedAdCallback, nullptr)) reward();
  AnalyticsSink::TrackAdEvent("rewarded_collect " + placement);
}

void DefaultAdProvider::OnHidden(AdType type, const std::string& placement) {
  IsWatchingAd = false;
  // Starts the two-second grace period, which IsInAdGracePeriod measures from this moment.
  UpdateLastWatchingAd();
  if (type == AdType::Interstitial) {
    rewardedAdCallback = nullptr;
    // A copy is called so the function outlives a change to the field; the field is cleared
    // further down.
    if (auto closing = interstitialAdCallback) closing();
    interstitialTimeLastShown = GameTime();
    AnalyticsSink::TrackAdEvent("interstitial_end " + placement + " " + kNetwork);
    interstitialAdCallback = nullptr;
    LoadAds(AdTypeFlag::Interstitial);
  } else {
    // A real network may report the reward just after the close; the window keeps it.
    rewardedHiddenAt_ = Engine::Time::unscaledTime();
    // The wait before the next interstitial runs from this close. rewardedAdCallback stays set, as
    // OnRewardReceived may still need it.
    rvTimeLastShown = GameTime();
    interstitialAdCallback = nullptr;
    LoadAds(AdTypeFlag::Rewarded);
  }
}

void DefaultAdProvider::StartBannerRefresh() {
  // Returning when refresh is already on keeps a running wait from being restarted.
  if (!bannerCreated_ || bannerRefresh_) return;
  bannerRefresh_ = true;
  ScheduleBannerRefresh();
}

void DefaultAdProvider::StopBannerRefresh() {
  bannerRefresh_ = false;
  // The delayed call cannot be withdrawn, so a new serial makes it stale. If serial 5 is pending,
  // a stop gives 6 and a restart 7, and the old call returns on waking; the flag alone would let
  // it through.
  ++bannerRefreshSerial_;
}

void DefaultAdProvider::ScheduleBannerRefresh() {
  if (!bannerRefresh_ || !hooks_.invoke) return;
  // Each schedule outdates the one before, so several shows in a row still lead to one reload.
  const uint64_t serial = ++bannerRefreshSerial_;
  hooks_.invoke([this, serial] {
    if (serial != bannerRefreshSerial_ || !bannerRefresh_ || !ads_) return;
    // Once loaded, the banner is shown by OnLoaded, and that show schedules the next refresh.
    ads_->Load(AdUnit::Banner);
  }, kBannerRefreshSeconds);
}

}  // namespace Orvo
