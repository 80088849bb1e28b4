/*
 * Holds an RGBA image whose pixels are given at once or decoded on first read, and moves it from
 * and to PNG. OpenPNG checks a file and wraps its gathered data in a PendingPixels; DecodeAhead
 * can have the background queue run that early, and the first access to the pixels collects the
 * result through TakePending. LoadPNG decodes straight away. Assignment and writes through
 * mutablePixels raise version_ while id_ stays with the object, so a cache needs both to know its
 * copy is current.
 */
#include "engine/render/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <atomic>
#include <cstring>
#include <fstream>
#include <optional>
#include <utility>

#include "engine/core/background_queue.h"
#include "engine/core/log.h"
#include "engine/render/pending_pixels.h"
#include "engine/render/png_decoder.h"
#include "engine/render/png_header.h"

namespace Engine {

namespace {
// Atomic, so textures made on different threads still get distinct ids.
uint64_t NextTextureId() {
  static std::atomic<uint64_t> next{1};
  return next++;
}

// Appends whatever SDL_image writes to a growing byte buffer.
size_t AppendToBuffer(SDL_RWops* rw, const void* data, size_t size, size_t count) {
  auto* out = static_cast<std::vector<uint8_t>*>(rw->hidden.unknown.data1);
  const auto* bytes = static_cast<const uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size * count);
  // SDL expects the number of items written, not bytes; anything less than count means a failed
  // write.
  return count;
}

// Read to its end in large steps, unbuffered and without seeking for the size first: a
// level opens a few hundred small pictures, and each call to the system counts.
bool ReadFile(const std::filesystem::path& path, std::vector<uint8_t>& out) {
  thread_local std::array<char, 64 * 1024> step;
  std::ifstream in;
  // Has to come before open, since a standard library may ignore a buffer change on an open file.
  in.rdbuf()->pubsetbuf(nullptr, 0);
  in.open(path, std::ios::binary);
  if (!in) return false;
  out.clear();
  do {
    // The last read usually comes up short and sets the fail state, so gcount is appended before
    // the loop tests the stream. A file of 100,000 bytes arrives as 65,536 and then 34,464.
    in.read(step.data(), static_cast<std::streamsize>(step.size()));
    const auto* bytes = reinterpret_cast<const uint8_t*>(step.data());  // same type, so a block copy
    out.insert(out.end(), bytes, bytes + in.gcount());
  } while (in);
  return in.eof() && !in.bad();
}

std::string Refusal(uint32_t width, uint32_t height) {
  return std::to_string(width) + "x" + std::to_string(height) + " pixels, more than the " +
         std::to_string(Texture::kMaxSide) + " a texture may have on a side";
}

// Adding 0.5 rounds to nearest instead of cutting off: 0.5 becomes 127.5, then 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); }
}  // namespace

Texture::Texture(int width, int height, std::vector<uint32_t> rgba)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), pixels_(std::move(rgba)), id_(NextTextureId()) {
  // Missing pixels become 0, which is transparent black, and surplus ones are cut, so the vector
  // always matches the size.
  pixels_.resize(static_cast<size_t>(width_) * height_, 0);
}

Texture::Texture(int width, int height, std::shared_ptr<PendingPixels> pending)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), pending_(std::move(pending)), id_(NextTextureId()) {}

// Reading other.pixels() decodes a waiting source first, so the copy never shares its pending
// work.
Texture::Texture(const Texture& other)
    : smooth(other.smooth), width_(other.width_), height_(other.height_), pixels_(other.pixels()), id_(NextTextureId()) {}

// The object keeps its id, so the version must rise for caches to notice the new picture. Dropping
// pending_ matters as well: left in place, the next read would replace the assigned pixels with
// the old file's.
Texture& Texture::operator=(const Texture& other) {
  if (this != &other) {
    width_ = other.width_;
    height_ = other.height_;
    pixels_ = other.pixels();
    pending_.reset();
    smooth = other.smooth;
    ++version_;
  }
  return *this;
}

