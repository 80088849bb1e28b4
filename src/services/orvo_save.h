#pragma once
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "platform/writer_thread.h"
#include "services/services_settings.h"

namespace Orvo {

// The store's life on disk: loading "save.dat" at start-up (falling back to "backup.dat")
// and SaveProgress, which lets everyone holding unsaved state store it and then writes the
// main file and its backup on the save thread, so the frame that asks never waits on the
// disk. Every write replaces its file atomically, so a kill at any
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
  // empty as on a first run, and the files are kept with kCorruptSuffix. Saves still being
  // written finish first.
  void InitializeSecurePrefsInternal();
  // Does nothing before the start-up load. Otherwise raises onBeforeSaveProgress and writes
  // the store to the main file, then the same bytes to the backup, the backup also when the
  // main file failed, and waits until both are on disk. True when the main file was written.
  // When neither could be written the player is told once per run (an alert naming the
  // folder); every save tries again.
  bool SaveProgress();
  // The same save without waiting: the store's bytes are taken now and written on the save
  // thread, a save still waiting there giving way to this newer one. Its failures are logged
  // and told by the next ReportFinishedSaves, WaitForSaves or SaveProgress. False when no
  // save was begun (before the load, read-only, no data folder).
  bool SaveProgressInBackground();
  // Waits until every save begun is on disk or has failed, and reports them. True when the
  // newest save wrote the main file.
  bool WaitForSaves();
  // Reports the saves that have finished, without waiting for the others.
  void ReportFinishedSaves();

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
  // What a save on the save thread achieved, for the main thread to log and tell.
  struct Outcome {
    std::filesystem::path folder;
    bool mainWritten = false;
    bool backupWritten = false;
    std::string mainWhy;
    std::string backupWhy;
  };
  // Runs on the save thread: both files and their records, in the order the records need.
  Outcome WriteSave(const std::filesystem::path& folder, const std::string& bytes);
  void Report(const Outcome& outcome);
  void ReportUnsaved(const std::filesystem::path& folder, std::string_view why);
  // Save and load failures are logged whatever verboseLog says.
  void LogError(std::string_view message) const;

  // What each file holds on disk; the save thread's once the load is done.
  std::string mainChecksum_;
  std::string backupChecksum_;
  bool toldUnsaved_ = false;
  bool newestMainWritten_ = false;
  std::mutex finishedMutex_;
  std::vector<Outcome> finished_;
  // Last, so that it is joined, its waiting save written, before the state it writes goes.
  Platform::WriterThread writer_;
};

}  // namespace Orvo
