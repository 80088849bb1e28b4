#pragma once
#include "platform/clipboard.h"

namespace Platform {

// A clipboard that lives in memory, for tests and headless runs.
class HeadlessClipboard final : public Clipboard {
 public:
  bool SetText(std::string_view text) override {
    text_ = text;
    return true;
  }
  std::string GetText() const override { return text_; }

 private:
  std::string text_;
};

}  // namespace Platform
