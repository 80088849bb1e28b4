#pragma once
#include <array>
#include <string>

#include "platform/ads/ad_unit.h"

namespace Engine {
class Json;
}

namespace Platform {

// How the simulated network behaves for one unit.
struct AdUnitSettings {
  double fill = 1;             // chance that a load request gets an ad, 0..1
  double latencySeconds = 0.5;  // real time from Load to its result
  double durationSeconds = 5;   // how long a shown ad runs
  double failShow = 0;          // chance that a loaded ad fails when shown, 0..1
};

// The "ads" object of the settings file:
//   "ads": {"fill": 0.8, "latency_s": 1, "duration_s": 5, "fail_show": 0, "banner_height_px": 150,
//           "rewarded": {"fill": 0.5}}
// The top-level keys apply to every unit; "rewarded", "interstitial", "app_open", "banner" and
// "audio" override them for one unit, and naming "interstitial", "banner" or "audio" (even as
// {}) switches that kind of ad on.
struct AdSettings {
  std::array<AdUnitSettings, kAdUnits.size()> units{};
  // Which kinds of ad the game has a unit for: rewarded and app-open ads always; the
  // interstitial, the banner and the audio ad once the settings name them.
  std::array<bool, kAdUnits.size()> enabled{true, false, true, false, false};
  int bannerHeight = 150;  // screen pixels

  const AdUnitSettings& For(AdUnit unit) const { return units[AdUnitIndex(unit)]; }
  AdUnitSettings& For(AdUnit unit) { return units[AdUnitIndex(unit)]; }

  // Reads settings["ads"]; a file without it gets the defaults. False, with a message naming
  // the key, for an unknown key, a value of the wrong type or one out of range; `out` is
  // left as it was then.
  static bool Parse(const Engine::Json& settings, AdSettings& out, std::string& error);
};

}  // namespace Platform
