#pragma once
#include <cstdint>

namespace Sticker {

class LevelMode;

// What follows the last sticker placed: the colour sweep, the result screen and the saved
// win. Until those exist the win is reported and the board stays as it is.
class LevelEnd {
 public:
  static void OnWin(const LevelMode& mode, int64_t level);
};

}  // namespace Sticker
