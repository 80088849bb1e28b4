/*
 * Shares fixed keys, a store reset and hex conversion among the preference tests.
 */
#pragma once
#include "../platform/temp_folder.h"
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "services/prefs/secure_prefs.h"

namespace PrefsTest {

// Throwaway keys for the tests only.
inline constexpr std::string_view kEntryKey = "0123456789abcdef";                   // 16 bytes
inline constexpr std::string_view kFileKey = "fedcba9876543210fedcba9876543210";     // 32 bytes

// Empties the process-wide table as well as setting the keys. It throws, so a failure also stops
// callers that return values.
inline void InitStore() {
  std::string error;
  if (!Tamber::SecurePrefs::Init(kEntryKey, kFileKey, &error)) throw std::runtime_error(error);
}

// Takes two digits at a time and ignores an odd last one.
inline std::string FromHex(std::string_view hex) {
  std::string bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  return bytes;
}

inline std::string ToHex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  // Unsigned, so bytes from 0x80 up do not give a negative table index.
  for (unsigned char c : bytes) {
    hex.push_back(kDigits[c >> 4]);
    hex.push_back(kDigits[c & 15]);
  }
  return hex;
}

// The platform tests' temporary folder serves here too.
using ::TempFolder;

}  // namespace PrefsTest
