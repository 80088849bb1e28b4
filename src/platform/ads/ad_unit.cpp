/*
 * Maps ad kinds to their text keys and back; the reverse lookup compares against AdUnitName
 * itself, so the switch is the one list of spellings to maintain.
 */
#include "platform/ads/ad_unit.h"

namespace Platform {

std::string_view AdUnitName(AdUnit unit) {
  switch (unit) {
    case AdUnit::Rewarded: return "rewarded";
    case AdUnit::Interstitial: return "interstitial";
    case AdUnit::AppOpen: return "app_open";
    case AdUnit::Banner: return "banner";
    case AdUnit::Audio: return "audio";
  }
  return "unknown";
}

std::optional<AdUnit> AdUnitFromName(std::string_view name) {
  for (AdUnit unit : kAdUnits)
    if (AdUnitName(unit) == name) return unit;
  return std::nullopt;
}

}  // namespace Platform
