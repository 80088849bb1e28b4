/*
 * Turns the automatic player's request text into a list of levels in two stages. Parse checks the
 * form and the mode names without needing level counts, and stores the picks. Levels later expands
 * them against counts the caller supplies, so a text can be parsed before those counts are known.
 * Both report trouble by returning nothing and filling `error` when it is not null.
 */
#include "app/autoplay_plan.h"

#include <algorithm>
#include <charconv>

#include "progression/model/level_mode.h"

namespace App {

namespace {

bool IsMode(std::string_view id) { return Sticker::LevelMode::FindById(id) != nullptr; }

std::string ModeList() {
  std::string list;
  for (const Sticker::LevelMode* mode : Sticker::LevelMode::All()) list += (list.empty() ? "" : ", ") + mode->id;
  return list;
}

}  // namespace

std::optional<AutoplayPlan> AutoplayPlan::Parse(std::string_view text, std::string* error) {
  AutoplayPlan plan;
  auto fail = [&](const std::string& why) -> std::optional<AutoplayPlan> {
    if (error) *error = why;
    return std::nullopt;
  };
  size_t start = 0;
  // With `<=`, an empty text or a trailing comma still yields one empty pick, which goes through
  // the same mode check as the others. At the last pick `comma` is the text's size, so `start`
  // ends one past it and the loop stops.
  while (start <= text.size()) {
    const size_t comma = std::min(text.find(',', start), text.size());
    const std::string_view pick = text.substr(start, comma - start);
    start = comma + 1;
    const std::string wanted = "all, a mode or MODE:N (modes: " + ModeList() + ")";
    if (pick == "all") {
      plan.picks_.push_back({});
      continue;
    }
    const size_t colon = pick.find(':');
    const std::string_view mode = pick.substr(0, colon);
    if (!IsMode(mode)) return fail("'" + std::string(pick) + "' is not " + wanted);
    Pick p{std::string(mode), 0};
    if (colon != std::string_view::npos) {
      const std::string_view n = pick.substr(colon + 1);
      const auto r = std::from_chars(n.data(), n.data() + n.size(), p.level);
      // The whole rest must be a number: "main:6x" stops short of the end, "main:" holds no
      // digits, and a value too large for int64_t sets an error. "main:0" is refused because 0
      // stands for the whole mode.
      if (r.ec != std::errc() || r.ptr != n.data() + n.size() || p.level < 1)
        return fail("'" + std::string(pick) + "' is not " + wanted + ": N is a level from 1");
    }
    plan.picks_.push_back(std::move(p));
  }
  return plan;
}

std::optional<std::vector<AutoplayPlan::Level>> AutoplayPlan::Levels(
    const std::function<int64_t(const std::string&)>& levelCount, std::string* error) const {
  std::vector<Level> levels;
  auto add = [&levels](Level level) {
    // A repeated level keeps its first place: "main:3,main" with four levels gives 3, 1, 2, 4.
    if (std::find(levels.begin(), levels.end(), level) == levels.end()) levels.push_back(std::move(level));
  };
  for (const Pick& pick : picks_) {
    if (pick.mode.empty()) {
      for (const Sticker::LevelMode* mode : Sticker::LevelMode::All())
        for (int64_t n = 1; n <= levelCount(mode->id); ++n) add({mode->id, n});
      continue;
    }
    const int64_t count = levelCount(pick.mode);
    if (pick.level > count || count < 1) {
      if (error)
        *error = (pick.level > 0 ? pick.mode + ":" + std::to_string(pick.level) + ": " : std::string()) + pick.mode +
                 " has " + (count < 1 ? std::string("no levels") : std::to_string(count) + " levels");
      return std::nullopt;
    }
    if (pick.level > 0) {
      add({pick.mode, pick.level});
    } else {
      for (int64_t n = 1; n <= count; ++n) add({pick.mode, n});
    }
  }
  return levels;
}

}  // namespace App
