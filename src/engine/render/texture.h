#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace Engine {

// An RGBA image (straight alpha, row-major, top row first) that any draw target can use.
// Backends keep their own GPU/SDL copy, keyed by this object and rebuilt when `version` changes.
class Texture {
 public:
  Texture(int width, int height, std::vector<uint32_t> rgba = {});
  static std::shared_ptr<Texture> LoadPNG(const std::filesystem::path& path, std::string* error);
  bool SavePNG(const std::filesystem::path& path, std::string* error) const;

  int width() const { return width_; }
  int height() const { return height_; }
  // Packed as 0xAABBGGRR (bytes R, G, B, A in memory order on little-endian machines).
  const std::vector<uint32_t>& pixels() const { return pixels_; }
  std::vector<uint32_t>& mutablePixels() { ++version_; return pixels_; }
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color c);
  uint64_t version() const { return version_; }
  uint64_t id() const { return id_; }
  // Smooth (bilinear) or point sampling for backends that support both.
  bool smooth = true;

 private:
  int width_;
  int height_;
  std::vector<uint32_t> pixels_;
  uint64_t version_ = 1;
  uint64_t id_;
};

}  // namespace Engine
