// Where the portrait game sits on screens of any shape, and the first window's size.
#include <gtest/gtest.h>

#include "engine/render/backend/letterbox.h"
#include "engine/render/backend/software_target.h"
#include "engine/render/texture.h"
#include "render_fixture.h"

namespace Engine::RenderTest {
namespace {

struct FitCase {
  const char* what;
  int width, height, aspectW, aspectH;
  RectInt box;
};

TEST(LetterboxTest, FitsTheAspectCentredWithBarsOnTheLongSide) {
  const FitCase cases[] = {
      {"the phone shape exactly", 540, 1170, 540, 1170, {0, 0, 540, 1170}},
      {"a landscape window: bars at the sides", 1920, 1080, 540, 1170, {711, 0, 498, 1080}},
      {"a taller window: bars above and below", 540, 1400, 540, 1170, {0, 115, 540, 1170}},
      {"a doubled drawable keeps the aspect", 952, 2064, 540, 1170, {0, 1, 952, 2062}},
      {"a square", 1000, 1000, 1, 2, {250, 0, 500, 1000}},
      {"no aspect fills the window", 300, 200, 0, 0, {0, 0, 300, 200}},
      {"a sliver keeps a pixel", 1, 1000, 2, 1, {0, 499, 1, 1}},
      {"no window is no box", 0, 500, 1, 2, {}},
      {"sizes whose product passes an int", 8192, 8192, 1000000, 1000001, {0, 0, 8192, 8192}},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Letterbox::Fit(c.width, c.height, c.aspectW, c.aspectH), c.box);
  }
}

TEST(LetterboxTest, TheFirstWindowFitsTheUsableAreaWithItsFrame) {
  // A 1080-line screen: the inside plus 48 lines of frame fill the height, centred across.
  EXPECT_EQ(Letterbox::FirstWindow({0, 0, 1920, 1080}, 540, 1170, 48), (RectInt{722, 0, 476, 1032}));
  // A panel on top and a dock on the left move the area; the window stays inside it.
  EXPECT_EQ(Letterbox::FirstWindow({70, 30, 1850, 1050}, 540, 1170, 48), (RectInt{764, 30, 462, 1002}));
  // A short, narrow area: the width limits it, and it is centred in what is left.
  EXPECT_EQ(Letterbox::FirstWindow({0, 0, 300, 1200}, 540, 1170, 48), (RectInt{0, 251, 300, 650}));
  // A frame taller than the area still leaves a window.
  EXPECT_FALSE(Letterbox::FirstWindow({0, 0, 800, 40}, 540, 1170, 48).empty());
}

TEST(LetterboxTest, ARememberedWindowMustStillBeReachable) {
  const RectInt usable{0, 0, 1920, 1080};
  struct Case {
    const char* what;
    RectInt window;
    bool fits;
  } cases[] = {
      {"where it was", {722, 0, 476, 1032}, true},
      {"partly off the right edge, its title still grabbable", {1800, 100, 476, 900}, true},
      {"off the right edge", {1900, 100, 476, 900}, false},
      {"above the screen", {700, -30, 476, 900}, false},
      {"a display that has gone (far right)", {2500, 0, 476, 1032}, false},
      {"taller than the screen", {700, 0, 476, 1200}, false},
      {"no size", {700, 0, 0, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Letterbox::StillFits(c.window, usable, 100), c.fits);
  }
}

// The window's target draws into its box: sizes, clears, clips and reads are the box's,
// and nothing lands on the bars.
TEST(LetterboxTest, AViewportDrawsOnlyInsideTheBox) {
  SoftwareTarget target(20, 10);
  target.Clear(kBlue);
  target.SetViewport(RectInt{5, 0, 10, 10});
  EXPECT_EQ(target.width(), 10);
  EXPECT_EQ(target.height(), 10);
  target.Clear(kRed);
  FillRect(target, 0, 0, 2, 2, kGreen);
  target.SetClip(RectInt{8, 0, 2, 10});
  target.Clear(kGreen);
  target.SetClip(std::nullopt);
  auto frame = target.Capture();
  EXPECT_TRUE(Near(frame->GetPixel(2, 5), kBlue)) << "the bar was drawn on";
  EXPECT_TRUE(Near(frame->GetPixel(17, 5), kBlue)) << "the bar was drawn on";
  EXPECT_TRUE(Near(frame->GetPixel(6, 5), kRed));
  EXPECT_TRUE(Near(frame->GetPixel(5, 0), kGreen)) << "a draw at the box's origin";
  EXPECT_TRUE(Near(frame->GetPixel(13, 5), kGreen)) << "a clip inside the box";
  EXPECT_TRUE(Near(frame->GetPixel(15, 5), kBlue)) << "the clip ran past the box";
  auto read = target.ReadPixels(RectInt{0, 0, 2, 2});
  ASSERT_TRUE(read);
  EXPECT_TRUE(Near(read->GetPixel(0, 0), kGreen)) << "reads are within the box";
  target.SetViewport(std::nullopt);
  EXPECT_EQ(target.width(), 20);
}

}  // namespace
}  // namespace Engine::RenderTest
