#pragma once
#include <filesystem>
#include <string>

#include "bookgen/generated_book.h"

namespace BookGen {

// Writes a book as a source folder: <root>/<mode>/<slug>/book.svg and book.json.
class BookWriter {
 public:
  // Returns an empty string on success, otherwise what went wrong.
  static std::string Write(const GeneratedBook& book, const std::filesystem::path& root);
};

}  // namespace BookGen
