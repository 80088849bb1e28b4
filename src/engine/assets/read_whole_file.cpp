/*
 * Reads a file into a string in binary mode, so line endings and zero bytes come through
 * unchanged.
 */
#include "engine/assets/read_whole_file.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace Engine {

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
  std::error_code ec;
  // Tested first because some platforms let a stream open a folder.
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return std::nullopt;
  return text;
}

}  // namespace Engine
