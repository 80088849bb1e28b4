#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/json/json.h"
#include "platform/crypto/aes.h"
#include "platform/file_preferences.h"
#include "platform/files.h"
#include "platform/services.h"
#include "prefs_test_support.h"
#include "services/orvo_save.h"
#include "services/prefs/secure_prefs.h"

namespace {

namespace fs = std::filesystem;
using Orvo::OrvoSave;
using Tamber::SecurePrefs;

class OrvoSaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    prefs = std::make_unique<Platform::FilePreferences>(temp.path());
    Platform::Services services;
    services.preferences = prefs.get();
    services.dataFolder = temp.path();
    scope.emplace(services);
  }

  static Tamber::ServicesSettings Settings() {
    Tamber::ServicesSettings settings;
    settings.securePrefsKey = PrefsTest::kEntryKey;
    settings.securePrefsSerializeKey = PrefsTest::kFileKey;
    settings.verboseLog = true;
    return settings;
  }

  // One start of the app: a new controller loading the store from disk.
  static std::unique_ptr<OrvoSave> Launch(Tamber::ServicesSettings settings = Settings()) {
    auto save = std::make_unique<OrvoSave>(std::move(settings));
    save->InitializeSecurePrefsInternal();
    return save;
  }

  // File bytes holding exactly `entries`, made with the test keys.
  static std::string FileWith(const std::map<std::string, int>& entries) {
    PrefsTest::InitStore();
    for (const auto& [key, value] : entries) SecurePrefs::SetInt(key, value);
    return *SecurePrefs::Serialize();
  }

  fs::path MainFile() const { return temp.path() / "save.dat"; }
  fs::path BackupFile() const { return temp.path() / "backup.dat"; }
  static void Write(const fs::path& path, const std::string& bytes) { ASSERT_TRUE(Platform::WriteFileAtomic(path, bytes)); }
  static std::string Read(const fs::path& path) { return Platform::ReadFile(path).value_or("<missing>"); }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(temp.path())) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  PrefsTest::TempFolder temp;
  std::unique_ptr<Platform::FilePreferences> prefs;
  std::optional<Platform::ServicesScope> scope;
};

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
  SecurePrefs::SetLong("currency_key", 5000000000);
  SecurePrefs::SetBool("mute", true);
  ASSERT_TRUE(save->SaveProgress());
  const std::string bytes = Read(MainFile());
  EXPECT_EQ(bytes, *SecurePrefs::Serialize());
  EXPECT_EQ(Read(BackupFile()), bytes);
  // No temporary file is left behind.
  EXPECT_EQ(Names(), (std::vector<std::string>{"backup.dat", "prefs.json", "save.dat"}));

  SecurePrefs::Clear();
  auto next = Launch();
  EXPECT_EQ(SecurePrefs::GetLong("currency_key"), 5000000000);
  EXPECT_TRUE(SecurePrefs::GetBool("mute"));
}

TEST_F(OrvoSaveTest, ListenersStoreTheirStateBeforeTheFileIsWritten) {
  auto save = Launch();
  std::vector<std::string> order;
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
  Write(MainFile(), "this is not a save file at all..");
  Engine::Log::Capture log;
  auto save = Launch();
  EXPECT_EQ(SecurePrefs::GetInt("coins"), 9);
  EXPECT_TRUE(log.Contains("[ORVO] Error parsing save file: "));
  EXPECT_TRUE(log.Contains("[ORVO] Loading from previous backup..."));
  EXPECT_FALSE(log.Contains("Error parsing backup file"));
  // One file loaded, so nothing is set aside; the next save mends the main file.
  EXPECT_FALSE(fs::exists(temp.path() / "save.dat.corrupt"));
  ASSERT_TRUE(save->SaveProgress());
  SecurePrefs::Clear();
  Launch();
  EXPECT_EQ(SecurePrefs::GetInt("coins"), 9);
}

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

struct BrokenFiles {
  const char* name;
  std::optional<std::string> main;    // nothing: no such file
  std::optional<std::string> backup;
  std::vector<std::string> kept;
};

