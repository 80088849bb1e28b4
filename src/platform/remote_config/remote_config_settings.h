#pragma once
#include <string>

namespace Engine {
class Json;
}

namespace Platform {

// The remote configuration's members of the settings file:
//   "remote_config_url": "https://example.org/tuning.json"  (http, https or file; absent: no service)
//   "remote_config_timeout_s": 5                             (more than 0, at most 60)
struct RemoteConfigSettings {
  std::string url;
  double timeoutSeconds = 5;

  // False, with a message naming the member, for a value of the wrong type or out of
  // range; `out` is left as it was then.
  static bool Parse(const Engine::Json& settings, RemoteConfigSettings& out, std::string& error);
};

}  // namespace Platform