uint32_t Texture::Pack(Color c) {
  // Opaque red packs to 0xFF0000FF.
  return static_cast<uint32_t>(ToByte(c.r)) | static_cast<uint32_t>(ToByte(c.g)) << 8 |
         static_cast<uint32_t>(ToByte(c.b)) << 16 | static_cast<uint32_t>(ToByte(c.a)) << 24;
}

Color Texture::Unpack(uint32_t p) {
  return Color::FromRGBA8(p & 0xFF, (p >> 8) & 0xFF, (p >> 16) & 0xFF, (p >> 24) & 0xFF);
}

Color Texture::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
  return Unpack(pixels()[static_cast<size_t>(y) * width_ + x]);
}

void Texture::TakePending() const {
  std::string error;
  // pending_ is emptied before Take runs, so the texture counts as decoded even after a failure,
  // and the error is logged once.
  pixels_ = std::exchange(pending_, nullptr)->Take(&error);
  if (!error.empty()) Log::Error("Texture: " + error);
}

void Texture::DecodeAhead() const {
  if (!pending_) return;
  // The job holds only a weak reference: if the pixels were taken or the texture destroyed before
  // its turn, it finds nothing to do. Once locked, the work stays alive until Run returns.
  BackgroundQueue::Shared().Post([weak = std::weak_ptr<PendingPixels>(pending_)] {
    if (std::shared_ptr<PendingPixels> pending = weak.lock()) pending->Run();
  });
}

void Texture::SetPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  mutablePixels()[static_cast<size_t>(y) * width_ + x] = Pack(c);
}

void Texture::Fill(Color c) {
  uint32_t p = Pack(c);
  auto& px = mutablePixels();
  std::fill(px.begin(), px.end(), p);
}

std::string Texture::SizeRefusal(const std::filesystem::path& path) {
  const std::optional<PngHeader> header = PngHeader::Read(path);
  if (!header || (header->width <= kMaxSide && header->height <= kMaxSide)) return {};
  return Refusal(header->width, header->height);
}

std::shared_ptr<Texture> Texture::LoadPNG(const std::filesystem::path& path, std::string* error) {
  // Checked before the whole file is read, so an oversized picture costs only its header.
  if (std::string tooLarge = SizeRefusal(path); !tooLarge.empty()) {
    if (error) *error = "refused " + path.string() + ": " + tooLarge;
    return nullptr;
  }
  std::vector<uint8_t> file;
  if (!ReadFile(path, file)) {
    if (error) *error = "cannot load " + path.string() + ": cannot read the file";
    return nullptr;
  }
  PngDecoder::Size size;
  std::vector<uint32_t> pixels;
  std::string why;
  if (!PngDecoder::Decode(file, size, pixels, &why)) {
    if (error) *error = "cannot load " + path.string() + ": " + why;
    return nullptr;
  }
  return std::make_shared<Texture>(static_cast<int>(size.width), static_cast<int>(size.height), std::move(pixels));
}

