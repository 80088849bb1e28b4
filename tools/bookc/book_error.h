#pragma once
#include <stdexcept>
#include <string>

namespace Bookc {

// Why a book is refused. The message names the sticker or the key at fault; the book's name
// is put in front by whoever reports it.
class BookError : public std::runtime_error {
 public:
  explicit BookError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Bookc
