#include "engine/render/png_decoder.h"

#include <libdeflate.h>
#include <png.h>

#include <algorithm>
#include <bit>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace Engine {

namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

uint32_t ReadBE32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 | p[3];
}

bool Fail(std::string* error, const char* why) {
  if (error) *error = why;
  return false;
}

struct DecompressorFree {
  void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

// One per thread: decoding may run on a loader thread beside the main one.
libdeflate_decompressor* Decompressor() {
  thread_local std::unique_ptr<libdeflate_decompressor, DecompressorFree> d(libdeflate_alloc_decompressor());
  return d.get();
}

uint8_t Paeth(uint8_t a, uint8_t b, uint8_t c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a);
  const int pb = std::abs(p - b);
  const int pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

// Byte-wise a + b into `out`, sixteen at a time through the compiler's vector type: plain
// byte loops are not vectorised at the optimisation level the game ships with. Each block
// is loaded whole before it is stored, so `out` may lie a little before `a`.
void AddBytes(const uint8_t* a, const uint8_t* b, uint8_t* out, size_t n) {
  using Block = uint8_t __attribute__((vector_size(16)));
  size_t i = 0;
  for (; i + sizeof(Block) <= n; i += sizeof(Block)) {
    Block x, y;
    std::memcpy(&x, a + i, sizeof x);
    std::memcpy(&y, b + i, sizeof y);
    x += y;
    std::memcpy(out + i, &x, sizeof x);
  }
  for (; i < n; ++i) out[i] = static_cast<uint8_t>(a[i] + b[i]);
}

// Four-byte pixels, the lanes of one vector: the left neighbour of each byte is the same
// lane of the pixel before, so a row is one chain of pixel-wide steps instead of byte steps.
using Pixel = uint8_t __attribute__((vector_size(4)));
using WidePixel = int16_t __attribute__((vector_size(8)));

Pixel LoadPixel(const uint8_t* p) {
  Pixel v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// Sub: each pixel adds the unfiltered one on its left (none left of the first).
void SubPixels(const uint8_t* in, uint8_t* out, size_t n) {
  Pixel left{};
  for (size_t i = 0; i + sizeof(Pixel) <= n; i += sizeof(Pixel)) {
    left += LoadPixel(in + i);
    std::memcpy(out + i, &left, sizeof left);
  }
}

// Paeth: each pixel adds whichever of left, above and above-left is nearest to
// left + above - above-left, ties going in that order.
void PaethPixels(const uint8_t* in, const uint8_t* prior, uint8_t* out, size_t n) {
  WidePixel a{}, c{};
  for (size_t i = 0; i + sizeof(Pixel) <= n; i += sizeof(Pixel)) {
    const WidePixel b = __builtin_convertvector(LoadPixel(prior + i), WidePixel);
    WidePixel pa = b - c, pb = a - c, pc = a + b - c - c;
    pa = pa < 0 ? -pa : pa;
    pb = pb < 0 ? -pb : pb;
    pc = pc < 0 ? -pc : pc;
    const WidePixel predicted = (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
    const Pixel x = LoadPixel(in + i) + __builtin_convertvector(predicted, Pixel);
    std::memcpy(out + i, &x, sizeof x);
    a = __builtin_convertvector(x, WidePixel);
    c = b;
  }
}

// Undoes one row's filter into `out`, given the unfiltered row above (`prior`, null for the
// first row); `bpp` bytes make a pixel. `out` may lie over `in` a little before it: each
// byte is read before any write reaches it.
template <int bpp>
bool Unfilter(uint8_t filter, const uint8_t* in, const uint8_t* prior, uint8_t* out, size_t n) {
  switch (filter) {
    case 0:
      std::memmove(out, in, n);
      return true;
    case 1:
      if constexpr (bpp == 4) {
        SubPixels(in, out, n);
        return true;
      }
      for (size_t i = 0; i < bpp && i < n; ++i) out[i] = in[i];
      for (size_t i = bpp; i < n; ++i) out[i] = static_cast<uint8_t>(in[i] + out[i - bpp]);
      return true;
    case 2:
      if (!prior) {
        std::memmove(out, in, n);
      } else {
        AddBytes(in, prior, out, n);
      }
      return true;
    case 3:
      if (!prior) {
        for (size_t i = 0; i < bpp && i < n; ++i) out[i] = in[i];
        for (size_t i = bpp; i < n; ++i) out[i] = static_cast<uint8_t>(in[i] + (out[i - bpp] >> 1));
      } else {
        for (size_t i = 0; i < bpp && i < n; ++i) out[i] = static_cast<uint8_t>(in[i] + (prior[i] >> 1));
        for (size_t i = bpp; i < n; ++i) out[i] = static_cast<uint8_t>(in[i] + ((out[i - bpp] + prior[i]) >> 1));
      }
      return true;
    case 4:
      if (!prior) {  // with no row above, Paeth picks the left neighbour
        return Unfilter<bpp>(1, in, prior, out, n);
      } else if constexpr (bpp == 4) {
        PaethPixels(in, prior, out, n);
      } else {
        for (size_t i = 0; i < bpp && i < n; ++i) out[i] = static_cast<uint8_t>(in[i] + prior[i]);
        for (size_t i = bpp; i < n; ++i)
          out[i] = static_cast<uint8_t>(in[i] + Paeth(out[i - bpp], prior[i], prior[i - bpp]));
      }
      return true;
    default:
      return false;
  }
}

// The pictures the game ships: every IDAT inflated at once into filtered rows, each row
// unfiltered into its place in `pixels` (RGBA) or into a scratch row widened to RGBA (RGB).
// The filtered rows are inflated into the end of the pixels' own memory and unfiltered from
// the top: a row's pixels end before the next row's filtered bytes start, so no second
// picture-sized buffer is taken (nor faulted in and freed) per picture.
bool DecodeDirect(std::span<const uint8_t> idat, int channels, uint32_t width, uint32_t height,
                  std::vector<uint32_t>& pixels, std::string* error) {
  const size_t rowBytes = static_cast<size_t>(width) * channels;
  const size_t filteredBytes = (rowBytes + 1) * height;
  const size_t count = static_cast<size_t>(width) * height;
  pixels.resize((std::max(count * 4, filteredBytes) + 3) / 4);
  auto* out = reinterpret_cast<uint8_t*>(pixels.data());
  uint8_t* in = out + pixels.size() * 4 - filteredBytes;
  if (libdeflate_zlib_decompress(Decompressor(), idat.data(), idat.size(), in, filteredBytes, nullptr) !=
      LIBDEFLATE_SUCCESS)
    return Fail(error, "the image data does not inflate to the declared size");
  if (channels == 4) {
    for (uint32_t y = 0; y < height; ++y, in += rowBytes + 1) {
      uint8_t* row = out + y * rowBytes;
      if (!Unfilter<4>(in[0], in + 1, y ? row - rowBytes : nullptr, row, rowBytes))
        return Fail(error, "a row has an unknown filter");
    }
    pixels.resize(count);
    return true;
  }
  // One spare byte, so the last pixel of the second row can be read as four bytes.
  std::vector<uint8_t> rows(rowBytes * 2 + 1);
  for (uint32_t y = 0; y < height; ++y, in += rowBytes + 1) {
    uint8_t* row = rows.data() + (y & 1) * rowBytes;
    const uint8_t* prior = y ? rows.data() + ((y - 1) & 1) * rowBytes : nullptr;
    if (!Unfilter<3>(in[0], in + 1, prior, row, rowBytes)) return Fail(error, "a row has an unknown filter");
    uint32_t* dst = pixels.data() + static_cast<size_t>(y) * width;
    if constexpr (std::endian::native == std::endian::little) {
      for (uint32_t x = 0; x < width; ++x) {
        uint32_t rgbx;
        std::memcpy(&rgbx, row + 3 * x, sizeof rgbx);
        dst[x] = (rgbx & 0x00FFFFFFu) | 0xFF000000u;
      }
    } else {
      for (uint32_t x = 0; x < width; ++x)
        dst[x] = static_cast<uint32_t>(row[3 * x]) | static_cast<uint32_t>(row[3 * x + 1]) << 8 |
                 static_cast<uint32_t>(row[3 * x + 2]) << 16 | 0xFF000000u;
    }
  }
  pixels.resize(count);
  return true;
}

struct MemoryReader {
  std::span<const uint8_t> file;
  size_t at = 0;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t n) {
  auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
  if (reader->file.size() - reader->at < n) png_error(png, "the file ends early");
  std::memcpy(out, reader->file.data() + reader->at, n);
  reader->at += n;
}

void KeepMessage(png_structp png, png_const_charp message) {
  auto* error = static_cast<std::string*>(png_get_error_ptr(png));
  if (error) *error = message;
  std::longjmp(png_jmpbuf(png), 1);
}

void IgnoreWarning(png_structp, png_const_charp) {}

// Every other PNG: palettes, grey, 16 bits, transparency chunks, interlacing, all widened to
// 8-bit RGBA without gamma changes.
bool DecodeWithLibpng(std::span<const uint8_t> file, std::vector<uint32_t>& pixels, std::string* error) {
  std::string message = "the file is not a valid PNG";
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &message, KeepMessage, IgnoreWarning);
  if (!png) return Fail(error, "out of memory");
  png_infop info = png_create_info_struct(png);
  MemoryReader reader{file};
  std::vector<png_bytep> rows;
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    return Fail(error, message.c_str());
  }
  png_set_read_fn(png, &reader, ReadFromMemory);
  png_read_info(png, info);
  const uint32_t width = png_get_image_width(png, info);
  const uint32_t height = png_get_image_height(png, info);
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  pixels.resize(static_cast<size_t>(width) * height);
  rows.resize(height);
  for (uint32_t y = 0; y < height; ++y) rows[y] = reinterpret_cast<png_bytep>(pixels.data() + static_cast<size_t>(y) * width);
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace

std::optional<PngDecoder::Size> PngDecoder::ReadSize(std::span<const uint8_t> file) {
  if (file.size() < 33 || std::memcmp(file.data(), kSignature, 8) != 0) return std::nullopt;
  if (ReadBE32(file.data() + 8) != 13 || std::memcmp(file.data() + 12, "IHDR", 4) != 0) return std::nullopt;
  Size size{ReadBE32(file.data() + 16), ReadBE32(file.data() + 20)};
  if (size.width == 0 || size.height == 0) return std::nullopt;
  return size;
}

bool PngDecoder::Gather(std::span<const uint8_t> file, Gathered& out, std::string* error) {
  const std::optional<Size> header = ReadSize(file);
  if (!header) return Fail(error, "the file does not start like a PNG");
  out = Gathered{*header, 0, {}};
  const uint8_t* ihdr = file.data() + 16;
  const uint8_t depth = ihdr[8], colour = ihdr[9], interlace = ihdr[12];
  bool direct = depth == 8 && (colour == 2 || colour == 6) && interlace == 0 && ihdr[10] == 0 && ihdr[11] == 0;

  // Walks the chunks, checking each one's CRC, gathering the image data.
  bool ended = false;
  for (size_t at = 8; direct && !ended;) {
    if (file.size() - at < 12) return Fail(error, "the file ends early");
    const uint32_t length = ReadBE32(file.data() + at);
    if (length > file.size() - at - 12) return Fail(error, "the file ends early");
    const uint8_t* type = file.data() + at + 4;
    const uint8_t* data = type + 4;
    if (libdeflate_crc32(0, type, length + 4) != ReadBE32(data + length)) return Fail(error, "a chunk's CRC is wrong");
    if (std::memcmp(type, "IDAT", 4) == 0) {
      out.idat.insert(out.idat.end(), data, data + length);
    } else if (std::memcmp(type, "IEND", 4) == 0) {
      ended = true;
    } else if (std::memcmp(type, "tRNS", 4) == 0) {
      direct = false;  // a transparent colour key: libpng turns it into alpha
    } else if (!(type[0] & 0x20) && std::memcmp(type, "IHDR", 4) != 0 && std::memcmp(type, "PLTE", 4) != 0) {
      return Fail(error, "the file has a critical chunk this decoder does not know");
    }
    at += 12 + length;
  }
  if (!direct) {
    out.idat.clear();
    return true;
  }
  if (out.idat.empty()) return Fail(error, "the file has no image data");
  out.channels = colour == 6 ? 4 : 3;
  return true;
}

bool PngDecoder::Inflate(const Gathered& image, std::vector<uint32_t>& pixels, std::string* error) {
  if (image.channels != 3 && image.channels != 4) return Fail(error, "the picture was not gathered for this decoder");
  return DecodeDirect(image.idat, image.channels, image.size.width, image.size.height, pixels, error);
}

bool PngDecoder::Decode(std::span<const uint8_t> file, Size& size, std::vector<uint32_t>& pixels, std::string* error) {
  Gathered image;
  if (!Gather(file, image, error)) return false;
  size = image.size;
  if (image.channels) return Inflate(image, pixels, error);
  return DecodeWithLibpng(file, pixels, error);
}

}  // namespace Engine
