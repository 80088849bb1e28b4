#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// Replaces `target` so that after a crash or power loss it holds either the old bytes or the
// new ones, never a torn mix: the bytes go to a temporary file beside it, which is flushed to
// disk, renamed over the target, and then the folder itself is flushed. On failure the target
// is untouched, no temporary file is left and `error` (when given) says why.
bool WriteFileAtomic(const std::filesystem::path& target, std::string_view bytes, std::string* error = nullptr);

// Flushes a folder's entries (renames, new and removed files) to disk. Some file systems
// cannot flush a folder; that is not an error.
void SyncFolder(const std::filesystem::path& folder);

// A fresh temporary name beside `target` (".<file>.tmp-<pid>-<counter>"), so a rename onto
// the target never crosses file systems.
std::filesystem::path TempPathFor(const std::filesystem::path& target);

std::optional<std::string> ReadFile(const std::filesystem::path& path, std::string* error = nullptr);

// The process id in a temporary file name that WriteFileAtomic makes
// (".<file>.tmp-<pid>-<counter>"); nothing for any other name.
std::optional<int> TempWriterOf(std::string_view name);

// Removes the temporary files of WriteFileAtomic in `folder` left by writers that were killed
// (their process is gone, or its id is now ours) and returns how many. Temporary files of
// other live processes stay. Call it before this process writes in the folder.
int SweepStaleTempFiles(const std::filesystem::path& folder);

// True when `path` is a folder we can actually create files in (checked by making one).
bool IsWritableDirectory(const std::filesystem::path& path);

}  // namespace Platform
