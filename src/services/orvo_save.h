#pragma once
#include <filesystem>
#include <string_view>

#include "engine/core/event.h"
#include "services/services_settings.h"

namespace Orvo {

// The store's life on disk: loading "save.dat" at start-up (falling back to "backup.dat")
// and SaveProgress, which lets everyone holding unsaved state store it and then writes the
// main file and its backup. Every write replaces its file atomically, so a kill at any
// moment leaves each file whole, either the previous save or the new one. Nothing here
// ever stops the game: failures are logged and play goes on with what the store holds.
class OrvoSave {
 public:
  // Plain (unenciphered) preference remembering the save folder last used.
  static constexpr const char* kPersistentDataPathKey = "persistentDataPath";
  static constexpr const char* kLogPrefix = "[ORVO] ";
  // Files that could not be loaded are kept under this suffix before a save replaces them.
  static constexpr const char* kCorruptSuffix = ".corrupt";
  static constexpr const char* kInterstitialStartTimerKey = "interstitial_start_timer";

  explicit OrvoSave(Tamber::ServicesSettings settings);

  Tamber::ServicesSettings settings;
  // For looking at a save without touching it: nothing is moved aside, the folder is not
  // remembered and SaveProgress writes nothing.
  bool readOnly = false;
  // Set when the start-up load has run with usable keys; saves are allowed from then on.
  bool isSecurePrefsLoaded = false;
  // Set when the start-up load found a save file but neither it nor the backup could be
  // read, so the store started empty.
  bool loadFailed = false;
  // The interstitial start countdown, in seconds, stored with every save once its entry
  // exists.
  float interstitialStartTimerCounter = 0.0f;
  // Raised first in every save; listeners write their pending state into the store.
  Engine::Event<> onBeforeSaveProgress;

  // The folder of the save file and its backup: the data folder in use (--data or the
  // platform's), absolute and canonical. It is remembered in the plain preferences; a
  // remembered folder that differs is replaced, with a warning.
  std::filesystem::path PersistentDataPath();

  // Sets up the store with the configured keys and fills it from the main file or, when
  // that is missing or unreadable, from the backup. When neither loads, the files are kept
  // with kCorruptSuffix and the store starts empty, as on a first run.
  void InitializeSecurePrefsInternal();
  // Does nothing before the start-up load. Otherwise raises onBeforeSaveProgress and writes
  // the store to the main file, then the same bytes to the backup. True when the main file
  // was written; a failed main write leaves the backup as it was.
  bool SaveProgress();

  // Service log lines, "[ORVO] " first, written only when verboseLog is on.
  void VerboseLog(std::string_view message) const;
  void VerboseLogError(std::string_view message) const;

 private:
  void SetAside(const std::filesystem::path& file) const;
};

}  // namespace Orvo
