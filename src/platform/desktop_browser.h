#pragma once
#include "platform/browser.h"

namespace Platform {

// Opens links with the desktop's default handler (through SDL).
class DesktopBrowser final : public Browser {
 protected:
  bool Launch(const std::string& url) override;
};

}  // namespace Platform
