/*
 * Builds PNG files in memory for tests. PngFile starts with the signature, and Header and Chunk
 * append to the same bytes in call order, so the caller adds IDAT and IEND itself. ZlibStored
 * wraps raw rows, filter bytes included, as IDAT content.
 */
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

// PNG files built byte by byte, so a case can hold exactly the chunks and damage it needs.
namespace Engine::PngFixture {

using Bytes = std::vector<uint8_t>;

inline uint32_t Crc32(const uint8_t* p, size_t n) {
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < n; ++i) {
    crc ^= p[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  return ~crc;
}

inline void PutBE32(Bytes& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// A zlib stream of stored (uncompressed) blocks, so the fixture needs no compressor.
inline Bytes ZlibStored(const Bytes& data) {
  Bytes out{0x78, 0x01};
  size_t at = 0;
  // The body runs once even for empty data, which still needs a final block. 70000 bytes make two
  // blocks: 65535, then 4465 with the final flag.
  do {
    const size_t n = std::min<size_t>(data.size() - at, 65535);
    out.push_back(at + n == data.size() ? 1 : 0);
    out.push_back(static_cast<uint8_t>(n));
    out.push_back(static_cast<uint8_t>(n >> 8));
    out.push_back(static_cast<uint8_t>(~n));
    out.push_back(static_cast<uint8_t>(~n >> 8));
    out.insert(out.end(), data.begin() + static_cast<long>(at), data.begin() + static_cast<long>(at + n));
    at += n;
  } while (at < data.size());
  // Adler-32 of the uncompressed data closes the stream, high byte first; for empty data it is 1.
  uint32_t a = 1, b = 0;
  for (uint8_t v : data) {
    a = (a + v) % 65521;
    b = (b + a) % 65521;
  }
  PutBE32(out, b << 16 | a);
  return out;
}

struct PngFile {
  Bytes bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  void Chunk(const char* type, const Bytes& data) {
    PutBE32(bytes, static_cast<uint32_t>(data.size()));
    // Taken after the length is written, because a chunk's CRC covers its type and data but not
    // its length.
    const size_t start = bytes.size();
    bytes.insert(bytes.end(), type, type + 4);
    bytes.insert(bytes.end(), data.begin(), data.end());
    PutBE32(bytes, Crc32(bytes.data() + start, data.size() + 4));
  }
  void Header(uint32_t w, uint32_t h, uint8_t depth, uint8_t colour) {
    Bytes d;
    PutBE32(d, w);
    PutBE32(d, h);
    for (uint8_t v : {depth, colour, uint8_t{0}, uint8_t{0}, uint8_t{0}}) d.push_back(v);
    Chunk("IHDR", d);
  }
};

}  // namespace Engine::PngFixture
