/*
 * Fills a fresh copy holding the defaults and assigns it only after both members pass, so on
 * success an absent member puts its default into `out`.
 */
#include "platform/remote_config/remote_config_settings.h"

#include "engine/json/json.h"

namespace Platform {

bool RemoteConfigSettings::Parse(const Engine::Json& settings, RemoteConfigSettings& out, std::string& error) {
  RemoteConfigSettings parsed;
  if (const Engine::Json* url = settings.Find("remote_config_url")) {
    if (!url->IsString()) {
      error = "settings: \"remote_config_url\" must be a text, got " + url->Dump();
      return false;
    }
    parsed.url = url->AsString();
  }
  if (const Engine::Json* timeout = settings.Find("remote_config_timeout_s")) {
    // Written as !(x > 0) so that NaN is refused too; 60 passes, 0 and 60.5 do not.
    if (!timeout->IsNumber() || !(timeout->AsDouble() > 0) || timeout->AsDouble() > 60) {
      error = "settings: \"remote_config_timeout_s\" must be seconds, more than 0 and at most 60, got " +
              timeout->Dump();
      return false;
    }
    parsed.timeoutSeconds = timeout->AsDouble();
  }
  out = parsed;
  return true;
}

}  // namespace Platform
