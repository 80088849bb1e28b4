/*
 * Runs the save controller against real files in a temporary folder and checks what ends up on
 * disk, in the store and in the log. A test prepares save.dat and backup.dat, launches a
 * controller to load them, changes entries through the static SecurePrefs store and saves again.
 * Controllers share that one store, so a test that wants proof that values came from disk clears
 * it before the second launch. A log capture has to be open before the launch or save whose
 * messages are checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/json/json.h"
#include "platform/crypto/aes.h"
#include "platform/dialogs.h"
#include "platform/file_preferences.h"
#include "platform/files.h"
#include "platform/services.h"
#include "prefs_test_support.h"
#include "services/orvo_save.h"
#include "services/prefs/secure_prefs.h"
#include "services/save_record.h"

namespace {

namespace fs = std::filesystem;
using Orvo::OrvoSave;
using Tamber::SecurePrefs;

// GoogleTest builds a new fixture object for each test, so folder and preferences start fresh. The
// static store is not reset here: entries of an earlier test stay in it until a launch or
// InitStore sets it up again.
class OrvoSaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The preferences keep their file in the same folder as the saves, which is why prefs.json
    // shows up in the directory listings below.
    prefs = std::make_unique<Platform::FilePreferences>(temp.path());
    Platform::Services services;
    services.preferences = prefs.get();
    services.dataFolder = temp.path();
    // Held in an optional because the scope can only be built once the services are filled in. It
    // stays in force until the fixture is destroyed.
    scope.emplace(services);
  }

  static Tamber::ServicesSettings Settings() {
    Tamber::ServicesSettings settings;
    // The same keys that FileWith uses, so a launched controller can read the files that helper
    // makes.
    settings.securePrefsKey = PrefsTest::kEntryKey;
    settings.securePrefsSerializeKey = PrefsTest::kFileKey;
    // On by default, since several tests look for info lines; tests of the quiet case switch it
    // off.
    settings.verboseLog = true;
    return settings;
  }

  // One start of the app: a new controller loading the store from disk.
  static std::unique_ptr<OrvoSave> Launch(Tamber::ServicesSettings settings = Settings()) {
    auto save = std::make_unique<OrvoSave>(std::move(settings));
    // The load runs inside this call, so the store already holds what was read when Launch
    // returns.
    save->InitializeSecurePrefsInternal();
    return save;
  }

  // File bytes holding exactly `entries`, made with the test keys.
  static std::string FileWith(const std::map<std::string, int>& entries) {
    // Empties the shared store first, so nothing but the given entries gets into the file. They
    // stay in the store afterwards, and a test relies on the next launch to start it afresh.
    PrefsTest::InitStore();
    for (const auto& [key, value] : entries) SecurePrefs::SetInt(key, value);
    // Serialize gives no value while the store has no keys; the InitStore call above is what makes
    // the dereference valid.
    return *SecurePrefs::Serialize();
  }

  fs::path MainFile() const { return temp.path() / "save.dat"; }
  fs::path BackupFile() const { return temp.path() / "backup.dat"; }
  // A fatal assertion leaves only the function it stands in. After a failed write the test counts
  // as failed, but its body runs on.
  static void Write(const fs::path& path, const std::string& bytes) { ASSERT_TRUE(Platform::WriteFileAtomic(path, bytes)); }
  // A missing file reads as a marker text, so a comparison with expected bytes fails with a
  // readable message instead of ending the test.
  static std::string Read(const fs::path& path) { return Platform::ReadFile(path).value_or("<missing>"); }

  // Directory iteration has no fixed order, so the names are sorted to compare with a written
  // list. Folders are listed too, but not what lies inside them.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(temp.path())) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  // Members are destroyed in reverse order: first the scope, then the preferences it points to,
  // and last the folder that holds their file. Keep this order when adding members.
  PrefsTest::TempFolder temp;
  std::unique_ptr<Platform::FilePreferences> prefs;
  std::optional<Platform::ServicesScope> scope;
};

// With no files in the folder the load still counts as done: the flag is true and the table is
// empty, so a first save is allowed.
TEST_F(OrvoSaveTest, FirstLaunchStartsEmptyAndRemembersTheFolder) {
  auto save = Launch();
  EXPECT_TRUE(save->isSecurePrefsLoaded);
  EXPECT_TRUE(SecurePrefs::IsInitialized());
  EXPECT_TRUE(SecurePrefs::Keys().empty());
  EXPECT_EQ(prefs->GetString(OrvoSave::kPersistentDataPathKey, ""), temp.path().string());
  // Flushed to storage, not only set in memory.
  Platform::FilePreferences reread(temp.path());
  EXPECT_EQ(reread.GetString(OrvoSave::kPersistentDataPathKey, ""), temp.path().string());
}

TEST_F(OrvoSaveTest, SaveWritesBothFilesAndTheNextLaunchReadsThem) {
  auto save = Launch();
  // Above 4294967295, the unsigned 32-bit limit, so a cut anywhere on the way to disk and back
  // would show.
  SecurePrefs::SetLong("currency_key", 5000000000);
  SecurePrefs::SetBool("mute", true);
  ASSERT_TRUE(save->SaveProgress());
  const std::string bytes = Read(MainFile());
  // The file is the serialized store byte for byte; integrity data sits in the separate .sum
  // files. The comparison also relies on Serialize giving the same bytes again for an unchanged
  // table.
  EXPECT_EQ(bytes, *SecurePrefs::Serialize());
  EXPECT_EQ(Read(BackupFile()), bytes);
  // No temporary file is left behind.
  EXPECT_EQ(Names(), (std::vector<std::string>{"backup.dat", "backup.dat.sum", "prefs.json", "save.dat", "save.dat.sum"}));

  SecurePrefs::Clear();
  auto next = Launch();
  EXPECT_EQ(SecurePrefs::GetLong("currency_key"), 5000000000);
  EXPECT_TRUE(SecurePrefs::GetBool("mute"));
}

TEST_F(OrvoSaveTest, ListenersStoreTheirStateBeforeTheFileIsWritten) {
  auto save = Launch();
  std::vector<std::string> order;
  // The listener changes the store from inside SaveProgress. Its entry can only be in the file if
  // the table is serialized after the listeners have run.
  auto subscription = save->onBeforeSaveProgress.Subscribe([&] {
    order.push_back("listener");
    SecurePrefs::SetString("level_main_info", "{\"placed\":[3,1]}");
  });
  ASSERT_TRUE(save->SaveProgress());
  EXPECT_EQ(order.size(), 1u);
  const auto plain = SecurePrefs::DeserializeToDictionary(Read(MainFile()));
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->at("level_main_info"), "{\"placed\":[3,1]}");
}

// The store does hold an entry, so an empty table is not what stops the save. A controller that
// has not loaded must refuse before it raises the event or touches a file; otherwise an early save
// could replace good files with a table that never came from them.
TEST_F(OrvoSaveTest, SaveBeforeTheLoadWritesNothing) {
  PrefsTest::InitStore();
  SecurePrefs::SetInt("a", 1);
  OrvoSave save(Settings());
  bool raised = false;
  auto subscription = save.onBeforeSaveProgress.Subscribe([&] { raised = true; });
  EXPECT_FALSE(save.SaveProgress());
  EXPECT_FALSE(raised);
  EXPECT_FALSE(fs::exists(MainFile()));
  EXPECT_FALSE(fs::exists(BackupFile()));
}

TEST_F(OrvoSaveTest, DamagedMainFallsBackToTheBackupAndSaysSo) {
  Write(BackupFile(), FileWith({{"coins", 9}}));
  // The text has 32 bytes, two whole AES blocks, so its length alone does not give the damage
  // away.
  Write(MainFile(), "this is not a save file at all..");
  Engine::Log::Capture log;
  auto save = Launch();
  EXPECT_EQ(SecurePrefs::GetInt("coins"), 9);
  EXPECT_TRUE(log.Contains("[ORVO] Error parsing save file: "));
  EXPECT_TRUE(log.Contains("[ORVO] Loading from previous backup..."));
  EXPECT_FALSE(log.Contains("Error parsing backup file"));
  // The damaged file is kept for a look; the next save mends the main file.
  EXPECT_EQ(Read(temp.path() / "save.dat.corrupt"), "this is not a save file at all..");
  EXPECT_TRUE(log.Contains("[ORVO] Kept the unreadable save.dat as save.dat.corrupt"));
  ASSERT_TRUE(save->SaveProgress());
  SecurePrefs::Clear();
  // The controller is dropped at once, but the loaded values remain, since they live in the static
  // store.
  Launch();
  EXPECT_EQ(SecurePrefs::GetInt("coins"), 9);
}

// If a missing main file meant an empty start, the first save would write that empty table over
// the only good copy. Instead coins 4 goes from the backup into the store and from there into both
// files.
TEST_F(OrvoSaveTest, MissingMainLoadsTheBackupSoTheNextSaveCannotLoseIt) {
  Write(BackupFile(), FileWith({{"coins", 4}}));
  Engine::Log::Capture log;
  auto save = Launch();
  EXPECT_EQ(SecurePrefs::GetInt("coins"), 4);
  EXPECT_TRUE(log.Contains("[ORVO] The save file is missing; loading from previous backup..."));
  ASSERT_TRUE(save->SaveProgress());
  EXPECT_EQ(SecurePrefs::DeserializeToDictionary(Read(MainFile()))->at("coins"), "4");
  EXPECT_EQ(SecurePrefs::DeserializeToDictionary(Read(BackupFile()))->at("coins"), "4");
}

// A main file holding a newer save beside a good backup, then damaged in a way the file's
// padding does not catch.
struct DamagedMain {
  const char* name;
  bool record;  // whether the save had written its integrity record
  // Receives the bytes of the newer main file and returns those to put in its place. Functions
  // that build a new file ignore the argument.
  std::string (*damage)(const std::string& bytes);
};

// The cipher handles each 16-byte block on its own, so one changed byte garbles its block and
// leaves the padding in the last one intact. Byte 40 lies in bytes 32 to 47. The input must be
// longer than 48 bytes; the callers store at least eight entries, which gives far more.
std::string FlipOneCipherBlock(const std::string& bytes) {
  std::string damaged = bytes;
  // XOR with a value other than zero changes the byte whatever it was before.
  damaged[40] = static_cast<char>(damaged[40] ^ 0x5a);  // inside the third block, away from the padding
  return damaged;
}

// The file key is the right one, so the file as a whole deciphers with good padding; only its
// entries cannot be read with the entry key from the settings. The static store is left with the
// other key until the next launch sets it up again.
std::string EncipherWithAnotherEntryKey(const std::string&) {
  std::string error;
  // GoogleTest's fatal assertions need a function that returns void, so a refused key is reported
  // by an exception here.
  if (!SecurePrefs::Init("another entry k.", PrefsTest::kFileKey, &error)) throw std::runtime_error(error);
  SecurePrefs::SetInt("coins", 12);
  SecurePrefs::SetInt("hints", 3);
  return *SecurePrefs::Serialize();
}

// A well-formed file made with the right keys, but with a coins value that was never saved. Its
// contents show nothing wrong, so only the record beside save.dat can tell, and its case keeps
// that record.
std::string WholeButNotWhatWasSaved(const std::string&) {
  PrefsTest::InitStore();
  SecurePrefs::SetInt("coins", 0);
  return *SecurePrefs::Serialize();
}

// Each case leaves coins 12 in the main file and coins 9 in the backup, then damages the main
// file. The launch has to resume the whole older table, not a newer one with holes.
TEST_F(OrvoSaveTest, DamagedMainBesideAWholeBackupResumesTheBackupAndKeepsItWhole) {
  const std::vector<DamagedMain> cases = {
      {"one flipped block, file from before records", false, FlipOneCipherBlock},
      {"one flipped block", true, FlipOneCipherBlock},
      {"entries of another entry key", false, EncipherWithAnotherEntryKey},
      {"whole file that is not the one saved", true, WholeButNotWhatWasSaved},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one folder, so everything from the case before goes, prefs.json included.
    // Names returns a finished list, so removing files does not disturb a running directory
    // iteration.
    for (const auto& name : Names()) fs::remove_all(temp.path() / name);
    {
      // The enclosing block ends this controller before the main file is damaged by hand.
      auto first = Launch();
      for (int i = 0; i < 8; ++i) SecurePrefs::SetInt("entry_" + std::to_string(i), i);
      SecurePrefs::SetInt("coins", 9);
      SecurePrefs::SetInt("hints", 3);
      ASSERT_TRUE(first->SaveProgress());
      // Taken between the two saves, so it holds coins 9; the second save replaces the backup with
      // coins 12.
      const std::string backup = Read(BackupFile());
      SecurePrefs::SetInt("coins", 12);
      ASSERT_TRUE(first->SaveProgress());
      Write(BackupFile(), backup);  // the backup of the save before, as after a kill between the two
      // The record on disk was written for the second save. Without one, the older backup has to
      // be accepted on its contents alone.
      fs::remove(temp.path() / "backup.dat.sum");
    }
    const std::string damaged = c.damage(Read(MainFile()));
    Write(MainFile(), damaged);
    // With the record gone, only the contents can reveal the damage; this is the situation of the
    // two cases marked false.
    if (!c.record) fs::remove(temp.path() / "save.dat.sum");

    Engine::Log::Capture log;
    auto settings = Settings();
    // Errors and the note about the kept file have to be logged even with info lines off; both are
    // checked below.
    settings.verboseLog = false;
    auto save = Launch(settings);
    EXPECT_EQ(SecurePrefs::GetInt("coins"), 9);
    EXPECT_EQ(SecurePrefs::GetInt("hints"), 3);
    EXPECT_EQ(SecurePrefs::GetInt("entry_7"), 7);
    // Entries taken over from the damaged file could be unreadable with this entry key; a count of
    // 0 rules that out.
    EXPECT_EQ(SecurePrefs::UndecipherableEntries(), 0u);
    EXPECT_TRUE(log.Contains("[ORVO] Error parsing save file: "));
    EXPECT_TRUE(log.Contains("[ORVO] Kept the unreadable save.dat as save.dat.corrupt"));
    EXPECT_EQ(Read(temp.path() / "save.dat.corrupt"), damaged);

    // The next save carries the whole table into both files.
    ASSERT_TRUE(save->SaveProgress());
    for (const fs::path& file : {MainFile(), BackupFile()}) {
      const auto plain = SecurePrefs::DeserializeToDictionary(Read(file));
      ASSERT_TRUE(plain);
      // Eight numbered entries plus coins and hints: 8 + 2 = 10.
      EXPECT_EQ(plain->size(), 10u) << file;
      EXPECT_EQ(plain->at("coins"), "9") << file;
    }
    // Checked again because a save must not replace the copy that was set aside.
    EXPECT_EQ(Read(temp.path() / "save.dat.corrupt"), damaged);
  }
}

// With no backup to turn to, the launch keeps the entries of save.dat that can still be read
// instead of starting empty. Eight entries make the file long enough that a garbled third block
// leaves the later lines alone.
TEST_F(OrvoSaveTest, DamagedMainWithoutABackupKeepsWhatStillReads) {
  {
    auto first = Launch();
    for (int i = 0; i < 8; ++i) SecurePrefs::SetInt("entry_" + std::to_string(i), i);
    ASSERT_TRUE(first->SaveProgress());
  }
  fs::remove(BackupFile());
  const std::string damaged = FlipOneCipherBlock(Read(MainFile()));
  Write(MainFile(), damaged);
  Engine::Log::Capture log;
  auto save = Launch();
  EXPECT_TRUE(log.Contains("[ORVO] Continuing with what save.dat still holds"));
  EXPECT_EQ(Read(temp.path() / "save.dat.corrupt"), damaged);
  // How many entries survive depends on where the garbled bytes fall among the lines, so the count
  // only has a lower bound.
  EXPECT_GT(SecurePrefs::Keys().size(), 0u);
  EXPECT_EQ(SecurePrefs::GetInt("entry_7"), 7);  // the last entries lie past the damage
  EXPECT_EQ(SecurePrefs::UndecipherableEntries(), 0u);

  // What was saved from there reads whole: nothing more is set aside.
  ASSERT_TRUE(save->SaveProgress());
  // Removed so that its return would show that the next launch had set a file aside again.
  fs::remove(temp.path() / "save.dat.corrupt");
  // A second capture, opened after the damaged launch, so that launch's errors cannot be found in
  // it.
  Engine::Log::Capture next;
  Launch();
  EXPECT_FALSE(next.Contains("Error parsing"));
  EXPECT_FALSE(fs::exists(temp.path() / "save.dat.corrupt"));
  EXPECT_EQ(SecurePrefs::GetInt("entry_7"), 7);
}

struct BrokenFiles {
  const char* name;
  std::optional<std::string> main;    // nothing: no such file
  std::optional<std::string> backup;
  // Names expected with the corrupt suffix after the launch, in sorted order to match what Names
  // returns.
  std::vector<std::string> kept;
};

// When neither file loads, the launch goes on with an empty table and the next save writes both
// files anew. Unreadable files must therefore be set aside during the load, or their bytes would
// be gone after that save.
TEST_F(OrvoSaveTest, FilesThatDoNotLoadAreKeptBeforeTheFirstSave) {
  // 48 bytes are three whole AES blocks, so the length is acceptable and the failure has to come
  // from deciphering.
  const std::string garbage(48, '\x5a');
  // A properly enciphered file, whole in itself, whose key is not the one in the settings. Its
  // plain text is one key line followed by one value line.
  const std::string otherKeys = *Platform::Aes::EncryptEcbPkcs7("another file key, 32 bytes long!", "x\ny\n");
  const std::vector<BrokenFiles> cases = {
      {"both damaged", garbage, otherKeys, {"backup.dat.corrupt", "save.dat.corrupt"}},
      {"main damaged, no backup", garbage, std::nullopt, {"save.dat.corrupt"}},
      {"no main, backup damaged", std::nullopt, otherKeys, {"backup.dat.corrupt"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& name : Names()) fs::remove_all(temp.path() / name);
    if (c.main) Write(MainFile(), *c.main);
    if (c.backup) Write(BackupFile(), *c.backup);
    Engine::Log::Capture log;
    auto save = Launch();
    EXPECT_TRUE(save->isSecurePrefsLoaded);
    EXPECT_TRUE(SecurePrefs::Keys().empty());
    // Expected in all three cases, so a backup that does not exist is also reported this way once
    // the main file has failed.
    EXPECT_TRUE(log.Contains("[ORVO] Error parsing backup file: "));
    EXPECT_TRUE(log.Contains("[ORVO] Save Data has been loaded"));
    std::vector<std::string> kept;
    // Names also lists prefs.json, so only names with the suffix are compared.
    for (const auto& name : Names())
      if (name.ends_with(OrvoSave::kCorruptSuffix)) kept.push_back(name);
    EXPECT_EQ(kept, c.kept);
    // Without a main file in the case there is no kept copy, and the optional has no value to
    // compare with.
    if (c.main) {
      EXPECT_EQ(Read(temp.path() / "save.dat.corrupt"), *c.main);
    }
    if (c.backup) {
      EXPECT_EQ(Read(temp.path() / "backup.dat.corrupt"), *c.backup);
    }

    // The first save writes fresh files and leaves the kept ones alone.
    SecurePrefs::SetInt("fresh", 1);
    ASSERT_TRUE(save->SaveProgress());
    EXPECT_EQ(SecurePrefs::DeserializeToDictionary(Read(MainFile()))->at("fresh"), "1");
    EXPECT_EQ(Read(BackupFile()), Read(MainFile()));
    if (c.main) {
      EXPECT_EQ(Read(temp.path() / "save.dat.corrupt"), *c.main);
    }
  }
}

TEST_F(OrvoSaveTest, FailedMainWriteStillSavesTheRunInTheBackup) {
  Platform::Dialogs dialogs;
  // Starts from the services the fixture set and adds only the dialogs, so preferences and folder
  // stay the same.
  Platform::Services services = Platform::Services::Get();
  services.dialogs = &dialogs;
  // Declared after the dialogs, so it ends before the object it points to.
  Platform::ServicesScope withDialogs(services);
  auto save = Launch();
  SecurePrefs::SetInt("coins", 1);
  ASSERT_TRUE(save->SaveProgress());
  // A folder in the main file's place cannot be replaced by a file.
  fs::remove(MainFile());
  fs::create_directory(MainFile());
  // Serves as a mark: finding it under save.dat.corrupt later shows that the folder was set aside
  // with its contents.
  Write(MainFile() / "inside", "x");
  SecurePrefs::SetInt("coins", 2);
  auto settings = Settings();
  settings.verboseLog = false;
  // Changed on the running controller, so the error below has to be logged with info lines off.
  save->settings = settings;
  Engine::Log::Capture log;
  // The result speaks for the main file: it is false although the backup takes coins 2. In the
  // opposite case, where only the backup copy fails, SaveProgress returns true.
  EXPECT_FALSE(save->SaveProgress());
  EXPECT_TRUE(log.Contains("[ORVO] Error while saving data: "));
  EXPECT_EQ(SecurePrefs::DeserializeToDictionary(Read(BackupFile()))->at("coins"), "2");
  EXPECT_FALSE(dialogs.IsOpen());  // the progress is on disk
  EXPECT_EQ(SecurePrefs::GetInt("coins"), 2);

  // The next start takes the backup, keeps the folder aside and saves to the main file again.
  SecurePrefs::Clear();
  auto next = Launch();
  EXPECT_EQ(SecurePrefs::GetInt("coins"), 2);
  EXPECT_TRUE(fs::exists(temp.path() / "save.dat.corrupt" / "inside"));
  SecurePrefs::SetInt("coins", 3);
  ASSERT_TRUE(next->SaveProgress());
  EXPECT_EQ(SecurePrefs::DeserializeToDictionary(Read(MainFile()))->at("coins"), "3");
}

TEST_F(OrvoSaveTest, FailedBackupCopyIsLoggedAndTheMainFileStands) {
  auto save = Launch();
  // Created after the launch, so it is the save and not the load that meets the folder.
  fs::create_directory(BackupFile());
  Write(BackupFile() / "inside", "x");
  SecurePrefs::SetInt("coins", 3);
  Engine::Log::Capture log;
  EXPECT_TRUE(save->SaveProgress());
  EXPECT_TRUE(log.Contains("[ORVO] Error while copying saving data: "));
  EXPECT_EQ(SecurePrefs::DeserializeToDictionary(Read(MainFile()))->at("coins"), "3");
}

TEST_F(OrvoSaveTest, BadKeySettingsLeaveTheFilesAloneAndTheGameGoesOn) {
  Write(MainFile(), FileWith({{"coins", 9}}));
  const std::string before = Read(MainFile());
  auto settings = Settings();
  // Fifteen bytes, one short of the smallest accepted key length of 16, so the store refuses it.
  settings.securePrefsKey = "fifteen bytes!!";
  Engine::Log::Capture log;
  auto save = Launch(settings);
  EXPECT_FALSE(save->isSecurePrefsLoaded);
  EXPECT_TRUE(log.Contains("securePrefsKey"));
  EXPECT_TRUE(log.Contains("[ORVO] Save data cannot be used"));
  // Nothing was loaded, so the save is refused, and the file, still readable with the right key,
  // keeps its bytes.
  EXPECT_FALSE(save->SaveProgress());
  EXPECT_EQ(Read(MainFile()), before);
}

TEST_F(OrvoSaveTest, InfoLinesNeedTheVerboseSwitchErrorsDoNot) {
  Write(MainFile(), "garbage garbage garbage garbage.");
  auto settings = Settings();
  settings.verboseLog = false;
  Engine::Log::Capture log;
  Launch(settings);
  // Exactly one line: the error is not repeated by later steps of the load.
  EXPECT_EQ(log.Count("[ORVO] Error parsing save file: "), 1u);
  EXPECT_FALSE(log.Contains("Loading from previous backup"));
  EXPECT_FALSE(log.Contains("Save Data has been loaded"));
}

// A data folder copied elsewhere still remembers the original; the copy in use must get the
// progress and be remembered instead.
TEST_F(OrvoSaveTest, TheFolderInUseWinsOverARememberedOne) {
  PrefsTest::TempFolder original;
  // Set before the launch, just as a copied prefs.json would have brought the old folder along.
  prefs->SetString(OrvoSave::kPersistentDataPathKey, original.path().string());
  Engine::Log::Capture log;
  auto save = Launch();
  EXPECT_EQ(save->PersistentDataPath(), temp.path());
  ASSERT_TRUE(save->SaveProgress());
  EXPECT_TRUE(fs::exists(MainFile()));
  EXPECT_FALSE(fs::exists(original.path() / "save.dat"));
  EXPECT_TRUE(log.Contains("[ORVO] The remembered data folder " + original.path().string() +
                           " is not the one in use; remembering " + temp.path().string()));
  EXPECT_EQ(Platform::FilePreferences(temp.path()).GetString(OrvoSave::kPersistentDataPathKey, ""),
            temp.path().string());
}

TEST_F(OrvoSaveTest, ARelativeFolderIsRememberedAbsoluteAndCanonical) {
  // Has to exist, because resolving inner/.. walks through that folder.
  fs::create_directories(temp.path() / "inner");
  // Names the temporary folder by a detour, and lexically_relative leaves the dots in. With /tmp/t
  // as the temporary folder and /tmp/w as the working one, the result is ../t/inner/../. and still
  // means /tmp/t.
  const fs::path relative = (temp.path() / "inner" / ".." / ".").lexically_relative(fs::current_path());
  ASSERT_TRUE(relative.is_relative());
  Platform::Services services;
  services.preferences = prefs.get();
  services.dataFolder = relative;
  Platform::ServicesScope relativeScope(services);
  auto save = Launch();
  // The expected side is made canonical too, since the temporary folder may itself be reached
  // through a symbolic link.
  EXPECT_EQ(save->PersistentDataPath(), fs::canonical(temp.path()));
  EXPECT_EQ(prefs->GetString(OrvoSave::kPersistentDataPathKey, ""), fs::canonical(temp.path()).string());
}

TEST_F(OrvoSaveTest, ReadOnlyRemembersNothing) {
  PrefsTest::TempFolder original;
  prefs->SetString(OrvoSave::kPersistentDataPathKey, original.path().string());
  OrvoSave save(Settings());
  save.readOnly = true;
  // Asking for the path is what replaces a remembered folder in normal use. In read-only mode the
  // answer is the same, but the stored entry has to stay.
  EXPECT_EQ(save.PersistentDataPath(), temp.path());
  EXPECT_EQ(prefs->GetString(OrvoSave::kPersistentDataPathKey, ""), original.path().string());
}

TEST_F(OrvoSaveTest, RememberedFolderThatNoLongerWorksIsReplaced) {
  Write(temp.path() / "a_file", "x");
  // Two ways for a remembered path to fail: one does not exist, the other exists but is no folder.
  for (const fs::path& stale : {temp.path() / "gone", temp.path() / "a_file"}) {
    SCOPED_TRACE(stale.string());
    prefs->SetString(OrvoSave::kPersistentDataPathKey, stale.string());
    Engine::Log::Capture log;
    // No load takes place here; asking for the path is enough to replace the entry.
    OrvoSave save(Settings());
    EXPECT_EQ(save.PersistentDataPath(), temp.path());
    EXPECT_TRUE(log.Contains("[ORVO] The remembered data folder " + stale.string()));
    EXPECT_EQ(Platform::FilePreferences(temp.path()).GetString(OrvoSave::kPersistentDataPathKey, ""),
              temp.path().string());
  }
}

TEST_F(OrvoSaveTest, InterstitialCountdownIsStoredOnlyOnceItsEntryExists) {
  auto save = Launch();
  save->interstitialStartTimerCounter = 12.5f;
  ASSERT_TRUE(save->SaveProgress());
  EXPECT_FALSE(SecurePrefs::HasKey(OrvoSave::kInterstitialStartTimerKey));
  // The 30 only makes the entry exist; the next save writes the counter's 12.5 over it. Binary
  // floats hold 12.5 exactly, so the comparison can be exact.
  SecurePrefs::SetFloat(OrvoSave::kInterstitialStartTimerKey, 30.0f);
  ASSERT_TRUE(save->SaveProgress());
  EXPECT_EQ(SecurePrefs::GetFloat(OrvoSave::kInterstitialStartTimerKey), 12.5f);
  // A countdown below zero is stored as zero: -3 becomes 0, with the file text "0".
  save->interstitialStartTimerCounter = -3.0f;
  ASSERT_TRUE(save->SaveProgress());
  EXPECT_EQ(SecurePrefs::GetFloat(OrvoSave::kInterstitialStartTimerKey), 0.0f);
  EXPECT_EQ(SecurePrefs::DeserializeToDictionary(Read(MainFile()))->at(OrvoSave::kInterstitialStartTimerKey), "0");
}

TEST_F(OrvoSaveTest, ReadOnlyLoadChangesNothingOnDisk) {
  Write(MainFile(), "garbage garbage garbage garbage.");
  Write(BackupFile(), "more garbage, also not a save...");
  OrvoSave save(Settings());
  save.readOnly = true;
  save.InitializeSecurePrefsInternal();
  // A normal launch would set both files aside and remember the folder in prefs.json. In read-only
  // mode the listing must still show just the two files.
  EXPECT_EQ(Names(), (std::vector<std::string>{"backup.dat", "save.dat"}));
  EXPECT_FALSE(save.SaveProgress());
  EXPECT_EQ(Names(), (std::vector<std::string>{"backup.dat", "save.dat"}));

  // The main file is still garbage, so the reader has to take coins 6 from the backup.
  Write(BackupFile(), FileWith({{"coins", 6}}));
  OrvoSave reader(Settings());
  reader.readOnly = true;
  reader.InitializeSecurePrefsInternal();
  // The store keeps values as text, yet the dump has to give 6 as a JSON number.
  EXPECT_EQ(Engine::Json::Parse(SecurePrefs::DumpPlainJson()), Engine::Json::Object({{"coins", 6}}));
}

TEST_F(OrvoSaveTest, BackgroundSaveWritesTheStoreAsItWasAtTheSavePoint) {
  auto save = Launch();
  for (int coins = 1; coins <= 5; ++coins) {
    SecurePrefs::SetInt("coins", coins);
    // True only means that the save was accepted. Whether it reached the disk is known from
    // WaitForSaves.
    ASSERT_TRUE(save->SaveProgressInBackground());
  }
  // Changed after the last save point: not part of any save.
  SecurePrefs::SetInt("coins", 99);
  // Must come before the files are read, since the save thread may be writing until it returns.
  EXPECT_TRUE(save->WaitForSaves());
  EXPECT_EQ(SecurePrefs::DeserializeToDictionary(Read(MainFile()))->at("coins"), "5");
  EXPECT_EQ(Read(BackupFile()), Read(MainFile()));
  EXPECT_EQ(Names(), (std::vector<std::string>{"backup.dat", "backup.dat.sum", "prefs.json", "save.dat", "save.dat.sum"}));

  // However the saves were merged, each file agrees with its record: the next start takes
  // the main file and sets nothing aside.
  SecurePrefs::Clear();
  Engine::Log::Capture log;
  auto next = Launch();
  EXPECT_EQ(SecurePrefs::GetInt("coins"), 5);
  EXPECT_FALSE(log.Contains("Error"));
  EXPECT_EQ(Names(), (std::vector<std::string>{"backup.dat", "backup.dat.sum", "prefs.json", "save.dat", "save.dat.sum"}));
}

TEST_F(OrvoSaveTest, ASaveStillBeingWrittenIsNotLost) {
  struct Case {
    const char* name;
    // Takes the pointer by reference so that a case can destroy the controller itself.
    void (*after)(std::unique_ptr<OrvoSave>&);
  };
  const Case cases[] = {
      // The game going away: the save thread finishes before the controller is gone.
      {"destroyed", [](std::unique_ptr<OrvoSave>& save) { save.reset(); }},
      // A reload (after an account deletion) reads the files the save is writing.
      {"reloaded", [](std::unique_ptr<OrvoSave>& save) { save->InitializeSecurePrefsInternal(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto save = Launch();
    SecurePrefs::SetInt("coins", 7);
    ASSERT_TRUE(save->SaveProgressInBackground());
    // Cleared while the save may still be running: the 7 has to come from what was taken at the
    // save point, not from the live table.
    SecurePrefs::Clear();
    c.after(save);
    // The reload puts 7 back into the store, so it is cleared again and the launch has to read the
    // files.
    SecurePrefs::Clear();
    auto next = Launch();
    EXPECT_EQ(SecurePrefs::GetInt("coins"), 7);
    // Files and records go, so the next case cannot pass on the 7 written by this one.
    fs::remove(MainFile());
    fs::remove(BackupFile());
    fs::remove(Orvo::SaveRecord::PathFor(MainFile()));
    fs::remove(Orvo::SaveRecord::PathFor(BackupFile()));
  }
}

TEST_F(OrvoSaveTest, FailedBackgroundSaveIsToldWhenReportedAndEverySaveTriesAgain) {
  Platform::Dialogs dialogs;
  Platform::Services services = Platform::Services::Get();
  services.dialogs = &dialogs;
  Platform::ServicesScope withDialogs(services);
  auto save = Launch();
  // Folders in both files' places: neither can be replaced.
  for (const fs::path& file : {MainFile(), BackupFile()}) {
    fs::create_directory(file);
    Write(file / "inside", "x");
  }
  Engine::Log::Capture log;
  SecurePrefs::SetInt("coins", 1);
  ASSERT_TRUE(save->SaveProgressInBackground());
  // Nothing is told from the save thread; the outcome waits for the main thread.
  EXPECT_FALSE(dialogs.IsOpen());
  // Waiting hands the outcome to the calling thread, and the dialog opens only then. It opens
  // because both files failed; when the backup takes the save, as in the test with the failed main
  // write, it stays closed.
  EXPECT_FALSE(save->WaitForSaves());
  EXPECT_EQ(log.Count("[ORVO] Error while saving data: "), 1u);
  EXPECT_EQ(log.Count("[ORVO] Error while copying saving data: "), 1u);
  ASSERT_NE(dialogs.Current(), nullptr);
  EXPECT_EQ(dialogs.Current()->title, OrvoSave::kUnsavedTitle);
  // Closes the dialog, so a second one after the next failure would be noticed.
  ASSERT_TRUE(dialogs.Press(0));

  // Once per run, yet every save point tries again and logs.
  ASSERT_TRUE(save->SaveProgressInBackground());
  save->WaitForSaves();
  EXPECT_EQ(log.Count("[ORVO] Error while saving data: "), 2u);
  EXPECT_FALSE(dialogs.IsOpen());

  // The folders are not empty, and fs::remove would refuse them, so remove_all is needed.
  fs::remove_all(MainFile());
  fs::remove_all(BackupFile());
  SecurePrefs::SetInt("coins", 2);
  ASSERT_TRUE(save->SaveProgressInBackground());
  EXPECT_TRUE(save->WaitForSaves());
  EXPECT_EQ(SecurePrefs::DeserializeToDictionary(Read(MainFile()))->at("coins"), "2");
  EXPECT_EQ(Read(BackupFile()), Read(MainFile()));
}

}  // namespace
