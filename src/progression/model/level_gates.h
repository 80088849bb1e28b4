#pragma once
#include <cstdint>

namespace Sticker {

// Where the main books open the other shelves, and the one-time request that the next menu
// opens on the hard shelf (set by the result screen of the book that opened it).
struct LevelGates {
  static constexpr int64_t MinLevelToPlayPremium = 3;
  static constexpr int64_t MinLevelToPlayHard = 10;
  static inline bool IsRequestHardModePage = false;
};

}  // namespace Sticker
