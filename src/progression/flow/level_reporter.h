#pragma once
#include "board/ports/level_reporting.h"

namespace Sticker {

// Reports about the level in play; for now a log line or an event of the analytics sink
// per report.
class LevelReporter final : public LevelReporting {
 public:
  void TrackLevelStart(const LevelMode& mode, int64_t level, const std::string& title) override;
  void TrackPowerupUsed(const std::string& powerupName, const LevelMode* mode, int64_t level) override;
  void TrackMissionFailed(const LevelMode& mode, int64_t level, const std::string& title) override;
};

}  // namespace Sticker
