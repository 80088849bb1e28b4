#pragma once
#include <functional>
#include <string>

#include "engine/core/event.h"
#include "platform/ads/ad_unit.h"

namespace Platform {

// What the game hears about one full-screen ad it asked to show. Any may be left empty.
struct AdShowCallbacks {
  std::function<void()> onShown;
  // The ad never appeared (none loaded, another ad is up, the network failed); nothing else follows.
  std::function<void(const std::string& reason)> onFailedToShow;
  // Rewarded ads only, at most once, before onClosed: the player watched to the end.
  std::function<void()> onRewarded;
  std::function<void()> onClosed;
  // What the network earned from this ad, in US dollars, once it has shown.
  std::function<void(double revenue)> onRevenuePaid;
};

// The ad network as the game sees it. The game loads an ad ahead of time, checks IsReady
// when it wants to offer one, and shows it; a shown ad is used up and must be loaded again.
//
// Every callback and event below arrives on the main thread from inside the frame loop,
// never from inside Load or Show's own call: code may call Load or Show from a callback, and
// callers never have to guard against being re-entered while they set things up.
class Ads {
 public:
  virtual ~Ads() = default;

  // Asks for an ad of this unit. Nothing happens while one is loading or loaded already.
  virtual void Load(AdUnit unit) = 0;
  virtual bool IsLoading(AdUnit unit) const = 0;
  virtual bool IsReady(AdUnit unit) const = 0;

  // Shows the loaded rewarded, interstitial or app-open ad over everything. `placement`
  // names the spot in the game that offers it ("level_end_double"), for reports.
  virtual void Show(AdUnit unit, const std::string& placement, AdShowCallbacks callbacks) = 0;
  // A full-screen ad is up: the game should not run underneath it.
  virtual bool IsShowing() const = 0;

  // Puts the loaded banner at the bottom of the screen until HideBanner; false when no
  // banner is loaded. A later ShowBanner swaps in a newly loaded one.
  virtual bool ShowBanner(const std::string& placement) = 0;
  virtual void HideBanner() = 0;
  virtual bool IsBannerVisible() const = 0;
  // Screen pixels the game keeps clear at the bottom while the banner shows; 0 when hidden.
  virtual int BannerHeight() const = 0;

  // The id of the unit the game was given for this kind of ad; empty when it has none,
  // which switches that kind of ad off.
  virtual std::string UnitId(AdUnit unit) const = 0;
  // The player the network reports its ads for; set once at start-up.
  virtual void SetUserId(const std::string&) {}
  // Whether the network has started and can be asked for ads.
  virtual bool IsStarted() const = 0;
  // The height a banner takes at the full screen width, in screen pixels, shown or not.
  virtual int AdaptiveBannerHeight() const = 0;

  // Audio ads: asks for one and plays it as soon as it has loaded. Nothing while one is on
  // its way or playing.
  virtual void PlayAudioAd() = 0;
  virtual bool IsAudioAdPlaying() const = 0;

  // Load results, so a pacing layer can try again later.
  Engine::Event<AdUnit> onLoaded;
  Engine::Event<AdUnit, const std::string&> onLoadFailed;
  Engine::Event<> onAudioAdStarted;
  Engine::Event<> onAudioAdCompleted;
};

}  // namespace Platform
