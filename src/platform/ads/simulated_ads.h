#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/ad_settings.h"
#include "platform/ads/ads.h"
#include "platform/random.h"

namespace Platform {

// A local stand-in for the ad network, for desktop and headless runs. Loads finish after
// the configured latency and fill by chance; a shown ad runs for its duration, drawn by
// AdView, until the player closes it. Everything moves only in Tick, on the real time the
// app hands it, and every chance comes from the injected generator, so a script with the
// same seed replays the same fills and failures.
class SimulatedAds : public Ads {
 public:
  // Seeds one generator per unit from `random`, so what one unit does never shifts the
  // fills of another. Pass the network its own generator: it then never shifts the game's.
  SimulatedAds(AdSettings settings, Random& random);

  void Load(AdUnit unit) override;
  bool IsLoading(AdUnit unit) const override;
  bool IsReady(AdUnit unit) const override;
  void Show(AdUnit unit, const std::string& placement, AdShowCallbacks callbacks) override;
  bool IsShowing() const override { return shown_.has_value(); }
  bool ShowBanner(const std::string& placement) override;
  void HideBanner() override;
  bool IsBannerVisible() const override { return bannerVisible_; }
  int BannerHeight() const override { return bannerVisible_ ? settings_.bannerHeight : 0; }
  std::string UnitId(AdUnit unit) const override;
  void SetUserId(const std::string& userId) override { userId_ = userId; }
  const std::string& userId() const { return userId_; }
  bool IsStarted() const override { return true; }
  int AdaptiveBannerHeight() const override { return settings_.bannerHeight; }
  void PlayAudioAd() override;
  bool IsAudioAdPlaying() const override { return audio_ == Audio::Playing; }

  // What each shown ad earns, in US dollars.
  static constexpr double kRevenuePerShow = 0.002;

  // Runs `realDt` seconds of real time (not the game's scaled time: ads run while the game
  // is paused), then delivers every callback and event that fell due, in the order they
  // happened. Callbacks that load or show again are answered on a later Tick.
  void Tick(double realDt);

  // What the view draws while a full-screen ad is up.
  struct ShownAd {
    AdUnit unit;
    std::string placement;
    double secondsLeft;  // 0 once the ad has run to its end
    uint64_t serial;     // tells one shown ad from the next
  };
  std::optional<ShownAd> Current() const;
  // The player closes the shown ad. Before its end a rewarded ad grants nothing; the ad
  // stays up until the next Tick delivers onClosed. Nothing happens when no ad is up.
  void Close();

  const std::string& bannerPlacement() const { return bannerPlacement_; }
  const AdSettings& settings() const { return settings_; }

 private:
  struct Slot {
    enum class State { Empty, Loading, Ready };
    State state = State::Empty;
    double secondsLeft = 0;
    bool fills = false;  // drawn when the load starts
    Random random{0};  // reseeded by the network
  };
  struct Shown {
    AdUnit unit;
    std::string placement;
    AdShowCallbacks callbacks;
    double elapsed = 0;
    double duration = 0;
    bool finished = false;
    bool closing = false;
    uint64_t serial = 0;
  };

  Slot& SlotOf(AdUnit unit) { return slots_[AdUnitIndex(unit)]; }
  const Slot& SlotOf(AdUnit unit) const { return slots_[AdUnitIndex(unit)]; }
  void FailShow(AdShowCallbacks callbacks, std::string reason);
  void AdvanceLoads(double dt);
  void AdvanceShown(double dt);
  void AdvanceAudio(double dt);

  AdSettings settings_;
  std::array<Slot, kAdUnits.size()> slots_{};
  std::optional<Shown> shown_;
  uint64_t nextSerial_ = 1;
  bool bannerVisible_ = false;
  std::string bannerPlacement_;
  std::string userId_;
  std::vector<std::function<void()>> due_;
  enum class Audio { None, Loading, Playing };
  Audio audio_ = Audio::None;
  double audioSecondsLeft_ = 0;
  bool audioFills_ = false;
};

}  // namespace Platform
