/*
 * Prepares new file contents under temporary names and swaps them in by rename. Stage creates and
 * writes the whole batch first, then flushes and closes each file in a second pass; only files
 * that get through both become ready for Commit. One file's failure is recorded in its own object
 * and doesn't stop the others.
 */
#include "platform/file_replacement.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/files.h"

namespace Platform {

namespace {

// Names already taken (left by killed writers that had our process id) are skipped; this
// many in a row means something else is wrong with the folder.
constexpr int kTempAttempts = 1000;

// A write may take only part of the bytes, so the view shrinks by what was accepted: 10 bytes with
// 4 taken leaves 6 for the next round. A signal's interruption is retried.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Hands the file's dirty pages to the disk without waiting, so that the flushes of files
// staged together overlap instead of queueing one behind the other.
void StartWriteback(int fd) {
#if defined(__linux__)
  ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#else
  (void)fd;
#endif
}

}  // namespace

FileReplacement::FileReplacement(FileReplacement&& other) noexcept
    : target_(std::move(other.target_)),
      temp_(std::move(other.temp_)),
      fd_(std::exchange(other.fd_, -1)),
      ready_(std::exchange(other.ready_, false)),
      error_(std::move(other.error_)) {
  // A moved-from path has no guaranteed value. Were it still set, the source's destructor would
  // unlink the file that now belongs to this object.
  other.temp_.clear();
}

FileReplacement::~FileReplacement() {
  if (fd_ >= 0) ::close(fd_);
  if (!temp_.empty()) ::unlink(temp_.c_str());
}

// The error number comes in as an argument because close and unlink below may overwrite errno.
void FileReplacement::Abandon(const char* what, int err) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
  ready_ = false;
  error_ = std::string(what) + " " + target_.string() + ": " + std::strerror(err);
}

std::vector<FileReplacement> FileReplacement::Stage(std::span<const Request> requests) {
  std::vector<FileReplacement> staged;
  staged.reserve(requests.size());
  for (const Request& request : requests) {
    FileReplacement& file = staged.emplace_back(FileReplacement(request.target));
    if (request.target.filename().empty()) {
      file.error_ = "no file name in " + request.target.string();
      continue;
    }
    for (int attempt = 0; attempt < kTempAttempts && file.fd_ < 0; ++attempt) {
      file.temp_ = TempPathFor(request.target);
      file.fd_ = ::open(file.temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
      if (file.fd_ < 0 && errno != EEXIST) break;
    }
    if (file.fd_ < 0) {
      const int err = errno;
      // No file was created by us, so the name is dropped first; otherwise Abandon would unlink a
      // file belonging to another writer.
      file.temp_.clear();
      file.Abandon("cannot create a file in the folder of", err);
      continue;
    }
    if (!WriteAll(file.fd_, request.bytes)) {
      file.Abandon("cannot write", errno);
      continue;
    }
    StartWriteback(file.fd_);
  }
  for (FileReplacement& file : staged) {
    if (file.fd_ < 0) continue;
    if (::fsync(file.fd_) != 0) {
      file.Abandon("cannot flush", errno);
      continue;
    }
    // The descriptor is given up before closing, so a failed close isn't followed by a second one
    // in Abandon, which could hit a reused number.
    const int fd = std::exchange(file.fd_, -1);
    if (::close(fd) != 0) {
      file.Abandon("cannot close", errno);
      continue;
    }
    file.ready_ = true;
  }
  return staged;
}

bool FileReplacement::Commit() {
  if (!ready_) return false;
  if (::rename(temp_.c_str(), target_.c_str()) != 0) {
    Abandon("cannot replace", errno);
    return false;
  }
  // The temporary name no longer exists after the rename; clearing it leaves the destructor
  // nothing to unlink.
  temp_.clear();
  ready_ = false;
  return true;
}

}  // namespace Platform
