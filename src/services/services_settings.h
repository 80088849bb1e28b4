#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Json;
}

namespace Tamber {

// How the services are set up: the store's two key texts and file names and the service
// log switch. The values ship with the content ("Settings/services.json") so that no key
// lives in the program; the runner's settings file may override any of them by the same
// member names.
struct ServicesSettings {
  static constexpr const char* kResourcePath = "Settings/services";

  std::string securePrefsKey;           // entry cipher: 16, 24 or 32 UTF-8 bytes
  std::string securePrefsSerializeKey;  // file cipher: 16, 24 or 32 UTF-8 bytes
  std::string securePrefsFilename = "save.dat";
  std::string securePrefsBackupFilename = "backup.dat";
  bool verboseLog = false;

  // Ad pacing (the defaults of the remote variables of the same names; the first four are
  // locked to them). Seconds, levels and counts, 0 or more.
  int32_t interstitialStartLevel = 0;
  int32_t interstitialStartTimer = 0;
  int32_t interstitialTimer = 0;
  int32_t rvInterstitialTimer = 0;
  int32_t interOpenEnabled = 0;
  int32_t interOpenColdStartLevel = 4;
  int32_t interOpenColdStartInterval = 2;
  int32_t interOpenPause = 90;
  int32_t interOpenTimer = 90;
  int32_t audioAdStart = 1;
  int32_t audioAdInterval = 3;
  // Keep the banner's room at the bottom even while no banner shows.
  bool bannerSimulation = false;
  // The attribution service's app token; without one the service is not started.
  std::string androidAttributionAppToken;
  // Local notifications on or off: off, no channel is registered and nothing is scheduled.
  bool enablePushNotification = false;

  // The members these settings read.
  static const std::vector<std::string_view>& Keys();
  // Takes the members that `json` names and keeps the others. A member of the wrong type,
  // or a file name that is not a plain name inside the data folder, is refused with a
  // content warning naming `document` and the member (the result is then false) while the
  // rest still apply. Other members are left to whoever reads the rest of the file.
  bool Apply(const Engine::Json& json, std::string_view document = "settings");
  // Refuses file names that would make two files one: the save and its backup, either of
  // them and the plain preferences' file, or one and the other's integrity record or kept
  // copy. A save over its own backup keeps no copy at all. `why` names both members.
  bool CheckFileNames(std::string* why) const;
  // The content's settings file (where any other member is a content warning), then
  // `overrides` on top (a JSON object; other members it holds are ignored). A missing
  // content file leaves the keys empty, which the store refuses, so the game runs without
  // saving rather than with a made-up key.
  static ServicesSettings Load(const Engine::Json& overrides, std::string_view overridesDocument = "settings");
};

}  // namespace Tamber
