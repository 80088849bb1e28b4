/*
 * Checks Texture as a store of packed pixels: saving and loading PNG files, the byte order, reads
 * outside the picture, and the marks by which others can follow a texture. The id names one
 * texture object, the version grows with its changes, and the life token tells when the object is
 * gone. File functions report failure through their result and fill in an error text.
 */
#include "engine/render/texture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "render_fixture.h"

namespace Engine::RenderTest {
namespace {

std::filesystem::path TempPath(const std::string& name) {
  return std::filesystem::path(::testing::TempDir()) / ("render_texture_" + name);
}

TEST(TextureTest, PngRoundTripKeepsEveryChannelAndAlpha) {
  Texture t(3, 2);
  t.SetPixel(0, 0, kRed);
  t.SetPixel(1, 0, kGreen);
  t.SetPixel(2, 0, kBlue);
  // Four different channel values make a swapped or dropped channel visible.
  t.SetPixel(0, 1, Color::FromRGBA8(10, 20, 30, 40));
  t.SetPixel(1, 1, Color::clear());
  t.SetPixel(2, 1, Color::FromRGBA8(255, 255, 255, 128));
  auto path = TempPath("roundtrip.png");
  std::string error;
  ASSERT_TRUE(t.SavePNG(path, &error)) << error;
  auto back = Texture::LoadPNG(path, &error);
  ASSERT_TRUE(back) << error;
  ASSERT_EQ(back->width(), 3);
  ASSERT_EQ(back->height(), 2);
  // Fully transparent pixels may lose their colour in a PNG encoder; compare the rest exactly.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) {
      if (x == 1 && y == 1) {
        // Index 4 is row 1, column 1 in a picture 3 wide, and the top byte holds the alpha.
        EXPECT_EQ(back->pixels()[4] >> 24, 0u);
        continue;
      }
      EXPECT_EQ(back->pixels()[y * 3 + x], t.pixels()[y * 3 + x]) << x << "," << y;
    }
  std::filesystem::remove(path);
}

TEST(TextureTest, LoadingMissingOrBrokenFilesReportsWhy) {
  std::string error;
  EXPECT_FALSE(Texture::LoadPNG(TempPath("missing.png"), &error));
  // The message has to name the file, not just say that loading failed.
  EXPECT_NE(error.find("missing.png"), std::string::npos);

  auto broken = TempPath("broken.png");
  // The temporary stream closes at the end of this statement, so the text is on disk before
  // LoadPNG reads it.
  std::ofstream(broken) << "not a picture";
  error.clear();
  EXPECT_FALSE(Texture::LoadPNG(broken, &error));
  EXPECT_FALSE(error.empty());
  std::filesystem::remove(broken);

  Texture empty(0, 0);
  error.clear();
  // A texture without pixels cannot be saved, and this too must give a reason.
  EXPECT_FALSE(empty.SavePNG(TempPath("empty.png"), &error));
  EXPECT_FALSE(error.empty());
}

TEST(TextureTest, PixelsArePackedRedInTheLowByte) {
  Texture t(1, 1);
  t.SetPixel(0, 0, Color::FromRGBA8(0x11, 0x22, 0x33, 0x44));
  EXPECT_EQ(t.pixels()[0], 0x44332211u);
  EXPECT_TRUE(Near(t.GetPixel(0, 0), Color::FromRGBA8(0x11, 0x22, 0x33, 0x44), 0.001f));
  // Reads outside the picture, here left of it and one row past its end, give transparent instead
  // of failing.
  EXPECT_EQ(t.GetPixel(-1, 0), Color::clear());
  EXPECT_EQ(t.GetPixel(0, 1), Color::clear());
}

TEST(TextureTest, EveryChangeMovesTheVersionAndCopiesAreNewImages) {
  Texture t(2, 2, {1, 2});  // too short: filled up with transparent pixels
  ASSERT_EQ(t.pixels().size(), 4u);
  EXPECT_EQ(t.pixels()[3], 0u);
  uint64_t v = t.version();
  t.SetPixel(0, 0, kRed);
  EXPECT_GT(t.version(), v);
  v = t.version();
  // Asking for writable pixels already counts as a change, even though nothing is written here.
  t.mutablePixels();
  EXPECT_GT(t.version(), v);

  Texture copy(t);
  EXPECT_NE(copy.id(), t.id());
  EXPECT_EQ(copy.pixels(), t.pixels());
  copy.SetPixel(0, 0, kBlue);
  EXPECT_TRUE(Near(t.GetPixel(0, 0), kRed));

  Texture other(1, 1);
  uint64_t id = other.id(), before = other.version();
  other = t;
  // Assignment keeps the target's id and raises its version, while copy construction makes a new
  // id. Anyone who remembers both values therefore notices the new content.
  EXPECT_EQ(other.id(), id);
  EXPECT_GT(other.version(), before);
  EXPECT_EQ(other.width(), 2);
}

TEST(TextureTest, LifeTokenExpiresWithTheTexture) {
  auto t = std::make_shared<Texture>(1, 1);
  auto token = t->LifeToken();
  EXPECT_FALSE(token.expired());
  // The token does not keep the texture alive: dropping the last shared_ptr expires it.
  t.reset();
  EXPECT_TRUE(token.expired());
}

}  // namespace
}  // namespace Engine::RenderTest
