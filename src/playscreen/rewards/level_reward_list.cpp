/*
 * Loads the two level reward lists and looks up what a won level pays. Load finds the document,
 * FromJson reads both lists through ReadNames, and RewardOf answers from the kept names. Reward
 * names are checked while reading, so an unknown one shows up as a warning at load instead of at a
 * win.
 */
#include "playscreen/rewards/level_reward_list.h"

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/json/json.h"
#include "engine/json/json_reader.h"
#include "playscreen/rewards/reward_so.h"
#include "progression/model/hard_mode_controller.h"
#include "progression/model/level_mode.h"

namespace Sticker {

namespace {

std::vector<std::string> ReadNames(const Engine::JsonReader& list) {
  std::vector<std::string> names;
  for (const Engine::JsonReader& entry : list.Elements()) {
    if (!entry.json().IsString()) {
      entry.WrongType("a reward name");
      continue;
    }
    const std::string name = entry.json().AsString();
    if (name.empty()) {
      entry.Warn("an empty reward name; skipped");
      continue;
    }
    if (!RewardSO::Load(name)) {
      entry.Warn("\"" + name + "\" is no reward; skipped");
      continue;
    }
    // A skipped entry leaves no gap: with the second of three entries skipped, the third becomes
    // number two.
    names.push_back(name);
  }
  return names;
}

}  // namespace

LevelRewardList LevelRewardList::Load() {
  auto json = Engine::Resources::LoadJson(ResourcePath);
  if (!json) {
    Engine::Log::Error("No level rewards at " + std::string(ResourcePath) + ".json: won levels pay no reward");
    return {};
  }
  return FromJson(*json, std::string(ResourcePath) + ".json");
}

LevelRewardList LevelRewardList::FromJson(const Engine::Json& json, std::string_view document) {
  const Engine::JsonReader r(json, document);
  r.KnownKeys({"hard", "daily"});
  LevelRewardList lists;
  // A document that is not an object gives two empty lists, so RewardOf finds no daily reward.
  if (!json.IsObject()) return lists;
  lists.hard_ = ReadNames(r["hard"]);
  lists.daily_ = ReadNames(r["daily"]);
  return lists;
}

std::optional<std::string> LevelRewardList::RewardOf(const LevelMode& mode, int64_t level) const {
  if (mode == LevelMode::Hard) return HardModeController::GetLevelReward(level, hard_);
  // Daily levels count from 1: with three entries, level 3 reads index 2 and level 4 pays nothing.
  if (mode == LevelMode::Daily && level >= 1 && level <= static_cast<int64_t>(daily_.size()))
    return daily_[static_cast<size_t>(level - 1)];
  return std::nullopt;
}

}  // namespace Sticker
