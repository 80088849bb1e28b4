#include "engine/render/png_header.h"

#include <array>
#include <cstring>
#include <fstream>

namespace Engine {

namespace {

uint32_t BigEndian(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 |
         static_cast<uint32_t>(p[3]);
}

}  // namespace

std::optional<PngHeader> PngHeader::Read(const std::filesystem::path& path) {
  // The signature, then the first chunk, which must be IHDR: length, type, width, height.
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::array<unsigned char, 24> head{};
  std::ifstream in(path, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
  if (std::memcmp(head.data(), kSignature, sizeof kSignature) != 0 || std::memcmp(head.data() + 12, "IHDR", 4) != 0)
    return std::nullopt;
  return PngHeader{BigEndian(head.data() + 16), BigEndian(head.data() + 20)};
}

}  // namespace Engine
