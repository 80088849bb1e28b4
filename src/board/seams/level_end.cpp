/*
 * Logs a win with the mode's id and level number; it changes nothing else.
 */
#include "board/seams/level_end.h"

#include <string>

#include "engine/core/log.h"
#include "progression/level_mode.h"

namespace Sticker {

void LevelEnd::OnWin(const LevelMode& mode, int64_t level) {
  Engine::Log::Info("Level won: " + mode.id + " " + std::to_string(level));
}

}  // namespace Sticker
