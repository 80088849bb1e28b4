/*
 * Checks a link's form and scheme before the platform opens it. OpenURL asks IsAllowedUrl first
 * and reaches the subclass's Launch only when that passes, so its false result can mean either a
 * refusal or a failed launch.
 */
#include "platform/browser.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"
#include "engine/json/json.h"

namespace Platform {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           // std::tolower is undefined for negative values, hence the casts for bytes above 0x7F.
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

}  // namespace

bool Browser::IsAllowedUrl(std::string_view url) {
  // Spaces and control characters must arrive percent-encoded; raw ones hint at tampering.
  if (std::any_of(url.begin(), url.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b <= 0x20 || b == 0x7F;
      })) {
    return false;
  }
  for (std::string_view scheme : {"http://", "https://"}) {
    if (StartsWithNoCase(url, scheme)) {
      const std::string_view rest = url.substr(scheme.size());
      return !rest.empty() && rest.front() != '/' && rest.front() != '?' && rest.front() != '#';
    }
  }
  // "mailto:" is 7 characters, so at least one more must follow.
  return StartsWithNoCase(url, "mailto:") && url.size() > 7;
}

bool Browser::OpenURL(std::string_view url) {
  if (!IsAllowedUrl(url)) {
    Engine::Log::Warning("browser: refused to open " + Engine::Json(url).Dump() +
                         " (only http, https and mailto links open)");
    return false;
  }
  return Launch(std::string(url));
}

}  // namespace Platform
