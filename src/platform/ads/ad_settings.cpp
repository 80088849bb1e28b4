/*
 * Turns the "ads" section of the settings JSON into an AdSettings, checking each value as it goes.
 * Parse walks the section twice: first for the keys shared by the units, then for the units' own
 * objects, which are laid over a copy of the shared values. The first bad value or unknown key
 * ends the parse with a message naming its full path, and the caller's `out` is then left as it
 * was.
 */
#include "platform/ads/ad_settings.h"

#include <cmath>
#include <string_view>

#include "engine/json/json.h"

namespace Platform {

namespace {

using Engine::Json;

// Shown in the error messages only; it has to be kept in step with the keys ReadUnitKey accepts.
constexpr std::string_view kUnitKeys = "fill, latency_s, duration_s, fail_show";

std::string Quoted(std::string_view path) { return "settings: \"" + std::string(path) + "\""; }

bool ReadChance(const Json& value, const std::string& path, double& out, std::string& error) {
  // The type test comes first, so AsDouble is only reached for numbers. Both 0 and 1 are accepted.
  if (!value.IsNumber() || value.AsDouble() < 0 || value.AsDouble() > 1) {
    error = Quoted(path) + " must be a number from 0 to 1, got " + value.Dump();
    return false;
  }
  out = value.AsDouble();
  return true;
}

bool ReadSeconds(const Json& value, const std::string& path, double& out, std::string& error) {
  if (!value.IsNumber() || value.AsDouble() < 0) {
    error = Quoted(path) + " must be a number of seconds, 0 or more, got " + value.Dump();
    return false;
  }
  out = value.AsDouble();
  return true;
}

// BadValue means `error` is already filled in. Unknown leaves the message to the caller, which
// knows what keys are allowed at its level.
enum class KeyResult { Read, BadValue, Unknown };

// One of the keys every unit shares.
KeyResult ReadUnitKey(const std::string& key, const Json& value, const std::string& path, AdUnitSettings& unit,
                      std::string& error) {
  bool ok = true;
  if (key == "fill")
    ok = ReadChance(value, path, unit.fill, error);
  else if (key == "fail_show")
    ok = ReadChance(value, path, unit.failShow, error);
  else if (key == "latency_s")
    ok = ReadSeconds(value, path, unit.latencySeconds, error);
  else if (key == "duration_s")
    ok = ReadSeconds(value, path, unit.durationSeconds, error);
  else
    return KeyResult::Unknown;
  return ok ? KeyResult::Read : KeyResult::BadValue;
}

}  // namespace

bool AdSettings::Parse(const Json& settings, AdSettings& out, std::string& error) {
  const Json* ads = settings.Find("ads");
  if (!ads) {
    // A missing section is not an error: it gives the defaults and also clears whatever `out`
    // held.
    out = AdSettings{};
    return true;
  }
  if (!ads->IsObject()) {
    error = Quoted("ads") + " must be an object, got " + ads->Dump();
    return false;
  }

  AdSettings parsed;
  AdUnitSettings shared;
  // Shared keys first, wherever they stand, so a unit's own value always wins over them.
  for (const auto& [key, value] : ads->Items()) {
    const std::string path = "ads." + key;
    // Left for the second pass, when the shared values are complete.
    if (AdUnitFromName(key)) continue;
    if (key == "banner_height_px") {
      // 50 passes and 50.5 does not. The upper limit is tested before AsInt is called below.
      if (!value.IsNumber() || value.AsDouble() < 0 || value.AsDouble() != std::floor(value.AsDouble()) ||
          value.AsDouble() > 10000) {
        error = Quoted(path) + " must be a whole number of pixels from 0 to 10000, got " + value.Dump();
        return false;
      }
      parsed.bannerHeight = value.AsInt();
      continue;
    }
    KeyResult result = ReadUnitKey(key, value, path, shared, error);
    if (result == KeyResult::Read) continue;
    if (result == KeyResult::Unknown)
      error = Quoted(path) + " is not an ads setting (" + std::string(kUnitKeys) +
              ", banner_height_px, rewarded, interstitial, app_open, banner, audio)";
    return false;
  }
  // Has to stand between the two passes: with a shared fill of 0.5 and a banner fill of 1, every
  // unit gets 0.5 here and the banner is then raised to 1.
  parsed.units.fill(shared);

  for (const auto& [key, value] : ads->Items()) {
    auto unit = AdUnitFromName(key);
    if (!unit) continue;
    const std::string path = "ads." + key;
    if (!value.IsObject()) {
      error = Quoted(path) + " must be an object, got " + value.Dump();
      return false;
    }
    // Naming a unit is enough to enable it, even with an empty object; shared keys alone enable
    // none.
    parsed.enabled[AdUnitIndex(*unit)] = true;
    for (const auto& [unitKey, unitValue] : value.Items()) {
      const std::string unitPath = path + "." + unitKey;
      // Writes straight into the unit's copy of the shared settings, so keys it does not mention
      // keep the shared value.
      KeyResult result = ReadUnitKey(unitKey, unitValue, unitPath, parsed.For(*unit), error);
      if (result == KeyResult::Read) continue;
      if (result == KeyResult::Unknown)
        error = Quoted(unitPath) + " is not an ad unit setting (" + std::string(kUnitKeys) + ")";
      return false;
    }
  }
  // Reached only once every key has been accepted, so a failed parse never leaves `out` half
  // filled.
  out = parsed;
  return true;
}

}  // namespace Platform
