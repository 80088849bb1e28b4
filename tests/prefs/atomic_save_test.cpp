/*
 * Checks that a save which fails part-way leaves the earlier save readable. One good save is made,
 * then a much larger one is attempted under a file size limit and must report failure. The files
 * on disk are compared with the first save, and a second save object then loads from the same
 * folder as a new launch would.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/log.h"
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
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    // Going over the limit raises SIGXFSZ, which ends the process by default. Ignoring it first
    // turns the event into an ordinary write error that the save code can report.
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved_;
    // Only the soft limit is lowered; the hard limit stays, so the destructor may raise it again
    // without special rights.
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() {
    // The limit is lifted before the signal handler returns, so the signal stays ignored for as
    // long as the limit holds.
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
  Platform::Services services;
  services.preferences = &prefs;
  services.dataFolder = temp.path();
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

  // The keys alone come to over 14000 characters, well past the 4096 bytes allowed below.
  for (int i = 0; i < 2000; ++i) SecurePrefs::SetInt("entry_" + std::to_string(i), i);
  {
    Engine::Log::Capture log;
    FileSizeLimit limit(4096);
    EXPECT_FALSE(save.SaveProgress());
    EXPECT_TRUE(log.Contains("[ORVO] Error while saving data: "));
  }
  EXPECT_EQ(Platform::ReadFile(temp.path() / "save.dat"), previous);
  EXPECT_EQ(Platform::ReadFile(temp.path() / "backup.dat"), previous);
  size_t files = 0;
  for (const auto& entry : fs::directory_iterator(temp.path())) {
    ++files;
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
  }
  EXPECT_EQ(files, 3u);  // save.dat, backup.dat, prefs.json

  // The next launch finds the previous save whole.
  SecurePrefs::Clear();
  Orvo::OrvoSave relaunch(settings);
  relaunch.InitializeSecurePrefsInternal();
  EXPECT_EQ(SecurePrefs::GetInt("coins"), 1);
  // The entries were set only in memory before the failed save, so none may come back from disk.
  EXPECT_FALSE(SecurePrefs::HasKey("entry_0"));
}

}  // namespace
