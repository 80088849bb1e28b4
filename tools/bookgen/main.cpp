/*
 * Command-line entry point that generates and writes one book per level. Bad options exit with 2
 * and the usage text; a failed write exits with 1.
 */
#include <iostream>
#include <string>
#include <vector>

#include "bookgen/book_generator.h"
#include "bookgen/book_writer.h"
#include "bookgen/bookgen_options.h"

int main(int argc, char** argv) {
  std::string error;
  const auto options = BookGen::BookgenOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), &error);
  if (!options) {
    std::cerr << "bookgen: " << error << "\n" << BookGen::BookgenOptions::Usage() << "\n";
    return 2;
  }
  const BookGen::BookGenerator generator(options->seed, options->keyPrice);
  // Both ends are included. Books written before a failure stay on disk.
  for (int level = options->from; level <= options->to; ++level) {
    const BookGen::GeneratedBook book = generator.Generate(options->mode, level);
    const std::string problem = BookGen::BookWriter::Write(book, options->out);
    if (!problem.empty()) {
      std::cerr << "bookgen: " << problem << "\n";
      return 1;
    }
  }
  return 0;
}
