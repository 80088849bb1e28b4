#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "services/ads/ad_type.h"

namespace Platform {
class Ads;
}

namespace Orvo {

// The ad state between the game and the ad network: the units, the pacing timers, the
// callbacks of the ad on screen, load retries and the "watching" mark. Interstitials wait
// for the spacing after the last interstitial, rewarded ad and app-open ad; failed loads are
// asked again after 2, 4, 8, 16, 32, then every 64 seconds of game time.
class DefaultAdProvider {
 public:
  static constexpr int64_t kGracePeriodTicks = 20'000'000;  // 2 s
  static constexpr double kGracePeriodStartSeconds = 2;
  static constexpr const char* kInterOpenLastShownKey = "inter_open_last_shown_utc";
  // A reward the network reports this soon after the ad closed still counts.
  static constexpr double kRewardAfterHiddenSeconds = 1;
  static constexpr float kBannerRefreshSeconds = 30;
  static constexpr const char* kBannerPlacement = "default";

  // What the provider needs of its host: the service log, and calls after a delay of game
  // time (gone with the host).
  struct Hooks {
    std::function<void(std::string_view)> log;
    std::function<void(std::function<void()>, float)> invoke;
  };

  DefaultAdProvider(Platform::Ads* ads, Hooks hooks);
  ~DefaultAdProvider();
  DefaultAdProvider(const DefaultAdProvider&) = delete;
  DefaultAdProvider& operator=(const DefaultAdProvider&) = delete;
  static DefaultAdProvider* Instance() { return instance_; }

  // The iOS id, then the Android id, which is the one used.
  void SetInterstitialAdUnit(std::string_view ios, std::string_view android);
  void SetRewardedAdUnit(std::string_view ios, std::string_view android);
  void SetBannerAdUnit(std::string_view ios, std::string_view android);
  void SetBidderInterstitialAdUnit(std::string_view ios, std::string_view android);
  void SetBidderRewardedAdUnit(std::string_view ios, std::string_view android);
  void SetBidderBannerAdUnit(std::string_view ios, std::string_view android);

  bool IsAdReady(AdType type);
  void LoadAds(AdTypeFlag flags);
  // Shows the ad when IsAdReady holds; otherwise nothing happens and no callback runs.
  void ShowAd(AdType type, std::string_view placement, std::optional<int64_t> level = std::nullopt);
  void HideAd(AdType type);
  void OverrideIsWatchingAd(bool watching) { IsWatchingAd = watching; }
  void UpdateLastWatchingAd();
  bool IsInAdGracePeriod() const;
  bool HasInterstitialTimePassed() const;
  bool HasRewardVideoTimePassed() const;

  void StartBannerRefresh();
  void StopBannerRefresh();
  bool IsBannerRefreshing() const { return bannerRefresh_; }
  bool IsAudioAdPlaying() const;

  // Seconds before the next load after `attempt` failures in a row: 2^min(6, attempt).
  static float RetryDelaySeconds(int attempt);

  int32_t InterstitialStartLevel = 0;
  int32_t InterstitialTimer = 0;
  int32_t RVInterstitialTimer = 0;
  bool IsWatchingAd = false;
  int64_t LastWatchingAd = 0;  // UTC ticks
  bool IsBannerAdVisible = false;
  std::function<void()> rewardedAdCallback;
  std::function<void()> interstitialAdCallback;
  std::function<void()> interstitialAdDisplayedCallback;
  std::string InterstitialAdUnit, RewardedAdUnit, BannerAdUnit;
  std::string BidderInterstitialAdUnit, BidderRewardedAdUnit, BidderBannerAdUnit;

  float interstitialTimeLastShown = -1000;
  float rvTimeLastShown = -1000;
  int interstitialRetryAttempt = 0;
  int rvRetryAttempt = 0;
  bool hasLoadBidderInterstitial = false, hasLoadBidderRewarded = false, hasLoadBidderBanner = false;

  // The audio-ad network started or finished an ad.
  Engine::Event<> onAudioAdStarted;
  Engine::Event<> onAudioAdCompleted;

 private:
  void LoadInterstitial();
  void LoadRewarded();
  void LoadBanner();
  void OnLoaded(int unit);
  void OnLoadFailed(int unit, const std::string& why);
  void ShowFullScreen(AdType type, std::string placement);
  void OnDisplayed(AdType type, const std::string& placement);
  void OnDisplayFailed(AdType type, const std::string& placement, const std::string& why);
  void OnRewardReceived(const std::string& placement);
  void OnHidden(AdType type, const std::string& placement);
  void ScheduleBannerRefresh();
  void Log(std::string_view message) const;
  static int64_t UtcNowTicks();

  static inline DefaultAdProvider* instance_ = nullptr;
  Platform::Ads* ads_;
  Hooks hooks_;
  bool bannerCreated_ = false;
  bool bannerRefresh_ = false;
  uint64_t bannerRefreshSerial_ = 0;
  // When the rewarded ad on screen closed; a reward reported later than the window is dropped.
  std::optional<double> rewardedHiddenAt_;
  Engine::Subscription loaded_, loadFailed_, audioStarted_, audioCompleted_;
};

}  // namespace Orvo
