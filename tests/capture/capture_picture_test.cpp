// The plain steps of a capture: the file's name, the rectangle grabbed, the quarter turn.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/texture.h"
#include "playscreen/capture/capture_picture.h"

namespace {

using Engine::RectInt;
using Sticker::CapturePicture;

// Three static helpers are checked without a scene or a camera: a title and a time become a file
// name, two screen corners become a pixel rectangle, and an image is turned upright. Each test
// feeds plain values and compares whole results, mostly from tables whose rows name the edge case.
TEST(CapturePictureName, TitleAndLocalTimeOnATwentyFourHourClock) {
  Platform::DateTime garden{2024, 3, 5, 14, 7, 9, 0, 60};
  EXPECT_EQ(CapturePicture::FileName("Garden", garden), "Garden_2024-03-05_14-07-09.png");
  // Midnight must read 00, and the 999 in the second to last place must leave no trace in the
  // name.
  Platform::DateTime newYear{2027, 12, 31, 0, 0, 0, 999, 0};
  EXPECT_EQ(CapturePicture::FileName("Night Sky", newYear), "Night Sky_2027-12-31_00-00-00.png");
}

// Whatever the title holds, the file stays a plain name inside the album.
TEST(CapturePictureName, TheTitleKeepsOnlySafeCharacters) {
  // Characters are dropped before the ends are trimmed: the accented title loses its non-ASCII
  // bytes, and then the space left after "Caf". A title with nothing left becomes "picture". The
  // one with a zero byte is built with its length, since a plain literal would end at that byte.
  const struct {
    std::string title, expected;
  } cases[] = {
      {"Garden", "Garden"},
      {"Under_the-Sea 2", "Under_the-Sea 2"},
      {"../../etc/passwd", "etcpasswd"},
      {"a/b\\c", "abc"},
      {"Hello, World!", "Hello World"},
      {"  padded  ", "padded"},
      {"", "picture"},
      {"   ", "picture"},
      {"..", "picture"},
      {"/", "picture"},
      {"Caf\xc3\xa9 \xe2\x98\x95", "Caf"},
      {std::string("nul\0byte", 8), "nulbyte"},
      {std::string(100, 'x'), std::string(CapturePicture::MaxTitleLength, 'x')},
  };
  for (const auto& c : cases) {
    const std::string safe = CapturePicture::SafeTitle(c.title);
    EXPECT_EQ(safe, c.expected) << "title: " << c.title;
    EXPECT_EQ(safe.find('/'), std::string::npos);
  }
}

TEST(CapturePictureGrab, TheRectangleIsClampedToTheFrame) {
  const struct {
    const char* what;
    Engine::Vector2 min, max;
    RectInt expected;
  } cases[] = {
      {"inside", {10, 20}, {110, 220}, {10, 20, 100, 200}},
      {"corners given the other way round", {110, 220}, {10, 20}, {10, 20, 100, 200}},
      {"fractions truncated", {10.7f, 20.2f}, {110.9f, 220.5f}, {10, 20, 100, 200}},
      {"wider than the frame", {-50, 100}, {1130, 500}, {0, 100, 1080, 400}},
      {"over the bottom-right corner", {1000, 1800}, {1200, 2100}, {1000, 1800, 80, 120}},
      {"left of the frame", {-300, 0}, {-10, 100}, {}},
      {"below the frame", {0, 1920}, {100, 2000}, {}},
      {"no width", {50, 50}, {50, 400}, {}},
  };
  // A rectangle that misses the frame or has no width must equal a default RectInt, with its
  // position cleared too. For one that sticks out, 1000 to 1200 is cut at 1080 and leaves a width
  // of 80.
  for (const auto& c : cases) EXPECT_EQ(CapturePicture::GrabRect(c.min, c.max, 1080, 1920), c.expected) << c.what;
}

// A 3 x 2 image, its pixels numbered in reading order, turned a quarter anticlockwise:
//   0 1 2          2 5
//   3 4 5    ->    1 4
//                  0 3
TEST(CapturePictureTurn, ALandscapeImageTurnsAQuarterAnticlockwise) {
  // The pixel at (x, y) moves to (y, width - 1 - x): the 2 at (2, 0) lands at (0, 0), and the 0 at
  // (0, 0) lands at (0, 2).
  Engine::Texture image(3, 2, {0, 1, 2, 3, 4, 5});
  auto turned = CapturePicture::TurnUpright(image);
  ASSERT_EQ(turned->width(), 2);
  ASSERT_EQ(turned->height(), 3);
  EXPECT_EQ(turned->pixels(), (std::vector<uint32_t>{2, 5, 1, 4, 0, 3}));
}

}  // namespace
