/*
 * Checks how long a clip is judged to last and how clips are shared. Small WAV and Ogg files are
 * built in memory, measured from their headers and compared with known lengths. The clip tests
 * then go through loading from disk and from bytes, where the measured length ends up in the clip.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_length.h"
#include "engine/core/log.h"
#include "wav_bytes.h"

using namespace Engine;

namespace {

// An Ogg stream reduced to what the length depends on: the first page carrying the Vorbis
// identification header, then pages whose granule positions count samples.
std::vector<uint8_t> MakeOggVorbis(uint32_t rate, std::vector<uint64_t> granules) {
  std::vector<uint8_t> out;
  // Appends one page with a single segment. The segment's size is one byte and 255 would mean that
  // the packet continues, so a body must stay below 255 bytes; those used here have 30 and 40.
  auto page = [&](uint64_t granule, const std::vector<uint8_t>& body) {
    const char* capture = "OggS";
    out.insert(out.end(), capture, capture + 4);
    out.push_back(0);  // version
    out.push_back(0);  // header type
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(granule >> (8 * i)));
    out.insert(out.end(), 12, 0);  // serial, sequence, checksum
    out.push_back(1);
    out.push_back(static_cast<uint8_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
  };
  // Packet type 1, the codec name, a four-byte version of zero and two channels, which puts the
  // sample rate at byte 12.
  std::vector<uint8_t> id = {1, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, 2};
  for (int i = 0; i < 4; ++i) id.push_back(static_cast<uint8_t>(rate >> (8 * i)));
  // Fills the header to its full 30 bytes; the length does not depend on these fields.
  id.insert(id.end(), 14, 0);
  page(0, id);
  for (uint64_t g : granules) page(g, std::vector<uint8_t>(40, 0x55));
  return out;
}

struct LengthCase {
  const char* what;
  std::vector<uint8_t> bytes;
  // No value means that the length cannot be measured, which is different from a length of zero.
  std::optional<double> seconds;
};

TEST(AudioLength, MeasuresWavAndOggHeadersWithoutDecoding) {
  // One second at 8000 one-byte samples is 8000 bytes, so cutting 4000 leaves 0.5 s.
  std::vector<uint8_t> truncated = MakeWav(1.0, 8000, 1, 8);
  truncated.resize(truncated.size() - 4000);  // header still claims a full second
  std::vector<uint8_t> noFormat = MakeWav(1.0);
  noFormat[12] = 'x';  // the fmt chunk is no longer recognised
  // The granule divided by the rate gives the Ogg length: 72000 / 48000 = 1.5 s. An all-ones
  // granule marks a page on which no packet ends, so the page before it counts and 44100 / 44100 =
  // 1.0 s.
  const LengthCase cases[] = {
      {"mono 16-bit", MakeWav(0.5, 22050, 1, 16), 0.5},
      {"stereo 16-bit 44.1k", MakeWav(2.0, 44100, 2, 16), 2.0},
      {"odd-sized chunk before the data is padded", MakeWav(0.25, 8000, 1, 8, {{"LIST", {1, 2, 3}}}), 0.25},
      {"data cut short plays what is there", truncated, 0.5},
      {"sample data without a format", noFormat, std::nullopt},
      {"vorbis ends at the last page's granule", MakeOggVorbis(48000, {48000, 72000}), 1.5},
      {"vorbis skips a last page with no finished packet", MakeOggVorbis(44100, {44100, ~uint64_t{0}}), 1.0},
      {"not audio", std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o'}, std::nullopt},
      {"empty", {}, std::nullopt},
  };
  for (const auto& c : cases) {
    auto got = MeasureAudioLength(c.bytes);
    // Stops on a mismatch, so both values are known to be present when they are compared below.
    ASSERT_EQ(got.has_value(), c.seconds.has_value()) << c.what;
    if (got) {
      EXPECT_NEAR(*got, *c.seconds, 1e-9) << c.what;
    }
  }
}

TEST(AudioClip, LoadSharesOneClipPerPathWhileItIsHeld) {
  auto dir = std::filesystem::temp_directory_path() / ("stickerbook_clip_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  {
    std::vector<uint8_t> wav = MakeWav(0.75, 8000);
    std::ofstream(dir / "pop.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
  }
  auto a = AudioClip::Load(dir / "pop.wav");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->name(), "pop");
  EXPECT_NEAR(a->length(), 0.75, 1e-9);
  EXPECT_EQ(AudioClip::Load(dir / "." / "pop.wav"), a) << "the same file by another spelling";

  // The id is kept instead of the pointer, because a new clip could be given the address of the
  // freed one.
  uint64_t firstId = a->id();
  a.reset();
  auto b = AudioClip::Load(dir / "pop.wav");
  ASSERT_TRUE(b);
  EXPECT_NE(b->id(), firstId) << "nobody held the clip, so it was loaded afresh";

  Log::Capture log;
  EXPECT_EQ(AudioClip::Load(dir / "missing.wav"), nullptr);
  EXPECT_TRUE(log.Contains("missing.wav"));
  std::filesystem::remove_all(dir);
}

TEST(AudioClip, UnknownFormatStillLoadsButWarnsItsLengthIsUnknown) {
  Log::Capture log;
  auto clip = AudioClip::FromBytes("tune", {'I', 'D', '3', 0});
  ASSERT_TRUE(clip);
  // An unmeasurable clip is still returned, with length 0, so callers cannot take a non-null clip
  // as proof of a known length.
  EXPECT_EQ(clip->length(), 0);
  EXPECT_EQ(log.Count("tune"), 1u);
}

}  // namespace
