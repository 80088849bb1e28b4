/*
 * Stores levels as JSON text, flags as 0 or 1 and the sticker count as an integer, all through the
 * device preferences. Every access asks Services for the preferences again and copes with null, so
 * nothing is cached here.
 */
#include "progression/user_data.h"

#include "engine/core/log.h"
#include "platform/preferences.h"
#include "platform/services.h"

namespace Sticker {

namespace {

// These strings and the prefixes used below name data already saved on devices; changing one makes
// the old values read as absent.
constexpr const char* kStickerCountKey = "sticker_count";
constexpr const char* kStickerAnimationDisabledKey = "sticker_animation_disabled";
constexpr const char* kPlayedReverseKey = "has_played_reverse_mechanic";

Platform::Preferences* Prefs() { return Platform::Services::Get().preferences; }

std::string DailyOpenedKey(int64_t level) { return "daily_opened_" + std::to_string(level); }

bool GetFlag(const char* key) {
  auto* p = Prefs();
  return p && p->GetInt(key, 0) != 0;
}

void SetFlag(const std::string& key, bool value) {
  if (auto* p = Prefs()) p->SetInt(key, value ? 1 : 0);
}

}  // namespace

std::string UserData::LevelInfoKey(const LevelMode& mode, int64_t level) {
  // Mode and level both go into the key, so the same level number in two modes has two saves: id
  // "a" and level 5 give "level_info_a_5".
  return "level_info_" + mode.id + "_" + std::to_string(level);
}

bool UserData::HasLevelInfo(const LevelMode& mode, int64_t level) {
  auto* p = Prefs();
  return p && p->HasKey(LevelInfoKey(mode, level));
}

std::optional<LevelInfo> UserData::GetLevelInfo(const LevelMode& mode, int64_t level) {
  auto* p = Prefs();
  std::string key = LevelInfoKey(mode, level);
  // A missing key is the normal case of a level not yet saved, so it returns without an error in
  // the log.
  if (!p || !p->HasKey(key)) return std::nullopt;
  std::string why;
  auto info = LevelInfo::FromJsonText(p->GetString(key, ""), &why);
  // Unreadable text is logged and left in the preferences, so HasLevelInfo still says true for a
  // level that yields nothing here.
  if (!info) Engine::Log::Error("Saved level " + key + " cannot be read: " + why);
  return info;
}

void UserData::SaveLevel(const LevelMode& mode, int64_t level, const LevelInfo& info) {
  if (auto* p = Prefs()) p->SetString(LevelInfoKey(mode, level), info.ToJsonText());
}

int UserData::GetStickerCount() {
  auto* p = Prefs();
  return p ? p->GetInt(kStickerCountKey, 0) : 0;
}

void UserData::AddStickerCount(int amount) {
  // Adds to the stored total without a lower limit: 10 saved and an amount of -3 leave 7.
  if (auto* p = Prefs()) p->SetInt(kStickerCountKey, p->GetInt(kStickerCountKey, 0) + amount);
}

bool UserData::IsStickerAnimationDisabled() { return GetFlag(kStickerAnimationDisabledKey); }

void UserData::SetStickerAnimationDisabled(bool disabled) { SetFlag(kStickerAnimationDisabledKey, disabled); }

bool UserData::HasPlayedReverseMechanic() { return GetFlag(kPlayedReverseKey); }

void UserData::SetHasPlayedReverseMechanic(bool played) { SetFlag(kPlayedReverseKey, played); }

bool UserData::HasOpenDailyChallenge(int64_t level) { return GetFlag(DailyOpenedKey(level).c_str()); }

void UserData::SetHasOpenDailyChallenge(int64_t level, bool opened) { SetFlag(DailyOpenedKey(level), opened); }

}  // namespace Sticker