std::shared_ptr<Texture> Texture::OpenPNG(const std::filesystem::path& path, std::string* error,
                                          std::string* tooLarge) {
  std::vector<uint8_t> file;
  if (!ReadFile(path, file)) {
    if (error) *error = "cannot load " + path.string() + ": cannot read the file";
    return nullptr;
  }
  // Uses the bytes already in memory rather than opening the file again. A side of 4096 passes,
  // 4097 is refused.
  if (const std::optional<PngHeader> header = PngHeader::Parse(file);
      header && (header->width > kMaxSide || header->height > kMaxSide)) {
    const std::string refusal = Refusal(header->width, header->height);
    if (error) *error = "refused " + path.string() + ": " + refusal;
    if (tooLarge) *tooLarge = refusal;
    return nullptr;
  }
  auto gathered = std::make_shared<PngDecoder::Gathered>();
  std::string why;
  if (!PngDecoder::Gather(file, *gathered, &why)) {
    if (error) *error = "cannot load " + path.string() + ": " + why;
    return nullptr;
  }
  // With no channel count there is nothing to inflate later, so the file is read again and decoded
  // in full now.
  if (!gathered->channels) return LoadPNG(path, error);
  // Copied out first because gathered is moved into the closure below, which then owns everything
  // the later decoding needs.
  const int width = static_cast<int>(gathered->size.width), height = static_cast<int>(gathered->size.height);
  auto pending = std::make_shared<PendingPixels>(
      static_cast<size_t>(width) * height,
      [gathered = std::move(gathered), name = path.string()](std::vector<uint32_t>& pixels, std::string* why) {
        if (PngDecoder::Inflate(*gathered, pixels, why)) return true;
        *why = "cannot load " + name + ": " + *why;
        return false;
      });
  return std::make_shared<Texture>(width, height, std::move(pending));
}

void Texture::MakeOpaque() {
  for (uint32_t& p : mutablePixels()) p |= 0xFF000000u;
}

bool Texture::SavePNG(const std::filesystem::path& path, std::string* error) const {
  if (width_ == 0 || height_ == 0) {
    if (error) *error = "cannot save an empty image to " + path.string();
    return false;
  }
  // The surface borrows the pixel memory instead of copying it, so the pixels must not change or
  // move until it is freed. ABGR8888 is the layout Pack produces, with width * 4 bytes to a row.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pixels().data()), width_, height_, 32,
                                                            width_ * 4, SDL_PIXELFORMAT_ABGR8888);
  if (!surface) {
    if (error) *error = std::string("cannot wrap pixels: ") + SDL_GetError();
    return false;
  }
  bool ok = IMG_SavePNG(surface, path.string().c_str()) == 0;
  if (!ok && error) *error = "cannot save " + path.string() + ": " + IMG_GetError();
  SDL_FreeSurface(surface);
  return ok;
}

std::vector<uint8_t> Texture::EncodeRgbPNG(std::string* error) const {
  std::vector<uint8_t> bytes;
  if (width_ == 0 || height_ == 0) {
    if (error) *error = "cannot encode an empty image";
    return bytes;
  }
  SDL_Surface* rgba = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pixels().data()), width_, height_, 32,
                                                         width_ * 4, SDL_PIXELFORMAT_ABGR8888);
  // Converting drops alpha without blending, so a half-transparent red stays full red. Each step
  // yields null if the one before failed, which leaves ok false.
  SDL_Surface* rgb = rgba ? SDL_ConvertSurfaceFormat(rgba, SDL_PIXELFORMAT_RGB24, 0) : nullptr;
  SDL_RWops* rw = rgb ? SDL_AllocRW() : nullptr;
  bool ok = false;
  if (rw) {
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &bytes;
    rw->size = [](SDL_RWops*) -> Sint64 { return -1; };
    // Output is only ever appended, so whatever offset is asked for, the position reported is the
    // end of the buffer.
    rw->seek = [](SDL_RWops* ops, Sint64, int) -> Sint64 {
      return static_cast<Sint64>(static_cast<std::vector<uint8_t>*>(ops->hidden.unknown.data1)->size());
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = AppendToBuffer;
    rw->close = [](SDL_RWops* ops) -> int {
      SDL_FreeRW(ops);
      return 0;
    };
    // The final 1 makes SDL_image close the stream, and the close callback frees it; freeing rw
    // again here would be a double free.
    ok = IMG_SavePNG_RW(rgb, rw, 1) == 0;
  }
  if (!ok) {
    if (error) *error = std::string("cannot encode the image as PNG: ") + IMG_GetError();
    // A failed encode may have written part of a file, and callers take empty to mean failure.
    bytes.clear();
  }
  if (rgb) SDL_FreeSurface(rgb);
  if (rgba) SDL_FreeSurface(rgba);
  return bytes;
}

}  // namespace Engine
