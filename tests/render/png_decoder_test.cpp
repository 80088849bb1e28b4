#include "engine/render/png_decoder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "png_file.h"

namespace Engine {
using namespace PngFixture;
namespace {

uint8_t PaethPredictor(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return static_cast<uint8_t>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// The encoder's side: `rows` of raw samples, each filtered with the given type.
Bytes Filter(const std::vector<Bytes>& rows, const std::vector<uint8_t>& filters, int bpp) {
  Bytes out;
  for (size_t y = 0; y < rows.size(); ++y) {
    out.push_back(filters[y]);
    for (size_t i = 0; i < rows[y].size(); ++i) {
      const int a = i >= static_cast<size_t>(bpp) ? rows[y][i - bpp] : 0;
      const int b = y ? rows[y - 1][i] : 0;
      const int c = y && i >= static_cast<size_t>(bpp) ? rows[y - 1][i - bpp] : 0;
      const int x = rows[y][i];
      const int predicted = filters[y] == 0 ? 0 : filters[y] == 1 ? a : filters[y] == 2 ? b : filters[y] == 3 ? (a + b) / 2 : PaethPredictor(a, b, c);
      out.push_back(static_cast<uint8_t>(x - predicted));
    }
  }
  return out;
}

// Samples that make every predictor choose differently somewhere: a ramp crossed with noise.
std::vector<Bytes> Samples(int width, int height, int bpp) {
  std::vector<Bytes> rows(height, Bytes(static_cast<size_t>(width) * bpp));
  uint32_t seed = 7;
  for (int y = 0; y < height; ++y)
    for (size_t i = 0; i < rows[y].size(); ++i) {
      seed = seed * 1103515245u + 12345u;
      rows[y][i] = static_cast<uint8_t>((seed >> 16) % 64 + y * 40 + i * 3);
    }
  return rows;
}

uint32_t Packed(const Bytes& row, int x, int bpp) {
  const uint8_t* p = row.data() + x * bpp;
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(bpp == 4 ? p[3] : 255) << 24;
}

TEST(PngDecoderTest, EveryFilterOnTheFirstAndLaterRowsDecodesToTheSamples) {
  struct Case {
    const char* name;
    uint8_t colour;
    int bpp;
  };
  // Rows decode in the picture's own memory: a one-pixel column, a narrow picture, and one
  // whose rows span several sixteen-byte blocks with a tail, tall enough that the rows lie
  // further apart than a block.
  struct Size {
    int width, height;
  };
  for (const Case& c : {Case{"rgba", 6, 4}, Case{"rgb", 2, 3}})
    for (const Size s : {Size{1, 3}, Size{5, 6}, Size{37, 24}})
      for (uint8_t first = 0; first <= 4; ++first) {
        const int width = s.width, height = s.height;
        // The first row uses `first`; the others cycle through every filter after it.
        std::vector<uint8_t> filters;
        for (int y = 0; y < height; ++y) filters.push_back(static_cast<uint8_t>((first + y) % 5));
        const auto rows = Samples(width, height, c.bpp);
        PngFile png;
        png.Header(width, height, 8, c.colour);
        const Bytes stream = ZlibStored(Filter(rows, filters, c.bpp));
        // Split across two IDAT chunks, as encoders do for large pictures.
        png.Chunk("IDAT", Bytes(stream.begin(), stream.begin() + 9));
        png.Chunk("tEXt", Bytes{'a', 0, 'b'});
        png.Chunk("IDAT", Bytes(stream.begin() + 9, stream.end()));
        png.Chunk("IEND", {});

        PngDecoder::Size size;
        std::vector<uint32_t> pixels;
        std::string error;
        ASSERT_TRUE(PngDecoder::Decode(png.bytes, size, pixels, &error)) << c.name << " " << error;
        ASSERT_EQ(size.width, static_cast<uint32_t>(width));
        ASSERT_EQ(size.height, static_cast<uint32_t>(height));
        ASSERT_EQ(pixels.size(), static_cast<size_t>(width) * height);
        for (int y = 0; y < height; ++y)
          for (int x = 0; x < width; ++x)
            ASSERT_EQ(pixels[y * width + x], Packed(rows[y], x, c.bpp))
                << c.name << " " << width << "x" << height << " first filter " << int(first) << " at " << x << ","
                << y;
      }
}

// Kinds the game's content never has go through libpng and come out as 8-bit RGBA.
TEST(PngDecoderTest, PalettesGreyAndColourKeysWidenToRgba) {
  struct Case {
    const char* name;
    uint8_t depth, colour;
    Bytes row;
    std::vector<std::pair<const char*, Bytes>> chunks;
    std::vector<uint32_t> expected;
  };
  const std::vector<Case> cases = {
      {"palette with transparency", 8, 3, {0, 1, 0},
       {{"PLTE", {10, 20, 30, 200, 100, 50}}, {"tRNS", {128}}},
       {0x801E140Au, 0xFF3264C8u, 0x801E140Au}},
      {"grey", 8, 0, {0, 127, 255}, {}, {0xFF000000u, 0xFF7F7F7Fu, 0xFFFFFFFFu}},
      {"grey and alpha", 8, 4, {9, 0, 200, 255, 1, 2}, {}, {0x00090909u, 0xFFC8C8C8u, 0x02010101u}},
      {"16-bit grey keeps the high bytes", 16, 0, {0x12, 0x34, 0xAB, 0xCD, 0, 0}, {},
       {0xFF121212u, 0xFFABABABu, 0xFF000000u}},
      {"colour key", 8, 2, {1, 2, 3, 4, 5, 6, 1, 2, 3}, {{"tRNS", {0, 1, 0, 2, 0, 3}}},
       {0x00030201u, 0xFF060504u, 0x00030201u}},
  };
  for (const Case& c : cases) {
    PngFile png;
    png.Header(3, 1, c.depth, c.colour);
    for (const auto& [type, data] : c.chunks) png.Chunk(type, data);
    Bytes filtered{0};
    filtered.insert(filtered.end(), c.row.begin(), c.row.end());
    png.Chunk("IDAT", ZlibStored(filtered));
    png.Chunk("IEND", {});
    PngDecoder::Size size;
    std::vector<uint32_t> pixels;
    std::string error;
    ASSERT_TRUE(PngDecoder::Decode(png.bytes, size, pixels, &error)) << c.name << ": " << error;
    EXPECT_EQ(pixels, c.expected) << c.name;
  }
}

TEST(PngDecoderTest, DamagedFilesAreRefusedWithAReason) {
  auto good = [](const Bytes& filtered, bool end = true) {
    PngFile png;
    png.Header(2, 1, 8, 6);
    png.Chunk("IDAT", ZlibStored(filtered));
    if (end) png.Chunk("IEND", {});
    return png.bytes;
  };
  const Bytes row{0, 1, 2, 3, 4, 5, 6, 7, 8};
  Bytes badCrc = good(row);
  badCrc[badCrc.size() - 20] ^= 1;  // a byte inside the image data
  Bytes cut = good(row);
  cut.resize(cut.size() - 20);
  Bytes unknownFilter = row;
  unknownFilter[0] = 5;
  Bytes noData;
  {
    PngFile png;
    png.Header(2, 1, 8, 6);
    png.Chunk("IEND", {});
    noData = png.bytes;
  }
  // A damaged file is refused while it is gathered, before its picture would be decoded
  // later, except where only inflating the data can tell.
  struct Case {
    const char* name;
    Bytes bytes;
    bool gathered;
  };
  const std::vector<Case> cases = {
      {"not a PNG", Bytes{'n', 'o', 'p', 'e'}, false},
      {"a wrong CRC", badCrc, false},
      {"cut short", cut, false},
      {"no end chunk", good(row, false), false},
      {"no image data", noData, false},
      {"an unknown filter", good(unknownFilter), true},
      {"fewer rows than declared", good(Bytes(row.begin(), row.end() - 1)), true},
      {"more data than declared", good(Bytes{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}), true},
  };
  for (const Case& c : cases) {
    PngDecoder::Size size;
    std::vector<uint32_t> pixels;
    std::string error;
    EXPECT_FALSE(PngDecoder::Decode(c.bytes, size, pixels, &error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;

    PngDecoder::Gathered gathered;
    std::string why;
    ASSERT_EQ(PngDecoder::Gather(c.bytes, gathered, &why), c.gathered) << c.name << ": " << why;
    if (!c.gathered) continue;
    EXPECT_EQ(gathered.channels, 4) << c.name;
    EXPECT_FALSE(PngDecoder::Inflate(gathered, pixels, &why)) << c.name;
    EXPECT_FALSE(why.empty()) << c.name;
  }
}

}  // namespace
}  // namespace Engine
