// The writer side of the kill test: the test binary started again with the writer variable
// set. It loads the store the way the game does and saves new generations back to back
// until it is killed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "crash_protocol.h"
#include "platform/file_preferences.h"
#include "platform/services.h"
#include "services/orvo_save.h"
#include "services/prefs/secure_prefs.h"

namespace {

using PrefsCrash::Note;
using Tamber::SecurePrefs;

void Send(Note::Kind kind, int32_t generation) {
  const Note note{kind, generation};
  if (::write(PrefsCrash::kNotesFd, &note, sizeof note) != static_cast<ssize_t>(sizeof note)) std::_Exit(2);
}

TEST(SaveWriter, KeepsSavingUntilKilled) {
  const char* folderText = std::getenv(PrefsCrash::kWriterFolderVariable);
  if (!folderText) GTEST_SKIP() << "runs only inside the kill test";
  const std::filesystem::path folder = folderText;

  Platform::FilePreferences prefs(folder);
  Platform::Services services;
  services.preferences = &prefs;
  services.dataFolder = folder;
  Platform::ServicesScope scope(services);

  Orvo::OrvoSave save(PrefsCrash::Settings());
  save.InitializeSecurePrefsInternal();
  int32_t generation = SecurePrefs::GetInt(PrefsCrash::kGenerationKey);
  Send(Note::Loaded, generation);
  // Bounded so a writer whose test has gone away still ends.
  for (int round = 0; round < 100000; ++round) {
    ++generation;
    SecurePrefs::SetInt(PrefsCrash::kGenerationKey, generation);
    for (int i = 0; i < PrefsCrash::kEntries; ++i)
      SecurePrefs::SetString(PrefsCrash::EntryKey(i), PrefsCrash::EntryValue(generation, i));
    Send(Note::SaveBegun, generation);
    if (!save.SaveProgress()) std::_Exit(3);
    Send(Note::SaveDone, generation);
  }
}

}  // namespace
