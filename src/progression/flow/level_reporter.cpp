/*
 * Turns events of the level in play into one line of text each: a start goes to the log, a used
 * power-up or a failed mission to the analytics sink. Nothing is counted here; the attempt and
 * score are fixed text.
 */
#include "progression/flow/level_reporter.h"

#include "engine/core/log.h"
#include "progression/model/level_mode.h"
#include "services/analytics/analytics_sink.h"

namespace Sticker {

void LevelReporter::TrackLevelStart(const LevelMode& mode, int64_t level, const std::string& title) {
  // Level 12 in Normal mode logs "Level Started: 12, Attempt: 1, Score: 0"; other modes log the
  // mission's name and title as well.
  if (mode == LevelMode::Normal)
    Engine::Log::Info("Level Started: " + std::to_string(level) + ", Attempt: 1, Score: 0");
  else
    Engine::Log::Info("Mission started: " + mode.MissionName + " '" + title + "' " + std::to_string(level) +
                      ", attempt 1");
}

void LevelReporter::TrackPowerupUsed(const std::string& powerupName, const LevelMode* mode, int64_t level) {
  // A null mode is allowed and leaves the type empty. The event's mission field carries the level
  // number, not a name.
  const std::string missionType = mode ? mode->MissionName : std::string();
  Orvo::AnalyticsSink::TrackEvent("power_up_used " + powerupName + " mission=" + std::to_string(level) +
                                  " type=" + missionType + " attempt=1");
}

void LevelReporter::TrackMissionFailed(const LevelMode& mode, int64_t level, const std::string& title) {
  Orvo::AnalyticsSink::TrackEvent("mission_failed type=" + mode.MissionName + " name=" + title +
                                  " id=" + std::to_string(level) + " tutorial=0 score=1 attempt=1");
}

}  // namespace Sticker
