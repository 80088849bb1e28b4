#include "services/orvo_save.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "platform/files.h"
#include "platform/preferences.h"
#include "platform/services.h"
#include "services/prefs/secure_prefs.h"

namespace Orvo {

using Tamber::SecurePrefs;

namespace {

bool Exists(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

// Absolute, with links and dot parts resolved, so the same folder is always written the same way.
std::filesystem::path CanonicalFolder(const std::filesystem::path& folder) {
  if (folder.empty()) return folder;
  std::error_code ec;
  std::filesystem::path canonical = std::filesystem::weakly_canonical(std::filesystem::absolute(folder, ec), ec);
  return ec ? folder : canonical;
}

}  // namespace

OrvoSave::OrvoSave(Tamber::ServicesSettings settings) : settings(std::move(settings)) {}

std::filesystem::path OrvoSave::PersistentDataPath() {
  const Platform::Services& services = Platform::Services::Get();
  const std::filesystem::path current = CanonicalFolder(services.dataFolder);
  Platform::Preferences* prefs = services.preferences;
  if (!prefs || current.empty()) return current;
  // The folder in use always wins: a remembered one that differs belongs to the folder this
  // one was copied from, or to a relative --data read from another working directory.
  const std::string cached = prefs->GetString(kPersistentDataPathKey, "");
  if (cached == current.string() || readOnly) return current;
  if (!cached.empty())
    Engine::Log::Warning(std::string(kLogPrefix) + "The remembered data folder " + cached +
                         " is not the one in use; remembering " + current.string());
  prefs->SetString(kPersistentDataPathKey, current.string());
  prefs->Save();
  return current;
}

void OrvoSave::InitializeSecurePrefsInternal() {
  std::string why;
  if (!SecurePrefs::Init(settings.securePrefsKey, settings.securePrefsSerializeKey, &why)) {
    VerboseLogError("Save data cannot be used, progress will not be saved: " + why);
    return;
  }
  const std::filesystem::path folder = PersistentDataPath();
  if (folder.empty()) {
    VerboseLogError("There is no data folder; starting with empty save data");
    isSecurePrefsLoaded = true;
    return;
  }
  const std::filesystem::path mainPath = folder / settings.securePrefsFilename;
  const std::filesystem::path backupPath = folder / settings.securePrefsBackupFilename;

  std::vector<std::filesystem::path> unreadable;
  auto load = [&](const std::filesystem::path& path, const char* errorLead) {
    std::string error;
    auto bytes = Platform::ReadFile(path, &error);
    if (bytes && SecurePrefs::Deserialize(*bytes, &error)) return true;
    VerboseLogError(errorLead + error);
    if (Exists(path)) unreadable.push_back(path);
    return false;
  };

  bool loaded = false;
  if (Exists(mainPath)) {
    loaded = load(mainPath, "Error parsing save file: ");
    if (!loaded) {
      VerboseLog("Loading from previous backup...");
      loaded = load(backupPath, "Error parsing backup file: ");
    }
  } else if (Exists(backupPath)) {
    // Starting empty here would let the next save replace the only copy left.
    VerboseLog("The save file is missing; loading from previous backup...");
    loaded = load(backupPath, "Error parsing backup file: ");
  }
  if (!loaded)
    for (const auto& path : unreadable) SetAside(path);
  loadFailed = !loaded && !unreadable.empty();

  isSecurePrefsLoaded = true;
  VerboseLog("Save Data has been loaded");
}

void OrvoSave::SetAside(const std::filesystem::path& file) const {
  if (readOnly) return;
  std::filesystem::path kept = file;
  kept += kCorruptSuffix;
  std::error_code ec;
  std::filesystem::rename(file, kept, ec);
  if (ec)
    VerboseLogError("Cannot keep the unreadable " + file.filename().string() + " as " + kept.filename().string() +
                    ": " + ec.message());
  else
    VerboseLog("Kept the unreadable " + file.filename().string() + " as " + kept.filename().string());
}

bool OrvoSave::SaveProgress() {
  if (!isSecurePrefsLoaded || readOnly) return false;
  onBeforeSaveProgress.Invoke();
  if (SecurePrefs::HasKey(kInterstitialStartTimerKey)) {
    interstitialStartTimerCounter = std::max(0.0f, interstitialStartTimerCounter);
    SecurePrefs::SetFloat(kInterstitialStartTimerKey, interstitialStartTimerCounter);
  }
  const auto bytes = SecurePrefs::Serialize();
  if (!bytes) return false;
  const std::filesystem::path folder = PersistentDataPath();
  if (folder.empty()) {
    VerboseLogError("Error while saving data: there is no data folder");
    return false;
  }
  std::string why;
  if (!Platform::WriteFileAtomic(folder / settings.securePrefsFilename, *bytes, &why)) {
    VerboseLogError("Error while saving data: " + why);
    return false;
  }
  // The backup gets the bytes just written rather than a copy read back: the same content,
  // and the same all-or-nothing replacement.
  if (!Platform::WriteFileAtomic(folder / settings.securePrefsBackupFilename, *bytes, &why))
    VerboseLogError("Error while copying saving data: " + why);
  return true;
}

void OrvoSave::VerboseLog(std::string_view message) const {
  if (settings.verboseLog) Engine::Log::Info(std::string(kLogPrefix).append(message));
}

void OrvoSave::VerboseLogError(std::string_view message) const {
  if (settings.verboseLog) Engine::Log::Error(std::string(kLogPrefix).append(message));
}

}  // namespace Orvo
