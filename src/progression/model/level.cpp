/*
 * Reads and writes the progress of each mode under keys made by GetPrefsKey, and picks the level
 * to play next. Complete updates the store first and then raises the events, so listeners see the
 * new values. The selected type alone lives in memory.
 */
#include "progression/model/level.h"

#include "services/prefs/secure_prefs.h"

namespace Orvo {

namespace {

constexpr std::string_view kMainType = "main";

std::string& selectedType() {
  static std::string type(kMainType);
  return type;
}

std::string LevelKey(std::string_view type, int64_t level) {
  // Level 3 of "main" is stored under "level_main_3".
  return Level::GetPrefsKey(type, std::to_string(level));
}

}  // namespace

std::string Level::GetPrefsKey(std::string_view type, std::string_view subKey) {
  std::string key = "level_";
  key += type;
  if (!subKey.empty()) {
    key += '_';
    key += subKey;
  }
  return key;
}

const std::string& Level::SelectedType() { return selectedType(); }

void Level::Select(std::string_view type, int64_t level) {
  selectedType() = std::string(type);
  Tamber::SecurePrefs::SetLong(GetPrefsKey(type), level);
}

void Level::ResetSelectedType() { selectedType() = std::string(kMainType); }

int64_t Level::GetSelected(std::string_view type) {
  const std::string key = GetPrefsKey(type);
  const int64_t level = Tamber::SecurePrefs::GetLong(key);
  // 0 stands for nothing stored, as levels start at 1.
  if (level != 0) return level;
  Tamber::SecurePrefs::SetLong(key, 1);
  return 1;
}

int64_t Level::GetCompletedLevels(std::string_view type) {
  return Tamber::SecurePrefs::GetLong(GetPrefsKey(type, "completed"));
}

float Level::GetScore(std::string_view type, int64_t level) { return Tamber::SecurePrefs::GetFloat(LevelKey(type, level)); }

void Level::Complete(std::string_view type, int64_t level, float score, float time) {
  const std::string typeText(type);
  // Read before the write below, since both the gain and the first-win test need the old score.
  const float previous = GetScore(type, level);
  if (score > previous) {
    Tamber::SecurePrefs::SetFloat(LevelKey(type, level), score);
    OnGainScore.Invoke(typeText, score - previous);
  }
  // Winning an earlier level again never lowers the number.
  if (GetCompletedLevels(type) < level) Tamber::SecurePrefs::SetLong(GetPrefsKey(type, "completed"), level);
  // An old score of 0 marks a first win, so replays do not announce the next level again.
  if (previous == 0) OnUnlockLevel.Invoke(typeText, level + 1);
  OnComplete.Invoke(typeText, level, score, time);
}

int64_t Level::NextUnfinishedLevel(int64_t levelCount, int64_t current,
                                   const std::function<bool(int64_t)>& isCompleted) {
  // With 5 levels and current 3 the order is 4, 5, 1, 2; the current level itself is not tested.
  for (int64_t n = current + 1; n <= levelCount; ++n)
    if (!isCompleted(n)) return n;
  for (int64_t n = 1; n < current && n <= levelCount; ++n)
    if (!isCompleted(n)) return n;
  return -1;
}

std::optional<int64_t> Level::MainLevelAfterWin(int64_t current, int64_t levelCount,
                                                 const std::function<bool(int64_t)>& isUnlockedByAd) {
  // Comes from the store, so the win has to be recorded with Complete before this is called.
  const int64_t highest = GetCompletedLevels(kMainType);
  if (highest >= levelCount) return std::nullopt;
  // If level 7 was opened by an ad and won while 6 is unwon, winning 5 leads to 6 instead of 8.
  if (isUnlockedByAd(highest) && GetScore(kMainType, highest - 1) == 0) return current + 1;
  return highest + 1;
}

}  // namespace Orvo
