#pragma once
#include <cstdint>
#include <string>

namespace Sticker {

class LevelMode;

// Reports about levels to the analytics services; for now a log line per report.
class LevelAnalytics {
 public:
  static void TrackLevelStart(const LevelMode& mode, int64_t level, const std::string& title);
};

}  // namespace Sticker
