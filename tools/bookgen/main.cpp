/*
 * Parses the command line, loads the motif folder if one was named, then generates and writes one
 * book per level, stopping at the first failure. The exit status is 2 for unusable arguments, 1
 * for a failed load or write and 0 otherwise.
 */
#include <iostream>
#include <string>
#include <vector>

#include "bookgen/book_generator.h"
#include "bookgen/book_writer.h"
#include "bookgen/bookgen_options.h"
#include "bookgen/motif_library.h"

int main(int argc, char** argv) {
  std::string error;
  const auto options = BookGen::BookgenOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), &error);
  if (!options) {
    std::cerr << "bookgen: " << error << "\n" << BookGen::BookgenOptions::Usage() << "\n";
    return 2;
  }
  BookGen::MotifLibrary motifs;
  if (!options->motifs.empty()) {
    auto loaded = BookGen::MotifLibrary::Load(options->motifs, &error);
    if (!loaded) {
      std::cerr << "bookgen: " << error << "\n";
      return 1;
    }
    motifs = std::move(*loaded);
  }
  const BookGen::BookGenerator generator(options->seed, options->keyPrice, &motifs);
  // Both ends count: from 3 to 5 makes three books.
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
