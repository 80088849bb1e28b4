#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

namespace Engine {

// The image size a PNG file declares in its header, read without decoding any pixels.
struct PngHeader {
  uint32_t width = 0;
  uint32_t height = 0;

  // Nothing when the file cannot be read or does not start like a PNG.
  static std::optional<PngHeader> Read(const std::filesystem::path& path);
  // The same from the file's first bytes.
  static std::optional<PngHeader> Parse(std::span<const uint8_t> start);
};

}  // namespace Engine
