#pragma once
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// The new bytes of a file, written and flushed to a temporary file beside it, ready to take
// its place with one rename. Replacements made together (Stage) share their flushing: every
// file's writes are handed to the disk before the first flush waits, so the flushes after it
// find little left to do. Each file is still flushed on its own before it can be renamed.
// A temporary file that is never committed is removed with the object.
class FileReplacement {
 public:
  struct Request {
    std::filesystem::path target;
    std::string_view bytes;
  };

  // One replacement per request, in the same order; each says whether it is ready.
  static std::vector<FileReplacement> Stage(std::span<const Request> requests);

  FileReplacement(FileReplacement&& other) noexcept;
  FileReplacement& operator=(FileReplacement&& other) = delete;
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;
  ~FileReplacement();

  // The bytes are on disk under the temporary name.
  bool Ready() const { return ready_; }
  // Why the replacement failed, naming the target.
  const std::string& Error() const { return error_; }
  const std::filesystem::path& Target() const { return target_; }

  // Renames the temporary file over the target. The rename is not durable until the folder
  // is flushed (SyncFolder), and nothing written after it may rely on it before then. On
  // failure the target is untouched, the temporary file is gone and Error says why.
  bool Commit();

 private:
  explicit FileReplacement(std::filesystem::path target) : target_(std::move(target)) {}
  void Abandon(const char* what, int err);

  std::filesystem::path target_;
  std::filesystem::path temp_;
  int fd_ = -1;
  bool ready_ = false;
  std::string error_;
};

}  // namespace Platform
