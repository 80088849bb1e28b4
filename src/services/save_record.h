#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace Orvo {

// The integrity record beside a save file ("save.dat.sum" for "save.dat"): the checksums of
// the file's accepted contents, one line each, newest first. The save file's own format has
// no checksum, and AES-ECB with valid padding reads a damaged block as good text, so the
// record is what tells a whole file from a damaged one. It is written before its file and
// also names the contents it replaces, so a kill between the two writes leaves a pair that
// still agrees. Files saved before records existed have none and are trusted as they read.
class SaveRecord {
 public:
  static constexpr const char* kSuffix = ".sum";

  enum class Verdict { NoRecord, Matches, Mismatch };

  static std::filesystem::path PathFor(const std::filesystem::path& file);
  // "fnv1a64w-<16 hex digits>-<byte count>".
  static std::string Checksum(std::string_view bytes);
  // Whether the record of `file` accepts contents with this checksum.
  static Verdict Check(const std::filesystem::path& file, std::string_view checksum);
  // The record's bytes accepting `checksum` and still `previous` (the checksum of what the
  // file holds now; empty when unknown).
  static std::string Text(std::string_view checksum, std::string_view previous);
  // Records them for `file`. Atomic, like every save write.
  static bool Write(const std::filesystem::path& file, std::string_view checksum, std::string_view previous,
                    std::string* error = nullptr);
  // The record of a file that is being removed or moved aside.
  static void Remove(const std::filesystem::path& file);
};

}  // namespace Orvo
