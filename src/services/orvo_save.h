#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "services/services_settings.h"

namespace Orvo {

// The store's life on disk: loading "save.dat" at start-up (falling back to "backup.dat")
// and SaveProgress, which lets everyone holding unsaved state store it and then writes the
// main file and its backup. Every write replaces its file atomically, so a kill at any
// moment leaves each file whole, either the previous save or the new one; each file has an
// integrity record beside it (SaveRecord) so damage is found even where the cipher's padding
// lets it through. Nothing here ever stops the game: failures are logged and play goes on
// with what the store holds.
class OrvoSave {
 public:
  // Plain (unenciphered) preference remembering the save folder last used.
  static constexpr const char* kPersistentDataPathKey = "persistentDataPath";
  static constexpr const char* kLogPrefix = "[ORVO] ";
  // Files that could not be loaded are kept under this suffix before a save replaces them.
  static constexpr const char* kCorruptSuffix = ".corrupt";
  static constexpr const char* kInterstitialStartTimerKey = "interstitial_start_timer";
  static constexpr const char* kUnsavedTitle = "Progress not saved";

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

  // Sets up the store with the configured keys, removes temporary files of interrupted
  // saves and fills the store from the main file when it reads whole: it deciphers and
  // agrees with its integrity record, or, written before records, every entry deciphers. Otherwise the backup is used
  // when it reads whole, and the main file is kept with kCorruptSuffix. When neither is
  // whole, the store takes what the main file (else the backup) still holds, or starts
  // empty as on a first run, and the files are kept with kCorruptSuffix.
  void InitializeSecurePrefsInternal();
  // Does nothing before the start-up load. Otherwise raises onBeforeSaveProgress and writes
  // the store to the main file, then the same bytes to the backup, the backup also when the
  // main file failed. True when the main file was written. When neither could be written
  // the player is told once per run (an alert naming the folder); every save tries again.
  bool SaveProgress();

  // Service log lines, "[ORVO] " first, written only when verboseLog is on.
  void VerboseLog(std::string_view message) const;
  void VerboseLogError(std::string_view message) const;

 private:
  struct SaveFile {
    std::filesystem::path path;
    bool exists = false;
    bool deserialized = false;  // the file deciphers as a whole
    bool whole = false;         // and so does every entry, and it agrees with its record
    std::string bytes;
    std::string checksum;
    std::string error;
  };
  // Reads a save file into the store and says how whole it is.
  SaveFile Examine(const std::filesystem::path& path) const;
  void SetAside(const std::filesystem::path& file) const;
  // The record, then the file; `onDisk` is the checksum of what the file holds.
  bool WriteSaveFile(const std::filesystem::path& path, const std::string& bytes, std::string& onDisk,
                     std::string* why);
  void ReportUnsaved(const std::filesystem::path& folder, std::string_view why);
  // Save and load failures are logged whatever verboseLog says.
  void LogError(std::string_view message) const;

  std::string mainChecksum_;
  std::string backupChecksum_;
  bool toldUnsaved_ = false;
};

}  // namespace Orvo
