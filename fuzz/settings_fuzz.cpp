// Feeds arbitrary text to the settings readers as a launch reads the runner's settings file:
// the app's own members, the services' (keys and save file names), the ad network's and the
// gallery's. Each must refuse what it cannot use with a reason or keep its default, never
// crash; save file names that pass never name a place outside the data folder or the same
// file twice.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/app_settings.h"
#include "engine/core/log.h"
#include "engine/json/content_warnings.h"
#include "engine/json/json.h"
#include "fuzz_content.h"
#include "platform/ads/ad_settings.h"
#include "platform/desktop_gallery.h"
#include "services/services_settings.h"

namespace {

bool Plain(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\\') == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Engine::Log::Capture quiet;
  const auto json = Engine::Json::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!json || !json->IsObject()) return 0;
  const App::AppSettings settings = App::AppSettings::FromJson(*json, "settings.json");
  settings.SpawnModeError();

  Tamber::ServicesSettings services;
  services.Apply(settings.json, settings.document);
  std::string why;
  if (services.CheckFileNames(&why)) {
    Fuzz::Check(Plain(services.securePrefsFilename) && Plain(services.securePrefsBackupFilename));
    Fuzz::Check(services.securePrefsFilename != services.securePrefsBackupFilename);
  } else {
    Fuzz::Check(!why.empty());
  }

  Platform::AdSettings ads;
  why.clear();
  if (!Platform::AdSettings::Parse(settings.json, ads, why)) Fuzz::Check(!why.empty());
  why.clear();
  if (!Platform::DesktopGallery::ParseSettings(settings.json, &why)) Fuzz::Check(!why.empty());
  Engine::ContentWarnings::Take();
  return 0;
}
