#pragma once
#include <cstdint>
#include <string>

namespace Sticker {

class LevelMode;

// Reports about the level in play for the analytics services.
class LevelReporting {
 public:
  virtual void TrackLevelStart(const LevelMode& mode, int64_t level, const std::string& title) = 0;
  virtual void TrackPowerupUsed(const std::string& powerupName, const LevelMode* mode, int64_t level) = 0;
  virtual void TrackMissionFailed(const LevelMode& mode, int64_t level, const std::string& title) = 0;

 protected:
  ~LevelReporting() = default;
};

}  // namespace Sticker
