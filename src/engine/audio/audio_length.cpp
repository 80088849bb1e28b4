#include "engine/audio/audio_length.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace Engine {

namespace {

uint32_t ReadU32(std::span<const uint8_t> b, size_t at) {
  return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 |
         static_cast<uint32_t>(b[at + 2]) << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

uint64_t ReadU64(std::span<const uint8_t> b, size_t at) {
  return static_cast<uint64_t>(ReadU32(b, at)) | static_cast<uint64_t>(ReadU32(b, at + 4)) << 32;
}

bool HasTag(std::span<const uint8_t> b, size_t at, std::string_view tag) {
  return at + tag.size() <= b.size() && std::memcmp(b.data() + at, tag.data(), tag.size()) == 0;
}

std::optional<double> WavLength(std::span<const uint8_t> b) {
  uint32_t byteRate = 0;
  size_t at = 12;
  while (at + 8 <= b.size()) {
    uint32_t size = ReadU32(b, at + 4);
    size_t body = at + 8;
    if (HasTag(b, at, "fmt ") && size >= 12 && body + 12 <= b.size()) byteRate = ReadU32(b, body + 8);
    if (HasTag(b, at, "data")) {
      if (byteRate == 0) return std::nullopt;
      // Recorders that stream often leave the size unset; the bytes present are what plays.
      size_t available = std::min<size_t>(size, b.size() - body);
      return static_cast<double>(available) / byteRate;
    }
    at = body + size + (size & 1);  // chunks are padded to even sizes
  }
  return std::nullopt;
}

std::optional<double> OggVorbisLength(std::span<const uint8_t> b) {
  // The identification header: packet type 1, "vorbis", version, channels, sample rate.
  static constexpr std::string_view kId("\x01vorbis", 7);
  size_t limit = std::min<size_t>(b.size(), 512);
  uint32_t rate = 0;
  for (size_t i = 0; i + kId.size() + 9 <= limit; ++i)
    if (HasTag(b, i, kId)) {
      rate = ReadU32(b, i + kId.size() + 5);
      break;
    }
  if (rate == 0 || b.size() < 14) return std::nullopt;
  // The granule position of the last page that ends a packet is the stream's sample count.
  for (size_t i = b.size() - 14;; --i) {
    if (HasTag(b, i, "OggS")) {
      uint64_t granule = ReadU64(b, i + 6);
      if (granule != ~uint64_t{0}) return static_cast<double>(granule) / rate;
    }
    if (i == 0) break;
  }
  return std::nullopt;
}

}  // namespace

std::optional<double> MeasureAudioLength(std::span<const uint8_t> bytes) {
  if (HasTag(bytes, 0, "RIFF") && HasTag(bytes, 8, "WAVE")) return WavLength(bytes);
  if (HasTag(bytes, 0, "OggS")) return OggVorbisLength(bytes);
  return std::nullopt;
}

}  // namespace Engine
