#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Bookc {

// Compressed drawings (.svgz) are gzip streams.
class GzipText {
 public:
  // Whether the bytes start as a gzip stream does.
  static bool IsCompressed(std::string_view bytes);
  // The inflated bytes; nullopt when the stream is damaged or cut short.
  static std::optional<std::string> Inflate(std::string_view bytes);
};

}  // namespace Bookc
