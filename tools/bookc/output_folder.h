#pragma once
#include <filesystem>
#include <set>
#include <string>

namespace Bookc {

// The content folder being written. Files whose bytes are unchanged are left alone, so
// their times stay put and nothing downstream rebuilds; changed files appear whole (written
// beside and renamed over). A list of every file bookc wrote is kept in the folder so files
// of books that are gone can be removed.
class OutputFolder {
 public:
  explicit OutputFolder(std::filesystem::path root) : root_(std::move(root)) {}

  // Safe to call from several threads for different paths. Throws std::runtime_error.
  void Write(const std::string& relative, const std::string& bytes) const;

  // The files the previous run listed.
  std::set<std::string> ListedFiles() const;
  // Lists `files` for the next run and, when `removeOthers`, deletes the files listed
  // before that are no longer among them.
  void UpdateList(const std::set<std::string>& files, bool removeOthers) const;

 private:
  std::filesystem::path root_;
};

}  // namespace Bookc
