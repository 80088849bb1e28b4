#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "image.h"

namespace Bookc {

// PNG bytes of an image. The same pixels always give the same bytes (no time stamps).
std::string EncodePng(const Image& image);
std::optional<Image> DecodePng(std::string_view bytes);

}  // namespace Bookc
