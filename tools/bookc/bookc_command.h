#pragma once
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace Bookc {

struct BookcOptions {
  std::filesystem::path out;
  std::vector<std::filesystem::path> books;  // book folders named one by one
  std::vector<std::filesystem::path> roots;  // every folder below holding a book.json
  // Books below these folders have a page that does not fit a phone told as a note.
  std::vector<std::filesystem::path> fitNoteRoots;
  int jobs = 0;                              // 0: one per core
  bool prune = false;                        // remove outputs of books that are gone
  bool strict = false;                       // a book with a warning is refused
  bool replace = false;                      // a book may take a level another book holds in `out`
  std::filesystem::path cache;               // where unchanged books are remembered; empty: none

  // nullopt (and a message on `err`) on a bad command line.
  static std::optional<BookcOptions> Parse(const std::vector<std::string>& args, std::ostream& err);
};

// The whole command: 0 when every book compiled, 1 when any was refused (each refusal is
// one line on `err` naming the book), 2 on a bad command line.
int RunBookc(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace Bookc
