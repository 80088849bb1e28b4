// Feeds arbitrary text to the book compiler's sidecar reader (title, mode, level, prices,
// gifts, camera, nested books, reveals, sections, comic strips): a sidecar must be refused
// with a reason or read into values a book can be compiled with, never crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "book_error.h"
#include "book_source.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const Bookc::BookSource book = Bookc::BookSource::Read(text, "books/main/fuzz");
    if (book.title.empty() || book.level < 0 || book.keyPrice < 0) std::abort();
  } catch (const Bookc::BookError& e) {
    if (std::string_view(e.what()).empty()) std::abort();
  }
  return 0;
}
