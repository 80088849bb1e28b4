/*
 * Turns the start of a level into one log line: the normal mode reports the level number, other
 * modes add the mission name and the title.
 */
#include "board/seams/level_analytics.h"

#include "engine/core/log.h"
#include "progression/model/level_mode.h"

namespace Sticker {

void LevelAnalytics::TrackLevelStart(const LevelMode& mode, int64_t level, const std::string& title) {
  if (mode == LevelMode::Normal)
    Engine::Log::Info("Level Started: " + std::to_string(level) + ", Attempt: 1, Score: 0");
  else
    Engine::Log::Info("Mission started: " + mode.MissionName + " '" + title + "' " + std::to_string(level) +
                      ", attempt 1");
}

}  // namespace Sticker
