#pragma once
#include <filesystem>

#include "engine/json/json.h"
#include "platform/preferences.h"

namespace Platform {

// Preferences kept as one JSON object in "prefs.json" inside the given folder. A damaged
// file is set aside as "prefs.json.corrupt" (so it can still be looked at) and the game
// starts with no preferences rather than failing.
class FilePreferences final : public Preferences {
 public:
  static constexpr const char* kFileName = "prefs.json";
  static constexpr const char* kCorruptFileName = "prefs.json.corrupt";

  explicit FilePreferences(std::filesystem::path folder);

  std::string GetString(std::string_view key, std::string_view fallback) const override;
  int GetInt(std::string_view key, int fallback) const override;
  float GetFloat(std::string_view key, float fallback) const override;
  void SetString(std::string_view key, std::string_view value) override;
  void SetInt(std::string_view key, int value) override;
  void SetFloat(std::string_view key, float value) override;
  bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  bool Save() override;

  const std::filesystem::path& FilePath() const { return file_; }

 private:
  void Load();

  std::filesystem::path folder_;
  std::filesystem::path file_;
  Engine::Json values_ = Engine::Json::Object();
};

}  // namespace Platform
