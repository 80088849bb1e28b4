#pragma once
#include <string>
#include <string_view>

namespace Platform {

// Opens links outside the game (privacy policy, support mail). Link text can come from
// remote config, so only http, https and mailto links are opened; anything else is refused
// and logged before it reaches the system.
class Browser {
 public:
  virtual ~Browser() = default;

  // True when the link was handed on to be opened.
  bool OpenURL(std::string_view url);
  static bool IsAllowedUrl(std::string_view url);

 protected:
  // Gets only links that passed IsAllowedUrl.
  virtual bool Launch(const std::string& url) = 0;
};

}  // namespace Platform
