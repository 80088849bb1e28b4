#include "services/orvo_save.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <utility>

#include "engine/core/log.h"
#include "platform/dialogs.h"
#include "platform/file_replacement.h"
#include "platform/files.h"
#include "platform/preferences.h"
#include "platform/services.h"
#include "services/prefs/secure_prefs.h"
#include "services/save_record.h"

namespace Orvo {

using Tamber::SecurePrefs;

namespace {

// The error_code overload does not throw on a file system error; such a path counts as absent.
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
  // A save in flight writes the old table and tracks what the files hold; it must be done
  // before the load decides both again.
  WaitForSaves();
  std::string why;
  if (!SecurePrefs::Init(settings.securePrefsKey, settings.securePrefsSerializeKey, &why)) {
    LogError("Save data cannot be used, progress will not be saved: " + why);
    return;
  }
  const std::filesystem::path folder = PersistentDataPath();
  if (folder.empty()) {
    LogError("There is no data folder; starting with empty save data");
    isSecurePrefsLoaded = true;
    return;
  }
  if (!readOnly) {
    const int swept = Platform::SweepStaleTempFiles(folder);
    if (swept > 0) VerboseLog("Removed " + std::to_string(swept) + " temporary files of an interrupted save");
  }
  const std::filesystem::path mainPath = folder / settings.securePrefsFilename;
  const std::filesystem::path backupPath = folder / settings.securePrefsBackupFilename;

  SaveFile main = Examine(mainPath);
  SaveFile backup;
  if (main.whole) {
    mainChecksum_ = main.checksum;
    // So that the backup's next record still accepts what it holds now.
    if (auto backupBytes = Platform::ReadFile(backupPath)) {
      const std::string checksum = SaveRecord::Checksum(*backupBytes);
      if (SaveRecord::Check(backupPath, checksum) != SaveRecord::Verdict::Mismatch) backupChecksum_ = checksum;
    }
  } else {
    if (main.exists) {
      LogError("Error parsing save file: " + main.error);
      VerboseLog("Loading from previous backup...");
    } else if (Exists(backupPath)) {
      // Starting empty here would let the next save replace the only copy left.
      VerboseLog("The save file is missing; loading from previous backup...");
    }
    if (main.exists || Exists(backupPath)) {
      backup = Examine(backupPath);
      if (!backup.whole) LogError("Error parsing backup file: " + backup.error);
    }
    if (backup.whole) {
      backupChecksum_ = backup.checksum;
    } else if (main.deserialized || backup.deserialized) {
      // Neither file is whole: what can still be read beats a first run.
      const SaveFile& best = main.deserialized ? main : backup;
      SecurePrefs::Deserialize(best.bytes);
      // The kept copy has them; carried on, they would make every later save look damaged.
      SecurePrefs::DropUndecipherableEntries();
      LogError("Continuing with what " + best.path.filename().string() + " still holds");
    }
    for (const SaveFile* file : {&main, &backup})
      if (file->exists && !file->whole) SetAside(file->path);
    // Save files are there and nothing in them could be read.
    loadFailed = (main.exists || backup.exists) && !backup.whole && !main.deserialized && !backup.deserialized;
  }

