#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "book_source.h"

namespace Bookc {

// What earlier runs compiled into one content folder, so that a book whose sources and
// compiler are unchanged, and whose files are still there as written, is not compiled again.
// Kept in a file of its own (bookc --cache), outside the content.
class BuildCache {
 public:
  struct Entry {
    std::string key;  // the sources and the compiler it was compiled from
    std::map<std::string, std::pair<size_t, std::string>> files;  // path → size and hash of the bytes
    std::vector<std::string> warnings, notes;
  };

  // Reads the cache `file` kept for the content folder `root`; a missing or damaged one, or
  // one kept for another folder, is an empty cache.
  BuildCache(std::filesystem::path root, std::filesystem::path file);

  // What defines the compiler's output apart from the sources: the program and the drawing
  // libraries it runs with.
  static std::string CompilerIdentity();
  // The key of a book: the compiler and the bytes of its sidecar and drawings.
  static std::string Key(const std::string& compiler, const BookSource& source);
  static std::string Hash(std::string_view bytes);

  // The book's entry when its key matches and every one of its files is on disk as written.
  const Entry* Fresh(const std::string& book, const std::string& key) const;
  void Store(const std::string& book, Entry entry) { entries_[book] = std::move(entry); }
  void Forget(const std::string& book) { entries_.erase(book); }
  // Forgets every book but these (after a run that pruned the books that are gone).
  void KeepOnly(const std::set<std::string>& books);
  // Writes the cache file whole. Throws std::runtime_error.
  void Save() const;

 private:
  // Names the content folder it was kept for.
  std::string Header() const;

  std::filesystem::path root_, file_;
  std::map<std::string, Entry> entries_;
};

}  // namespace Bookc
