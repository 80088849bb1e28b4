#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Json;
}

namespace Sticker {

class LevelMode;

// The rewards levels pay when won, as content lists them: hard levels pay the "hard" list in
// turn (a level past its end pays it again from its start, so new hard levels need no new
// entries), and daily level n pays the n-th entry of "daily" (none past its end). Every
// entry names a reward under Rewards/; an entry that is not a name, or names no reward, is
// skipped with a content warning naming the file and its place in the list.
//
// Content form (Rewards/Lists/levels.json):
//   {"hard": ["key_1", "hint_1", ...], "daily": ["hint_1", "compass_1", ...]}
class LevelRewardList {
 public:
  static constexpr std::string_view ResourcePath = "Rewards/Lists/levels";

  // The content's lists; both empty (logged) when the file is missing.
  static LevelRewardList Load();
  static LevelRewardList FromJson(const Engine::Json& json, std::string_view document);

  const std::vector<std::string>& Hard() const { return hard_; }
  const std::vector<std::string>& Daily() const { return daily_; }
  // The reward name a win of `level` pays in `mode`; none in the modes that pay no level
  // reward, and for a level below 1.
  std::optional<std::string> RewardOf(const LevelMode& mode, int64_t level) const;

 private:
  std::vector<std::string> hard_;
  std::vector<std::string> daily_;
};

}  // namespace Sticker
