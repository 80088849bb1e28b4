#pragma once
#include <string>
#include <vector>

#include "platform/browser.h"

namespace Platform {

// Records the links instead of opening them, for tests and headless runs.
class HeadlessBrowser final : public Browser {
 public:
  const std::vector<std::string>& opened() const { return opened_; }

 protected:
  bool Launch(const std::string& url) override;

 private:
  std::vector<std::string> opened_;
};

}  // namespace Platform
