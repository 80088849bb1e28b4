#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Sticker {

// The hard shelf's progress: hard levels open ten at a time as main levels are won, the menu
// shows a badge until the player has seen a newly opened span, and each hard level pays one
// of the rewards content lists on its first win. The spans are kept in the store.
class HardModeController {
 public:
  static constexpr int32_t LevelSpan = 10;
  static constexpr const char* PrefsSpanIndex = "hardmode_span_index";
  static constexpr const char* PrefsLastNoticedIndex = "hardmode_last_index";

  // Spans open: hard levels 1 .. 10 x SpanIndex are playable.
  static int32_t SpanIndex();
  static int32_t LastNoticedIndex();
  static int32_t UnlockedLevelCount() { return SpanIndex() * LevelSpan; }

  // With the highest main level won: opens the spans it earns; never closes one.
  static void SetCurrentSpanIndex(int64_t levelNumber);
  static bool IsUnlockedNewLevels() { return LastNoticedIndex() < SpanIndex(); }
  // The hard shelf came into view: the badge goes until another span opens.
  static void ActualizeLastIndex();
  static bool IsLocked(int64_t levelNumber) { return UnlockedLevelCount() < levelNumber; }
  // The main level whose win opens a hard level: 10 for 1-10, 20 for 11-20, ...
  static int64_t GetRequiredLevelNumber(int64_t levelNumber);

  // The reward of hard level n from the names the hard levels pay in turn: the list's element
  // (n - 1) mod its size, so levels past the list's end pay it again from its start; none for
  // an empty list or a level below 1.
  static std::optional<std::string> GetLevelReward(int64_t levelNumber, const std::vector<std::string>& rewards);
};

}  // namespace Sticker
