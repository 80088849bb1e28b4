#pragma once
#include <string>
#include <string_view>

namespace Platform {

// Copy and paste of plain UTF-8 text (share codes, support ids).
class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // False when the system clipboard refused the text.
  virtual bool SetText(std::string_view text) = 0;
  // Empty when there is no text.
  virtual std::string GetText() const = 0;
};

}  // namespace Platform
