/*
 * Reads whole files into memory and replaces them through a temporary sibling, calling POSIX
 * directly so that flushing and errno stay under its control. A write creates the temporary file,
 * fills it, flushes it, closes it and renames it over the target, in that order. A failure after
 * creation and up to the rename removes the temporary file. The writability check borrows the same
 * temporary naming.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace Platform {

namespace {

// Takes the error number as a value because later calls may overwrite errno; a null `error` means
// the caller wants no message.
void SetError(std::string* error, const std::string& what, const std::filesystem::path& path, int err) {
  if (error) *error = what + " " + path.string() + ": " + std::strerror(err);
}

// Unique within the process (counter) and across processes (pid), hidden, and next to the
// target so the rename never crosses file systems.
std::filesystem::path TempPathFor(const std::filesystem::path& target) {
  // Atomic, so two threads writing the same target get different names: in process 812 the first
  // call for "prefs.json" gives ".prefs.json.tmp-812-0".
  static std::atomic<unsigned> counter{0};
  std::string name = ".";
  name += target.filename().string();
  name += ".tmp-";
  name += std::to_string(::getpid());
  name += '-';
  name += std::to_string(counter.fetch_add(1));
  return target.parent_path() / name;
}

bool WriteAll(int fd, std::string_view bytes) {
  // write may accept fewer bytes than offered, so the part taken is cut off the front and the rest
  // is offered again.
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

void SyncFolder(const std::filesystem::path& folder) {
  // Some file systems cannot flush a folder; the rename has happened either way.
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool WriteFileAtomic(const std::filesystem::path& target, std::string_view bytes, std::string* error) {
  if (target.filename().empty()) {
    if (error) *error = "no file name in " + target.string();
    return false;
  }
  const std::filesystem::path temp = TempPathFor(target);
  // O_EXCL refuses a name that already exists, so a leftover file is not overwritten.
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    SetError(error, "cannot create a file in the folder of", target, errno);
    return false;
  }
  auto abandon = [&](const char* what) {
    // Saved first, since unlink can change errno.
    const int err = errno;
    ::unlink(temp.c_str());
    SetError(error, what, target, err);
    return false;
  };
  if (!WriteAll(fd, bytes)) {
    ::close(fd);
    return abandon("cannot write");
  }
  // Flushed before the rename; otherwise a crash could leave the new name pointing at data that
  // never reached the disk.
  if (::fsync(fd) != 0) {
    ::close(fd);
    return abandon("cannot flush");
  }
  if (::close(fd) != 0) return abandon("cannot close");
  if (::rename(temp.c_str(), target.c_str()) != 0) return abandon("cannot replace");
  SyncFolder(target.parent_path());
  return true;
}

std::optional<std::string> ReadFile(const std::filesystem::path& path, std::string* error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    SetError(error, "cannot open", path, errno);
    return std::nullopt;
  }
  struct stat info {};
  // Opening a folder read-only succeeds, so it is turned away here. If fstat fails, the zeroed
  // size merely skips the reservation below.
  if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(fd);
    SetError(error, "cannot read", path, EISDIR);
    return std::nullopt;
  }
  std::string bytes;
  if (info.st_size > 0) bytes.reserve(static_cast<size_t>(info.st_size));
  char buffer[65536];
  while (true) {
    // The size above is only a hint: reading goes on until read returns 0, so a file that grew is
    // still read to its end.
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      SetError(error, "cannot read", path, err);
      return std::nullopt;
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return bytes;
}

bool IsWritableDirectory(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_directory(path, ec)) return false;
  // The made-up "probe" name makes `path` itself the parent, so the test file lands inside the
  // folder and not beside it.
  const std::filesystem::path probe = TempPathFor(path / "probe");
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  ::close(fd);
  ::unlink(probe.c_str());
  return true;
}

}  // namespace Platform
