#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace Engine {

class PendingPixels;

// An RGBA image (straight alpha, row-major, top row first) that any draw target can use.
// Backends keep their own GPU/SDL copy, keyed by this object and rebuilt when `version` changes.
class Texture {
 public:
  Texture(int width, int height, std::vector<uint32_t> rgba = {});
  // A texture of this size whose pixels `pending` decodes when they are first read, unless the
  // background queue has done so by then.
  Texture(int width, int height, std::shared_ptr<PendingPixels> pending);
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
  // The same, except that the pixels of the pictures the book compiler writes are inflated
  // only when first read (or ahead of that, see DecodeAhead): the file is read and checked
  // now, so null still means a missing, cut or damaged file. Data that passes every check
  // but does not inflate leaves the texture clear, with an error logged when it is read.
  // A picture larger than kMaxSide also sets `tooLarge`, worded as SizeRefusal words it.
  static std::shared_ptr<Texture> OpenPNG(const std::filesystem::path& path, std::string* error,
                                          std::string* tooLarge = nullptr);
  bool SavePNG(const std::filesystem::path& path, std::string* error) const;
  // The image as PNG file bytes, 24-bit RGB (alpha dropped); empty, with the reason, when
  // the image is empty or cannot be encoded.
  std::vector<uint8_t> EncodeRgbPNG(std::string* error) const;

  int width() const { return width_; }
  int height() const { return height_; }
  // Packed as 0xAABBGGRR (bytes R, G, B, A in memory order on little-endian machines).
  const std::vector<uint32_t>& pixels() const {
    Decode();
    return pixels_;
  }
  std::vector<uint32_t>& mutablePixels() {
    Decode();
    ++version_;
    return pixels_;
  }
  // False while the pixels still wait to be decoded.
  bool decoded() const { return !pending_; }
  // Decodes the pixels now, waiting for the background queue if it is already at it.
  void Decode() const {
    if (pending_) TakePending();
  }
  // Hands the decoding to the shared background queue, after what it already has.
  void DecodeAhead() const;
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
  void TakePending() const;

  int width_;
  int height_;
  // Filled from `pending_` on the first read; both only ever touched by the owning thread.
  mutable std::vector<uint32_t> pixels_;
  mutable std::shared_ptr<PendingPixels> pending_;
  uint64_t version_ = 1;
  uint64_t id_;
  std::shared_ptr<char> life_ = std::make_shared<char>(0);
};

}  // namespace Engine
