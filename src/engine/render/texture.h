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
  // A copy is a new image with its own id, so backend caches never confuse the two.
  Texture(const Texture& other);
  Texture& operator=(const Texture& other);
  virtual ~Texture() = default;

  // The longest side a texture may have; a larger image would take seconds and gigabytes to
  // decode, so it is refused from its header.
  static constexpr uint32_t kMaxSide = 4096;
  // Why the PNG at `path` is too large to load (its size against the limit), from its header alone; empty when it is not
  // (or has no PNG header to tell, which decoding then reports).
  static std::string SizeRefusal(const std::filesystem::path& path);
  // Null, with the reason, when the file cannot be decoded or is larger than kMaxSide.
  static std::shared_ptr<Texture> LoadPNG(const std::filesystem::path& path, std::string* error);
  bool SavePNG(const std::filesystem::path& path, std::string* error) const;
  // The image as PNG file bytes, 24-bit RGB (alpha dropped); empty, with the reason, when
  // the image is empty or cannot be encoded.
  std::vector<uint8_t> EncodeRgbPNG(std::string* error) const;

  int width() const { return width_; }
  int height() const { return height_; }
  // Packed as 0xAABBGGRR (bytes R, G, B, A in memory order on little-endian machines).
  const std::vector<uint32_t>& pixels() const { return pixels_; }
  std::vector<uint32_t>& mutablePixels() { ++version_; return pixels_; }
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color c);
  void Fill(Color c);
  // Every pixel's alpha to full: a picture of the screen, which shows no transparency even
  // where blending left the frame's alpha below full.
  void MakeOpaque();
  uint64_t version() const { return version_; }
  uint64_t id() const { return id_; }
  // Expires when the texture is destroyed, so caches keyed by id can drop their copies.
  std::weak_ptr<const void> LifeToken() const { return life_; }
  // Smooth (bilinear) or point sampling for backends that support both.
  bool smooth = true;

  static uint32_t Pack(Color c);
  static Color Unpack(uint32_t rgba);

 private:
  int width_;
  int height_;
  std::vector<uint32_t> pixels_;
  uint64_t version_ = 1;
  uint64_t id_;
  std::shared_ptr<char> life_ = std::make_shared<char>(0);
};

}  // namespace Engine
