#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace App {

// Which levels the automatic player plays: "all", a mode ("main"), one level ("main:6"), or
// several of those separated by commas ("main:3,hard").
class AutoplayPlan {
 public:
  struct Level {
    std::string mode;
    int64_t level = 0;
    bool operator==(const Level&) const = default;
  };

  // Nothing, with the reason, when a pick names no mode or no level from 1.
  static std::optional<AutoplayPlan> Parse(std::string_view text, std::string* error);
  // The levels in the order asked, each once; a mode stands for its levels from 1 to its
  // count, "all" for every mode's in the game's order (modes without levels left out). Nothing,
  // with the reason, when a level lies beyond its mode's count or a mode named alone has none.
  std::optional<std::vector<Level>> Levels(const std::function<int64_t(const std::string& mode)>& levelCount,
                                           std::string* error) const;

 private:
  struct Pick {
    std::string mode;  // empty: every mode
    int64_t level = 0;  // 0: every level of the mode
  };
  std::vector<Pick> picks_;
};

}  // namespace App
