/*
 * Tests textures whose pixels are decoded late. OpenPNG checks a file's chunks and gives the size
 * at once, the pixels are decoded on the first access or ahead of time on the shared
 * BackgroundQueue, and LoadPNG supplies the result to compare with. PendingPixels, the piece that
 * runs a decoder once and hands over its outcome, is also tested alone. Since the queue is shared,
 * tests wait for it or stop it before what its work uses goes away.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/background_queue.h"
#include "engine/core/log.h"
#include "engine/render/pending_pixels.h"
#include "engine/render/texture.h"
#include "png_file.h"

namespace Engine {
namespace {

using namespace PngFixture;

std::filesystem::path TempPath(const std::string& name) {
  return std::filesystem::path(::testing::TempDir()) / ("texture_decoding_" + name);
}

// The stream is a temporary, so the file is flushed and closed when the statement ends and can be
// opened right after.
void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

// A picture with a different value in every channel of every pixel, saved as the book
// compiler's two kinds: RGBA and RGB.
struct Pictures {
  std::filesystem::path rgba = TempPath("rgba.png");
  std::filesystem::path rgb = TempPath("rgb.png");
  Pictures() {
    // The size keeps each channel within a byte: the largest values are 22 * 11 = 242, 8 * 27 =
    // 216, 22 * 8 = 176 and 40 + 22 + 8 = 70.
    Texture t(23, 9);
    for (int y = 0; y < t.height(); ++y)
      for (int x = 0; x < t.width(); ++x) t.SetPixel(x, y, Color::FromRGBA8(x * 11, y * 27, x * y, 40 + x + y));
    std::string error;
    EXPECT_TRUE(t.SavePNG(rgba, &error)) << error;
    WriteFile(rgb, t.EncodeRgbPNG(&error));
  }
  ~Pictures() {
    // The queue is stopped first so that no decode is still running when the files are removed.
    BackgroundQueue::Shared().Stop();
    std::filesystem::remove(rgba);
    std::filesystem::remove(rgb);
  }
};

TEST(TextureDecodingTest, OpenedPicturesDecodeOnTheirFirstReadToWhatLoadingGives) {
  const Pictures pictures;
  // Every way of reading or changing the pixels decodes them first.
  const std::vector<std::pair<const char*, std::function<void(Texture&)>>> reads = {
      {"pixels", [](Texture& t) { (void)t.pixels(); }},
      {"a pixel", [](Texture& t) { (void)t.GetPixel(0, 0); }},
      {"a copy", [](Texture& t) { Texture copy(t); }},
      {"an assignment", [](Texture& t) {
         Texture other(1, 1);
         other = t;
       }},
      {"mutable pixels", [](Texture& t) { (void)t.mutablePixels(); }},
      {"one pixel set", [](Texture& t) { t.SetPixel(1, 1, t.GetPixel(1, 1)); }},
      {"made opaque", [](Texture& t) { t.MakeOpaque(); }},
  };
  for (const auto& path : {pictures.rgba, pictures.rgb}) {
    std::string error;
    const auto loaded = Texture::LoadPNG(path, &error);
    ASSERT_TRUE(loaded) << error;
    for (const auto& [name, read] : reads) {
      // Opened anew for each way of reading, because a texture that has been decoded once could
      // not show that the next access decodes it.
      const auto opened = Texture::OpenPNG(path, &error);
      ASSERT_TRUE(opened) << error;
      // The size is known before any pixel is decoded, and asking for it must not trigger the
      // decode. That is why decoded() is checked again only after the read.
      EXPECT_FALSE(opened->decoded()) << name;
      EXPECT_EQ(opened->width(), 23);
      EXPECT_EQ(opened->height(), 9);
      read(*opened);
      EXPECT_TRUE(opened->decoded()) << name;
      // A copy, so that the opaque case can change it without spoiling the comparison for the
      // others. Alpha is the top byte of a pixel; for the RGB file the change makes no difference.
      std::vector<uint32_t> expected = loaded->pixels();
      if (std::string(name) == "made opaque")
        for (uint32_t& p : expected) p |= 0xFF000000u;
      EXPECT_EQ(opened->pixels(), expected) << path << " " << name;
    }
  }
}

TEST(TextureDecodingTest, PicturesDecodedAheadOnTheQueueAreWholeWhenRead) {
  const Pictures pictures;
  std::string error;
  const auto loaded = Texture::LoadPNG(pictures.rgba, &error);
  ASSERT_TRUE(loaded) << error;
  std::vector<std::shared_ptr<Texture>> opened;
  for (int i = 0; i < 8; ++i) {
    opened.push_back(Texture::OpenPNG(pictures.rgba, &error));
    ASSERT_TRUE(opened.back()) << error;
    opened.back()->DecodeAhead();
  }
  // One read while the queue may still be at it, one texture dropped before it gets there.
  EXPECT_EQ(opened[5]->pixels(), loaded->pixels());
  // Drops the test's reference while the decode may still be queued or running; the queue has to
  // cope with the texture being gone.
  opened[7].reset();
  BackgroundQueue::Shared().Wait();
  // Stops before index 7, which is null now.
  for (size_t i = 0; i < 7; ++i) {
    // After Wait the pixels are ready, but decoded() stays false until the texture itself is read.
    // Texture 5 was read above, so it alone is true here; the next line then reads the rest.
    EXPECT_EQ(opened[i]->decoded(), i == 5) << "the queue decodes; the texture takes them when read";
    EXPECT_EQ(opened[i]->pixels(), loaded->pixels()) << i;
  }
}

TEST(TextureDecodingTest, DamageOnlyInflatingFindsLeavesTheTextureClearAndLogsWhy) {
  // The chunks and their CRCs are whole; the only row names a filter that does not exist.
  PngFile png;
  // Two pixels in one row, 8 bits per channel, colour type 6 (RGBA). A row is therefore one filter
  // byte and 8 bytes of colour, the 9 bytes given below. PNG defines filters 0 to 4, so 7 is
  // unknown.
  png.Header(2, 1, 8, 6);
  png.Chunk("IDAT", ZlibStored({7, 1, 2, 3, 4, 5, 6, 7, 8}));
  png.Chunk("IEND", {});
  const auto path = TempPath("unknown_filter.png");
  WriteFile(path, png.bytes);
  std::string error;
  const auto texture = Texture::OpenPNG(path, &error);
  ASSERT_TRUE(texture) << error;
  // Capture starts after opening, so the message found below comes from the read.
  Log::Capture log;
  EXPECT_EQ(texture->pixels(), std::vector<uint32_t>(2, 0));
  EXPECT_TRUE(log.Contains("unknown_filter.png: a row has an unknown filter"));

  // Damage the chunk walk finds still refuses the file when it is opened.
  png.bytes[png.bytes.size() - 20] ^= 1;
  // The last 12 bytes are the IEND chunk and the 4 before them IDAT's CRC, so the flipped byte, 20
  // from the end, lies in IDAT's data and its stored CRC no longer matches.
  WriteFile(path, png.bytes);
  EXPECT_FALSE(Texture::OpenPNG(path, &error));
  EXPECT_NE(error.find("CRC"), std::string::npos) << error;
  std::filesystem::remove(path);
}

TEST(TextureDecodingTest, PendingPixelsDecodeOnceAndAFailureIsClearWithItsReason) {
  struct Case {
    const char* name;
    std::function<bool(std::vector<uint32_t>&, std::string*)> decoder;
    std::vector<uint32_t> expected;
    std::string error;
  };
  // A decoder that fails or gives the wrong number of pixels must yield 3 clear pixels, whatever
  // it had written: neither the 9 nor the {1, 2} may show through.
  const std::vector<Case> cases = {
      {"decoded", [](std::vector<uint32_t>& p, std::string*) { p = {1, 2, 3}; return true; }, {1, 2, 3}, ""},
      {"failed",
       [](std::vector<uint32_t>& p, std::string* why) {
         p = {9};
         *why = "torn";
         return false;
       },
       {0, 0, 0},
       "torn"},
      {"another size", [](std::vector<uint32_t>& p, std::string*) { p = {1, 2}; return true; }, {0, 0, 0},
       "the picture decodes to another size"},
  };
  for (const Case& c : cases) {
    std::atomic<int> runs = 0;
    // Promises 3 pixels. The decoder holds references to runs and c, so it must not run after this
    // pass of the loop.
    auto pending = std::make_shared<PendingPixels>(3, [&](std::vector<uint32_t>& p, std::string* why) {
      ++runs;
      return c.decoder(p, why);
    });
    // The queue and this thread both ask; it decodes once.
    BackgroundQueue::Shared().Post([pending] { pending->Run(); });
    std::string error;
    EXPECT_EQ(pending->Take(&error), c.expected) << c.name;
    EXPECT_EQ(error, c.error) << c.name;
    // Lets the posted Run finish before runs is read, so a second decode would be counted and
    // nothing outlives the locals.
    BackgroundQueue::Shared().Wait();
    EXPECT_EQ(runs, 1) << c.name;
    EXPECT_TRUE(pending->decoded()) << c.name;
  }
}

}  // namespace
}  // namespace Engine
