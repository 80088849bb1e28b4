/*
 * Writes the drawing and then its sidecar into the book's folder, stopping at the first problem
 * and handing it back as text.
 */
#include "bookgen/book_writer.h"

#include <fstream>
#include <system_error>

namespace BookGen {
namespace {

std::string WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return "cannot write " + path.string();
  out << text;
  // Closing before the check flushes the buffer, so a late error such as a full disk still shows
  // in the stream state.
  out.close();
  return out ? std::string() : "cannot write " + path.string();
}

}  // namespace

std::string BookWriter::Write(const GeneratedBook& book, const std::filesystem::path& root) {
  const std::filesystem::path folder = root / book.mode / book.slug;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return "cannot create " + folder.string() + ": " + error.message();
  std::string problem = WriteFile(folder / "book.svg", book.svg);
  if (problem.empty()) problem = WriteFile(folder / "book.json", book.sidecar);
  return problem;
}

}  // namespace BookGen
