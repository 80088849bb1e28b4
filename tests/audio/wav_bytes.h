/*
 * Builds a WAV in memory, so that tests need no sound files. The small writers all append to one
 * vector, which makes the order of the calls the layout of the result.
 */
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// A PCM WAV of silence: `seconds` long at the given format, with optional extra chunks
// before the sample data (as editors write them).
inline std::vector<uint8_t> MakeWav(double seconds, int rate = 22050, int channels = 1, int bits = 16,
                                    const std::vector<std::pair<std::string, std::vector<uint8_t>>>& extra = {}) {
  std::vector<uint8_t> out;
  auto u16 = [&](uint32_t v) {
    out.push_back(v & 0xFF);
    out.push_back((v >> 8) & 0xFF);
  };
  // Low half first, and u16 puts the low byte first, so numbers come out little-endian as RIFF
  // requires.
  auto u32 = [&](uint32_t v) {
    u16(v & 0xFFFF);
    u16(v >> 16);
  };
  auto tag = [&](const std::string& t) { out.insert(out.end(), t.begin(), t.end()); };
  uint32_t blockAlign = static_cast<uint32_t>(channels * bits / 8);
  // Cut to whole sample frames before the multiplication: 0.5 s at the defaults is 11025 frames of
  // 2 bytes, 22050 bytes.
  uint32_t dataSize = static_cast<uint32_t>(seconds * rate) * blockAlign;
  tag("RIFF");
  u32(0);  // patched below
  tag("WAVE");
  tag("fmt ");
  u32(16);
  u16(1);
  u16(static_cast<uint32_t>(channels));
  u32(static_cast<uint32_t>(rate));
  u32(static_cast<uint32_t>(rate) * blockAlign);
  u16(blockAlign);
  u16(static_cast<uint32_t>(bits));
  for (const auto& [id, body] : extra) {
    tag(id);
    u32(static_cast<uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    // RIFF chunks start at even offsets; the padding byte is not counted in the chunk's size.
    if (body.size() % 2) out.push_back(0);
  }
  tag("data");
  u32(dataSize);
  out.insert(out.end(), dataSize, 0);
  // The RIFF size leaves out its own tag and size field, 8 bytes.
  uint32_t riff = static_cast<uint32_t>(out.size() - 8);
  for (int i = 0; i < 4; ++i) out[4 + i] = static_cast<uint8_t>(riff >> (8 * i));
  return out;
}
