#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "services/services_settings.h"

// What the kill test and the writer process it starts agree on: how the writer is chosen,
// the store it writes and the notes it sends back.
namespace PrefsCrash {

// Set (to the data folder) only in the writer process.
inline constexpr const char* kWriterFolderVariable = "STICKER_CRASH_WRITER_FOLDER";
inline constexpr const char* kWriterTestFilter = "--gtest_filter=SaveWriter.KeepsSavingUntilKilled";
// The writer's notes go to this descriptor (a pipe to the test).
inline constexpr int kNotesFd = 3;

inline constexpr const char* kGenerationKey = "generation";
// Enough entries that a save takes a moment, so kills land inside writes.
inline constexpr int kEntries = 400;

inline std::string EntryKey(int index) { return "entry_" + std::to_string(index); }

// Every entry names its generation, so a store mixing two saves shows at once.
inline std::string EntryValue(int32_t generation, int index) {
  std::string value = "generation " + std::to_string(generation) + " entry " + std::to_string(index) + " ";
  value.append(160, static_cast<char>('a' + (generation + index) % 26));
  return value;
}

inline Tamber::ServicesSettings Settings() {
  Tamber::ServicesSettings settings;
  settings.securePrefsKey = "crash-entry-key!";          // throwaway, 16 bytes
  settings.securePrefsSerializeKey = "crash-file-key16";  // throwaway, 16 bytes
  return settings;
}

// One note: fixed size and smaller than PIPE_BUF, so each write arrives whole.
struct Note {
  enum Kind : uint32_t { Loaded = 1, SaveBegun = 2, SaveDone = 3 };
  uint32_t kind;
  int32_t generation;
};

}  // namespace PrefsCrash
