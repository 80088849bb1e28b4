/*
 * Reads whole files, replaces them atomically, and cleans up temporary files that killed writers
 * left behind. The temporary name ties these together: TempPathFor puts the process id into it,
 * and TempWriterOf gets it back so that the sweep can ask whether that process still lives.
 * Changing the name's format means changing both.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/file_replacement.h"

namespace Platform {

namespace {

void SetError(std::string* error, const std::string& what, const std::filesystem::path& path, int err) {
  if (error) *error = what + " " + path.string() + ": " + std::strerror(err);
}

constexpr std::string_view kTempMark = ".tmp-";

}  // namespace

// Unique within the process (counter) and across live processes (pid), and hidden.
std::filesystem::path TempPathFor(const std::filesystem::path& target) {
  static std::atomic<unsigned> counter{0};
  std::string name = ".";
  name += target.filename().string();
  name += kTempMark;
  name += std::to_string(::getpid());
  name += '-';
  name += std::to_string(counter.fetch_add(1));
  return target.parent_path() / name;
}

void SyncFolder(const std::filesystem::path& folder) {
  // A bare file name has an empty parent path, which stands for the current folder.
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

bool WriteFileAtomic(const std::filesystem::path& target, std::string_view bytes, std::string* error) {
  const FileReplacement::Request request{target, bytes};
  std::vector<FileReplacement> staged = FileReplacement::Stage({&request, 1});
  FileReplacement& file = staged.front();
  // Commit also refuses a file that Stage could not prepare, so this one check covers errors from
  // creating, writing, flushing and renaming.
  if (!file.Commit()) {
    if (error) *error = file.Error();
    return false;
  }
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
  // Opening a folder read-only succeeds, so it is caught here and reported as EISDIR.
  if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(fd);
    SetError(error, "cannot read", path, EISDIR);
    return std::nullopt;
  }
  std::string bytes;
  // The size is only a hint for the allocation. The loop reads until the end, so a file that
  // grows, or reports size 0, is still read in full.
  if (info.st_size > 0) bytes.reserve(static_cast<size_t>(info.st_size));
  char buffer[65536];
  while (true) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      // Saved first, because close may change errno.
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

// Takes ".a.json.tmp-123-4" apart: the mark is at 7, the rest is "123-4", its dash is at 3, and
// the answer is 123. The last mark counts, since the target's own name may contain one.
std::optional<int> TempWriterOf(std::string_view name) {
  if (name.size() < 2 || name.front() != '.') return std::nullopt;
  const size_t mark = name.rfind(kTempMark);
  if (mark == std::string_view::npos || mark < 2) return std::nullopt;
  const std::string_view numbers = name.substr(mark + kTempMark.size());
  const size_t dash = numbers.find('-');
  if (dash == 0 || dash == std::string_view::npos || dash + 1 == numbers.size()) return std::nullopt;
  auto digits = [](std::string_view text) { return text.find_first_not_of("0123456789") == std::string_view::npos; };
  // At most nine digits, so the largest id is 999999999 and stoi can't overflow an int.
  if (!digits(numbers.substr(0, dash)) || !digits(numbers.substr(dash + 1)) || dash > 9) return std::nullopt;
  return std::stoi(std::string(numbers.substr(0, dash)));
}

int SweepStaleTempFiles(const std::filesystem::path& folder) {
  std::error_code ec;
  int removed = 0;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const auto writer = TempWriterOf(it->path().filename().string());
    if (!writer || !it->is_regular_file(ec)) continue;
    // A live writer may be about to rename its file. Ours is not in flight while we sweep, so
    // a file with our id was left by a killed process that had it before.
    const bool alive = *writer != ::getpid() && (::kill(*writer, 0) == 0 || errno == EPERM);
    // Signal 0 delivers nothing and only tests whether the process exists; EPERM means that it
    // does but belongs to another user.
    if (alive) continue;
    if (::unlink(it->path().c_str()) == 0) ++removed;
  }
  return removed;
}

bool IsWritableDirectory(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_directory(path, ec)) return false;
  // Named like any other temporary file, so a probe left by a killed process is recognised by the
  // sweep.
  const std::filesystem::path probe = TempPathFor(path / "probe");
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  ::close(fd);
  ::unlink(probe.c_str());
  return true;
}

}  // namespace Platform
