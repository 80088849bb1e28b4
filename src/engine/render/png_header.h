#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>

namespace Engine {

// The image size a PNG file declares in its header, read without decoding any pixels.
struct PngHeader {
  uint32_t width = 0;
  uint32_t height = 0;

  // Nothing when the file cannot be read or does not start like a PNG.
  static std::optional<PngHeader> Read(const std::filesystem::path& path);
};

}  // namespace Engine
