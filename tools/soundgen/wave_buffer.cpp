/*
 * Converts between WAV files and interleaved float samples. Reading walks the file's chunks,
 * remembers the format when it meets it and returns at the first sample data. Writing checks the
 * range of the samples, has EncodeWav build the whole file in memory, and then stores it in one
 * go. The byte helpers assemble numbers by shifting, so the little-endian layout holds on any
 * machine.
 */
#include "wave_buffer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace Soundgen {

namespace {

// The caller makes sure four bytes are there. The top byte is widened to unsigned first, as
// shifting it by 24 as an int could reach the sign bit.
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
uint16_t U16(const std::vector<uint8_t>& b, size_t at) { return static_cast<uint16_t>(b[at] | b[at + 1] << 8); }

void Put32(std::vector<uint8_t>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& b, uint16_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}

bool Fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return false;
}

}  // namespace

bool ReadWav(const std::string& path, WaveBuffer& out, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Fail(error, path + ": cannot be read");
  std::vector<uint8_t> b{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
    return Fail(error, path + ": not a WAV file");
  int format = 0, bits = 0;
  out = {};
  // A format chunk has to come before the data; without one, format and bits are still 0 and the
  // data is refused as unsupported.
  for (size_t at = 12; at + 8 <= b.size();) {
    uint32_t size = U32(b, at + 4);
    size_t body = at + 8;
    if (std::memcmp(b.data() + at, "fmt ", 4) == 0 && size >= 16 && body + 16 <= b.size()) {
      format = U16(b, body);
      out.channels = U16(b, body + 2);
      out.rate = static_cast<int>(U32(b, body + 4));
      bits = U16(b, body + 14);
      // The extensible header names the real format in its sub-format's first two bytes.
      if (format == 0xFFFE && size >= 26 && body + 26 <= b.size()) format = U16(b, body + 24);
    } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
      // A size that runs past the end of the file is cut to what is there, and an incomplete last
      // sample is dropped.
      size_t end = std::min(b.size(), body + size);
      if (format == 1 && bits == 16) {
        // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1.
        for (size_t i = body; i + 2 <= end; i += 2) out.samples.push_back(static_cast<int16_t>(U16(b, i)) / 32768.0f);
      } else if (format == 3 && bits == 32) {
        for (size_t i = body; i + 4 <= end; i += 4) {
          uint32_t bitsValue = U32(b, i);
          float v;
          std::memcpy(&v, &bitsValue, 4);
          out.samples.push_back(v);
        }
      } else {
        return Fail(error, path + ": only 16-bit integer and 32-bit float WAV can be read");
      }
      if (out.channels < 1) return Fail(error, path + ": no channel count before the samples");
      return true;
    }
    // Chunks are padded to an even length and the padding is not part of the size: a chunk of 5
    // bytes takes 6.
    at = body + size + (size & 1);
  }
  return Fail(error, path + ": no samples");
}

std::vector<uint8_t> EncodeWav(const WaveBuffer& wave) {
  const uint32_t dataBytes = static_cast<uint32_t>(wave.samples.size() * 2);
  std::vector<uint8_t> b;
  b.reserve(44 + dataBytes);
  b.insert(b.end(), {'R', 'I', 'F', 'F'});
  // The size leaves out the first 8 of the 44 header bytes. One second of mono at 44100 has 88200
  // data bytes and gives 88236 here.
  Put32(b, 36 + dataBytes);
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put32(b, 16);
  Put16(b, 1);
  Put16(b, static_cast<uint16_t>(wave.channels));
  Put32(b, static_cast<uint32_t>(wave.rate));
  Put32(b, static_cast<uint32_t>(wave.rate * wave.channels * 2));
  Put16(b, static_cast<uint16_t>(wave.channels * 2));
  Put16(b, 16);
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  Put32(b, dataBytes);
  // Scaling by 32767 keeps 1.0 within 16 bits. The range is not checked here; WriteWav does that
  // before it calls.
  for (float s : wave.samples) Put16(b, static_cast<uint16_t>(static_cast<int16_t>(std::lround(s * 32767.0f))));
  return b;
}

bool WriteWav(const std::string& path, const WaveBuffer& wave, std::string* error) {
  for (float s : wave.samples)
    if (!(std::fabs(s) <= 1.0f)) return Fail(error, path + ": a sample lies outside -1..1 and would clip");
  std::vector<uint8_t> bytes = EncodeWav(wave);
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) return Fail(error, path + ": cannot be written");
  return true;
}

}  // namespace Soundgen
