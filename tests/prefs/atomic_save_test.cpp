/*
 * Cuts a save short part-way through its writes and checks that the save file and its backup keep
 * the previous contents, that the player is told once, and that the next launch loads the old
 * data. A process-wide file size limit plays the part of the full disk. The steps build on each
 * other: one good save sets the baseline, a much larger table makes the next save fail, and two
 * further OrvoSave objects stand for later launches. All of them share the static SecurePrefs
 * table, so it is cleared before each launch to make sure the values come from disk.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "platform/dialogs.h"
#include "platform/file_preferences.h"
#include "platform/files.h"
#include "platform/services.h"
#include "prefs_test_support.h"
#include "services/orvo_save.h"
#include "services/prefs/secure_prefs.h"

namespace {

namespace fs = std::filesystem;
using Tamber::SecurePrefs;

// Makes every write past `bytes` of a file fail, as a full disk would, part-way through the
// save. Works for any user, unlike read-only folders, which do not stop root.
class FileSizeLimit {
 public:
  // By default SIGXFSZ ends the process, so it is ignored before the limit takes effect and the
  // oversized write returns an error instead. Only the soft limit is lowered, which lets the
  // destructor raise it again without special rights.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved_;
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
  }
  // Lifts the limit before restoring the signal handler, so the default handler is never back
  // while the limit still applies.
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*previous_)(int) = nullptr;
};

TEST(AtomicSaveTest, WriteCutShortLeavesBothFilesWithThePreviousSave) {
  PrefsTest::TempFolder temp;
  Platform::FilePreferences prefs(temp.path());
  Platform::Dialogs dialogs;
  Platform::Services services;
  services.preferences = &prefs;
  services.dialogs = &dialogs;
  services.dataFolder = temp.path();
  // Declared after the objects it points to, so it is destroyed before they are.
  Platform::ServicesScope scope(services);
  Tamber::ServicesSettings settings;
  settings.securePrefsKey = PrefsTest::kEntryKey;
  settings.securePrefsSerializeKey = PrefsTest::kFileKey;
  settings.verboseLog = true;

  Orvo::OrvoSave save(settings);
  save.InitializeSecurePrefsInternal();
  SecurePrefs::SetInt("coins", 1);
  ASSERT_TRUE(save.SaveProgress());
  const std::string previous = *Platform::ReadFile(temp.path() / "save.dat");

  // Each entry takes two base64 lines of 24 characters plus a line feed, 50 bytes, so 2000 entries
  // make about 100,000 bytes, far over the 4096 limit below.
  for (int i = 0; i < 2000; ++i) SecurePrefs::SetInt("entry_" + std::to_string(i), i);
  {
    Engine::Log::Capture log;
    FileSizeLimit limit(4096);
    EXPECT_FALSE(save.SaveProgress());
    EXPECT_TRUE(log.Contains("[ORVO] Error while saving data: "));
    EXPECT_TRUE(log.Contains("[ORVO] Error while copying saving data: "));
    // Neither file took the save: the player is told once, naming the folder.
    ASSERT_NE(dialogs.Current(), nullptr);
    EXPECT_EQ(dialogs.Current()->title, Orvo::OrvoSave::kUnsavedTitle);
    EXPECT_NE(dialogs.Current()->text.find(temp.path().string()), std::string::npos) << dialogs.Current()->text;
    EXPECT_FALSE(save.SaveProgress());
    // The second failure comes while the dialog is still open and must not queue another. The
    // third comes after it was dismissed and must not open a new one.
    EXPECT_EQ(dialogs.Waiting(), 0u);
    ASSERT_TRUE(dialogs.Press(0));
    EXPECT_FALSE(save.SaveProgress());
    EXPECT_FALSE(dialogs.IsOpen());
  }
  EXPECT_EQ(Platform::ReadFile(temp.path() / "save.dat"), previous);
  EXPECT_EQ(Platform::ReadFile(temp.path() / "backup.dat"), previous);
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(temp.path())) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  // The exact list also fails if a half-written temporary file is left in the folder.
  EXPECT_EQ(names, (std::vector<std::string>{"backup.dat", "backup.dat.sum", "prefs.json", "save.dat", "save.dat.sum"}));

  // The next launch finds the previous save whole.
  SecurePrefs::Clear();
  Orvo::OrvoSave relaunch(settings);
  relaunch.InitializeSecurePrefsInternal();
  EXPECT_EQ(SecurePrefs::GetInt("coins"), 1);
  EXPECT_FALSE(SecurePrefs::HasKey("entry_0"));

  // Saving is tried again at every save point and works once there is room.
  SecurePrefs::SetInt("coins", 2);
  EXPECT_TRUE(relaunch.SaveProgress());
  SecurePrefs::Clear();
  Orvo::OrvoSave third(settings);
  third.InitializeSecurePrefsInternal();
  EXPECT_EQ(SecurePrefs::GetInt("coins"), 2);
}

}  // namespace