TEST_F(OrvoSaveTest, FilesThatDoNotLoadAreKeptBeforeTheFirstSave) {
  const std::string garbage(48, '\x5a');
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
    EXPECT_TRUE(log.Contains("[ORVO] Error parsing backup file: "));
    EXPECT_TRUE(log.Contains("[ORVO] Save Data has been loaded"));
    std::vector<std::string> kept;
    for (const auto& name : Names())
      if (name.ends_with(OrvoSave::kCorruptSuffix)) kept.push_back(name);
    EXPECT_EQ(kept, c.kept);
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

TEST_F(OrvoSaveTest, FailedMainWriteKeepsTheBackup) {
  auto save = Launch();
  SecurePrefs::SetInt("coins", 1);
  ASSERT_TRUE(save->SaveProgress());
  const std::string previous = Read(BackupFile());
  // A folder in the main file's place cannot be replaced by a file.
  fs::remove(MainFile());
  fs::create_directory(MainFile());
  Write(MainFile() / "inside", "x");
  SecurePrefs::SetInt("coins", 2);
  Engine::Log::Capture log;
  EXPECT_FALSE(save->SaveProgress());
  EXPECT_TRUE(log.Contains("[ORVO] Error while saving data: "));
  EXPECT_EQ(Read(BackupFile()), previous);
  EXPECT_EQ(SecurePrefs::GetInt("coins"), 2);  // memory is untouched and saved next time
}

TEST_F(OrvoSaveTest, FailedBackupCopyIsLoggedAndTheMainFileStands) {
  auto save = Launch();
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
  settings.securePrefsKey = "fifteen bytes!!";
  Engine::Log::Capture log;
  auto save = Launch(settings);
  EXPECT_FALSE(save->isSecurePrefsLoaded);
  EXPECT_TRUE(log.Contains("securePrefsKey"));
  EXPECT_TRUE(log.Contains("[ORVO] Save data cannot be used"));
  EXPECT_FALSE(save->SaveProgress());
  EXPECT_EQ(Read(MainFile()), before);
}

TEST_F(OrvoSaveTest, LogLinesNeedTheVerboseSwitch) {
  Write(MainFile(), "garbage garbage garbage garbage.");
  auto settings = Settings();
  settings.verboseLog = false;
  Engine::Log::Capture log;
  Launch(settings);
  EXPECT_EQ(log.Count("[ORVO]"), 0u);
}

// A data folder copied elsewhere still remembers the original; the copy in use must get the
// progress and be remembered instead.
TEST_F(OrvoSaveTest, TheFolderInUseWinsOverARememberedOne) {
  PrefsTest::TempFolder original;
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
  fs::create_directories(temp.path() / "inner");
  const fs::path relative = (temp.path() / "inner" / ".." / ".").lexically_relative(fs::current_path());
  ASSERT_TRUE(relative.is_relative());
  Platform::Services services;
  services.preferences = prefs.get();
  services.dataFolder = relative;
  Platform::ServicesScope relativeScope(services);
  auto save = Launch();
  EXPECT_EQ(save->PersistentDataPath(), fs::canonical(temp.path()));
  EXPECT_EQ(prefs->GetString(OrvoSave::kPersistentDataPathKey, ""), fs::canonical(temp.path()).string());
}

TEST_F(OrvoSaveTest, ReadOnlyRemembersNothing) {
  PrefsTest::TempFolder original;
  prefs->SetString(OrvoSave::kPersistentDataPathKey, original.path().string());
  OrvoSave save(Settings());
  save.readOnly = true;
  EXPECT_EQ(save.PersistentDataPath(), temp.path());
  EXPECT_EQ(prefs->GetString(OrvoSave::kPersistentDataPathKey, ""), original.path().string());
}

TEST_F(OrvoSaveTest, RememberedFolderThatNoLongerWorksIsReplaced) {
  Write(temp.path() / "a_file", "x");
  for (const fs::path& stale : {temp.path() / "gone", temp.path() / "a_file"}) {
    SCOPED_TRACE(stale.string());
    prefs->SetString(OrvoSave::kPersistentDataPathKey, stale.string());
    Engine::Log::Capture log;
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
  SecurePrefs::SetFloat(OrvoSave::kInterstitialStartTimerKey, 30.0f);
  ASSERT_TRUE(save->SaveProgress());
  EXPECT_EQ(SecurePrefs::GetFloat(OrvoSave::kInterstitialStartTimerKey), 12.5f);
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
  EXPECT_EQ(Names(), (std::vector<std::string>{"backup.dat", "save.dat"}));
  EXPECT_FALSE(save.SaveProgress());
  EXPECT_EQ(Names(), (std::vector<std::string>{"backup.dat", "save.dat"}));

  Write(BackupFile(), FileWith({{"coins", 6}}));
  OrvoSave reader(Settings());
  reader.readOnly = true;
  reader.InitializeSecurePrefsInternal();
  EXPECT_EQ(Engine::Json::Parse(SecurePrefs::DumpPlainJson()), Engine::Json::Object({{"coins", 6}}));
}

}  // namespace
