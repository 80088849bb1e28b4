#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Engine {

// Decodes PNG file bytes into RGBA pixels packed as Texture keeps them (0xAABBGGRR, top row
// first). The pictures the book compiler writes (8-bit RGB or RGBA, not interlaced) are
// inflated in one pass and unfiltered straight into the pixels; any other kind of PNG goes
// through libpng's conversions.
class PngDecoder {
 public:
  struct Size {
    uint32_t width = 0;
    uint32_t height = 0;
  };

  // The size the header declares, when the bytes start with a PNG signature and a
  // well-formed IHDR chunk; nothing otherwise.
  static std::optional<Size> ReadSize(std::span<const uint8_t> file);
  // A picture of the kind decoded without libpng, checked and gathered but not inflated.
  struct Gathered {
    Size size;
    int channels = 0;           // 3 (RGB) or 4 (RGBA); 0 for a PNG only libpng decodes
    std::vector<uint8_t> idat;  // the zlib stream of every IDAT chunk, in order
  };

  // Checks what can be checked without inflating (the signature, the header, every chunk's
  // CRC and kind) and gathers the image data; false, with the reason, when that fails.
  static bool Gather(std::span<const uint8_t> file, Gathered& out, std::string* error);
  // The pixels of a gathered picture whose `channels` is set; false, with the reason, when
  // its data does not inflate and unfilter to exactly the declared rows.
  static bool Inflate(const Gathered& image, std::vector<uint32_t>& pixels, std::string* error);
  // Fills `pixels` with width*height values; false, with the reason, when the file is not a
  // whole, valid PNG.
  static bool Decode(std::span<const uint8_t> file, Size& size, std::vector<uint32_t>& pixels, std::string* error);
};

}  // namespace Engine
