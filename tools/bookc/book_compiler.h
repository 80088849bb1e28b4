#pragma once
#include <map>
#include <string>
#include <vector>

#include "book_source.h"

namespace Bookc {

// Everything one book puts into the content folder, held in memory until the whole book
// has compiled so that a refused book writes nothing.
struct CompiledBook {
  std::map<std::string, std::string> files;  // path under the content folder ('/') → bytes
  std::vector<std::string> warnings;  // what the author should fix (refusals under --strict)
  std::vector<std::string> notes;     // how the drawings were read (their units)
};

// Reads the book's drawings, checks them against the sidecar, draws every look and builds
// the templates, the stage file and the level descriptor. Throws BookError.
CompiledBook CompileBook(const BookSource& source);

// Where a book's outputs go, for checks across books before any is compiled.
std::string DescriptorPath(const BookSource& source);
std::string StagePath(const BookSource& source);

}  // namespace Bookc
