#pragma once
#include "platform/clipboard.h"

namespace Platform {

// The desktop's clipboard through SDL; needs SDL's video subsystem to be running.
class DesktopClipboard final : public Clipboard {
 public:
  bool SetText(std::string_view text) override;
  std::string GetText() const override;
};

}  // namespace Platform
