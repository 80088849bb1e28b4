/*
 * Writes files under one root, skipping those already holding the same bytes, and keeps a list of
 * them there. UpdateList belongs after the run's writes: it compares the new names with the old
 * list, then replaces the list through Write like any other file.
 */
#include "output_folder.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace Bookc {
namespace {

constexpr const char* kListName = ".bookc_files";

// The size is compared first, so a missing file or one of another length is settled without
// reading it.
bool SameBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::error_code ec;
  if (std::filesystem::file_size(path, ec) != bytes.size() || ec) return false;
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str() == bytes;
}

void WriteWhole(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::filesystem::path temporary = path;
  temporary += ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + temporary.string());
  }
  // The block above has closed the stream, so its buffered bytes are out before the rename puts
  // the file in place.
  std::filesystem::rename(temporary, path);
}

}  // namespace

void OutputFolder::Write(const std::string& relative, const std::string& bytes) const {
  const std::filesystem::path path = root_ / relative;
  if (!SameBytes(path, bytes)) WriteWhole(path, bytes);
}

// With no list yet, as on a first run, the set is empty.
std::set<std::string> OutputFolder::ListedFiles() const {
  std::set<std::string> files;
  std::ifstream in(root_ / kListName);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) files.insert(line);
  return files;
}

// If the old list held a and b and `files` is a and c, removing deletes b and lists a, c;
// otherwise b stays on disk and in the list, for a later run to remove.
void OutputFolder::UpdateList(const std::set<std::string>& files, bool removeOthers) const {
  std::set<std::string> listed = files;
  for (const std::string& old : ListedFiles()) {
    if (files.contains(old)) continue;
    // Only names bookc itself wrote are ever removed, and never outside the folder.
    if (removeOthers && old.find("..") == std::string::npos && old.front() != '/') {
      std::error_code ec;
      std::filesystem::remove(root_ / old, ec);
      // A book's picture folder goes with its last picture.
      for (auto dir = (root_ / old).parent_path(); dir != root_ && std::filesystem::is_empty(dir, ec);
           dir = dir.parent_path())
        std::filesystem::remove(dir, ec);
    } else {
      listed.insert(old);
    }
  }
  // The set is sorted, so the same names give the same text and the list file is left untouched.
  std::string text;
  for (const std::string& file : listed) text += file + "\n";
  Write(kListName, text);
}

}  // namespace Bookc
