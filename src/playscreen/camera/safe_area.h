#pragma once
#include "engine/core/math.h"

namespace Sticker {

// Screen room reserved beyond the device's own safe area.
class SafeArea {
 public:
  // Pixels kept free at the bottom of the screen (y) for a banner advertisement; the board
  // camera keeps the picture above it. The ad layer sets it while a banner shows.
  static inline Engine::Vector2 globalSafeAreaPadding{};
};

}  // namespace Sticker
