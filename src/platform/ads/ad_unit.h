#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace Platform {

// The kinds of ad the game places. Each kind holds at most one loaded ad at a time.
// Audio ads come from a network of their own and play over the game without covering it.
enum class AdUnit { Rewarded, Interstitial, AppOpen, Banner, Audio };

inline constexpr std::array<AdUnit, 5> kAdUnits = {AdUnit::Rewarded, AdUnit::Interstitial, AdUnit::AppOpen,
                                                   AdUnit::Banner, AdUnit::Audio};

// "rewarded", "interstitial", "app_open", "banner", "audio": the keys in settings and in logs.
std::string_view AdUnitName(AdUnit unit);
std::optional<AdUnit> AdUnitFromName(std::string_view name);
inline constexpr size_t AdUnitIndex(AdUnit unit) { return static_cast<size_t>(unit); }

}  // namespace Platform
