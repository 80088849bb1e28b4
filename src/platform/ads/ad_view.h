#pragma once
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "platform/ads/ad_unit.h"

namespace Engine {
class Text;
}

namespace Platform {

class SimulatedAds;

// Draws what the simulated network shows: a full-screen placeholder ad above everything
// (it takes every touch, so the game beneath gets none) and the banner strip at the bottom.
// The ad shows its kind, the placement and a countdown read from the network, which runs on
// real time. The close button ("AdCloseButton") is always there: pressed before the end it
// forfeits the reward; at the end the ad says the reward is granted and stays up until the
// player closes it, as real rewarded ads do.
class AdView : public Engine::Component {
 public:
  explicit AdView(SimulatedAds* ads) : ads_(ads) {}

  // "Rewarded ad", "Interstitial ad", "App-open ad".
  static std::string TitleText(AdUnit unit);
  // "Reward in 3" (whole seconds, rounded up) and "Reward granted" at the end; other ads
  // count "Ends in 3" to "Ad finished".
  static std::string CountdownText(AdUnit unit, double secondsLeft);

 protected:
  void LateUpdate() override;

 private:
  void UpdateFullScreen();
  void UpdateBanner();
  void BuildFullScreen(AdUnit unit, const std::string& placement);
  void BuildBanner(int heightPx);

  SimulatedAds* ads_;
  uint64_t shownSerial_ = 0;
  Engine::GameObject* fullScreen_ = nullptr;
  Engine::Text* countdown_ = nullptr;
  Engine::GameObject* banner_ = nullptr;
  int bannerHeight_ = 0;
  std::string bannerPlacement_;
};

}  // namespace Platform
