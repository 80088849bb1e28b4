/*
 * Reads a PNG's declared size without touching its image data. Read fetches only the fixed-length
 * start of the file and hands it to Parse, which also serves callers that already hold the bytes.
 */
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

// 8 signature bytes, 4 of chunk length, 4 of chunk type, then width at 16 and height at 20.
constexpr size_t kHeadBytes = 24;

}  // namespace

std::optional<PngHeader> PngHeader::Read(const std::filesystem::path& path) {
  std::array<unsigned char, kHeadBytes> head{};
  std::ifstream in(path, std::ios::binary);
  // A file shorter than 24 bytes fails here too.
  if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
  return Parse(head);
}

std::optional<PngHeader> PngHeader::Parse(std::span<const uint8_t> start) {
  // The signature, then the first chunk, which must be IHDR: length, type, width, height.
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (start.size() < kHeadBytes || std::memcmp(start.data(), kSignature, sizeof kSignature) != 0 ||
      std::memcmp(start.data() + 12, "IHDR", 4) != 0)
    return std::nullopt;
  return PngHeader{BigEndian(start.data() + 16), BigEndian(start.data() + 20)};
}

}  // namespace Engine
