#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks).
class Base64 {
 public:
  static std::string Encode(std::string_view bytes);
  // Strict: nothing for a length that is not a multiple of 4, a character outside the
  // alphabet, misplaced padding or stray bits after the last byte, so every byte string has
  // exactly one accepted text.
  static std::optional<std::string> Decode(std::string_view text, std::string* error = nullptr);
};

}  // namespace Platform