  isSecurePrefsLoaded = true;
  VerboseLog("Save Data has been loaded");
}

OrvoSave::SaveFile OrvoSave::Examine(const std::filesystem::path& path) const {
  SaveFile file;
  file.path = path;
  file.exists = Exists(path);
  auto bytes = Platform::ReadFile(path, &file.error);
  if (!bytes) return file;
  file.bytes = std::move(*bytes);
  file.checksum = SaveRecord::Checksum(file.bytes);
  if (!SecurePrefs::Deserialize(file.bytes, &file.error)) return file;
  file.deserialized = true;
  switch (SaveRecord::Check(path, file.checksum)) {
    case SaveRecord::Verdict::Mismatch:
      file.error = "the file does not match its integrity record " + SaveRecord::PathFor(path).filename().string();
      return file;
    case SaveRecord::Verdict::NoRecord:
      // Without a record, damage that the padding let through shows only in the entries.
      if (const size_t lost = SecurePrefs::UndecipherableEntries(); lost > 0) {
        file.error = std::to_string(lost) + " entries cannot be deciphered";
        return file;
      }
      break;
    case SaveRecord::Verdict::Matches:
      // The bytes this game wrote; entries it cannot read (after a change of securePrefsKey)
      // stay in the table as they always did, ready for the key that wrote them.
      break;
  }
  file.whole = true;
  return file;
}

void OrvoSave::SetAside(const std::filesystem::path& file) const {
  if (readOnly) return;
  std::filesystem::path kept = file;
  kept += kCorruptSuffix;
  std::error_code ec;
  std::filesystem::remove_all(kept, ec);
  std::filesystem::rename(file, kept, ec);
  if (ec) {
    LogError("Cannot keep the unreadable " + file.filename().string() + " as " + kept.filename().string() + ": " +
             ec.message());
    return;
  }
  SaveRecord::Remove(file);
  Engine::Log::Warning(std::string(kLogPrefix) + "Kept the unreadable " + file.filename().string() + " as " +
                       kept.filename().string());
}

OrvoSave::Outcome OrvoSave::WriteSave(const std::filesystem::path& folder, const std::string& bytes) {
  Outcome outcome;
  outcome.folder = folder;
  const std::filesystem::path mainPath = folder / settings.securePrefsFilename;
  const std::filesystem::path backupPath = folder / settings.securePrefsBackupFilename;
  const std::string checksum = SaveRecord::Checksum(bytes);
  const std::string mainRecord = SaveRecord::Text(checksum, mainChecksum_);
  const std::string backupRecord = SaveRecord::Text(checksum, backupChecksum_);
  // The backup gets the bytes of the main file rather than a copy read back: the same
  // content, and the same all-or-nothing replacement. It is written even when the main file
  // fails, so the run's progress still reaches the disk.
  const Platform::FileReplacement::Request requests[] = {
      {SaveRecord::PathFor(mainPath), mainRecord},
      {mainPath, bytes},
      {SaveRecord::PathFor(backupPath), backupRecord},
      {backupPath, bytes},
  };
  std::vector<Platform::FileReplacement> staged = Platform::FileReplacement::Stage(requests);

  // A record accepts both what its file holds and what it is about to hold, so it must be on
  // disk before its file is replaced: the folder is flushed between the records' renames
  // and the files'. The files need no flush between them: a power cut that keeps the new
  // backup but loses the new main file leaves each file beside a record that accepts it.
  auto placeRecord = [&staged](size_t at, const std::filesystem::path& file, std::string& why) {
    if (staged[at].Commit()) return true;
    why = staged[at].Error();
    // A stale record would make the new file look damaged; no record means "trust it".
    SaveRecord::Remove(file);
    return !Exists(SaveRecord::PathFor(file));
  };
  const bool mainMayGo = placeRecord(0, mainPath, outcome.mainWhy);
  const bool backupMayGo = placeRecord(2, backupPath, outcome.backupWhy);
  Platform::SyncFolder(folder);
  auto placeFile = [&staged](size_t at, bool mayGo, std::string& why) {
    if (!mayGo) return false;
    if (staged[at].Commit()) return true;
    why = staged[at].Error();
    return false;
  };
  outcome.mainWritten = placeFile(1, mainMayGo, outcome.mainWhy);
  outcome.backupWritten = placeFile(3, backupMayGo, outcome.backupWhy);
  // The save is on disk once the renames are.
  if (outcome.mainWritten || outcome.backupWritten) Platform::SyncFolder(folder);
  if (outcome.mainWritten) mainChecksum_ = checksum;
  if (outcome.backupWritten) backupChecksum_ = checksum;
  return outcome;
}

bool OrvoSave::SaveProgress() {
  if (!SaveProgressInBackground()) return false;
  return WaitForSaves();
}

bool OrvoSave::SaveProgressInBackground() {
  if (!isSecurePrefsLoaded || readOnly) return false;
  onBeforeSaveProgress.Invoke();
  if (SecurePrefs::HasKey(kInterstitialStartTimerKey)) {
    interstitialStartTimerCounter = std::max(0.0f, interstitialStartTimerCounter);
    SecurePrefs::SetFloat(kInterstitialStartTimerKey, interstitialStartTimerCounter);
  }
  auto bytes = SecurePrefs::Serialize();
  if (!bytes) return false;
  std::filesystem::path folder = PersistentDataPath();
  if (folder.empty()) {
    LogError("Error while saving data: there is no data folder");
    ReportUnsaved(folder, "there is no data folder");
    return false;
  }
  writer_.Submit([this, folder = std::move(folder), bytes = std::move(*bytes)] {
    Outcome outcome = WriteSave(folder, bytes);
    std::lock_guard lock(finishedMutex_);
    finished_.push_back(std::move(outcome));
  });
  return true;
}

bool OrvoSave::WaitForSaves() {
  writer_.Wait();
  ReportFinishedSaves();
  return newestMainWritten_;
}

void OrvoSave::ReportFinishedSaves() {
  std::vector<Outcome> finished;
  {
    std::lock_guard lock(finishedMutex_);
    finished.swap(finished_);
  }
  for (const Outcome& outcome : finished) Report(outcome);
}

void OrvoSave::Report(const Outcome& outcome) {
  if (!outcome.mainWritten) LogError("Error while saving data: " + outcome.mainWhy);
  if (!outcome.backupWritten) LogError("Error while copying saving data: " + outcome.backupWhy);
  if (!outcome.mainWritten && !outcome.backupWritten) ReportUnsaved(outcome.folder, outcome.mainWhy);
  newestMainWritten_ = outcome.mainWritten;
}

void OrvoSave::ReportUnsaved(const std::filesystem::path& folder, std::string_view why) {
  if (toldUnsaved_) return;
  auto* dialogs = Platform::Services::Get().dialogs;
  if (!dialogs) return;
  toldUnsaved_ = true;
  const std::string where = folder.empty() ? std::string("no data folder") : folder.string();
  dialogs->Show(kUnsavedTitle, "Your progress cannot be saved in " + where + " (" + std::string(why) +
                                   "). The game will keep trying.",
                {"OK"});
}

void OrvoSave::LogError(std::string_view message) const {
  Engine::Log::Error(std::string(kLogPrefix).append(message));
}

void OrvoSave::VerboseLog(std::string_view message) const {
  if (settings.verboseLog) Engine::Log::Info(std::string(kLogPrefix).append(message));
}

void OrvoSave::VerboseLogError(std::string_view message) const {
  if (settings.verboseLog) Engine::Log::Error(std::string(kLogPrefix).append(message));
}

}  // namespace Orvo
