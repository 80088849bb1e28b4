#pragma once

namespace Sticker {

// The three gifts of a free-prize cycle, in the order they are reached and claimed.
enum class PrizeTier { TIER_1 = 0, TIER_2 = 1, TIER_3 = 2 };

inline constexpr int PrizeTierCount = 3;

}  // namespace Sticker
