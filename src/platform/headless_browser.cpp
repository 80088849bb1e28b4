/*
 * Appends each launched link in call order and reports success.
 */
#include "platform/headless_browser.h"

namespace Platform {

bool HeadlessBrowser::Launch(const std::string& url) {
  opened_.push_back(url);
  return true;
}

}  // namespace Platform
