#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/render/backend/software_target.h"
#include "render_fixture.h"

namespace Engine::RenderTest {
namespace {

constexpr int kW = 64, kH = 48;

// A picture whose every texel differs, so a draw sampled any other way shows.
std::shared_ptr<Texture> Gradient() {
  auto t = std::make_shared<Texture>(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) t->SetPixel(x, y, {x / 15.0f, y / 15.0f, 0.5f, (8 + x + y) / 38.0f});
  return t;
}

void Quad(DrawTarget& target, const Texture* texture, float x, float y, float w, float h, Color c,
          BlendMode blend = BlendMode::Alpha) {
  const Vertex2D v[4] = {{{x, y}, c, {0, 0}}, {{x + w, y}, c, {1, 0}}, {{x, y + h}, c, {0, 1}}, {{x + w, y + h}, c, {1, 1}}};
  const int idx[6] = {0, 1, 2, 1, 3, 2};
  target.DrawGeometry(texture, v, idx, blend);
}

void Triangle(DrawTarget& target, float x, float y) {
  const Vertex2D v[3] = {{{x, y}, {1, 0, 0, 0.6f}, {}}, {{x + 30.5f, y + 3}, {0, 1, 0, 0.9f}, {}},
                         {{x + 7, y + 25.25f}, {0, 0, 1, 0.3f}, {}}};
  const int idx[3] = {0, 1, 2};
  target.DrawGeometry(nullptr, v, idx);
}

struct Scene {
  std::shared_ptr<Texture> picture = Gradient();
  std::shared_ptr<Texture> sticker = Gradient();
};

// Frame `f` of a case: what the game would draw in it.
using Frame = std::function<void(DrawTarget&, Scene&, int f)>;

// The same base every case builds on: a clear, a stretched picture, blended overlaps.
void Base(DrawTarget& t, Scene& s) {
  t.SetClip(std::nullopt);
  t.Clear(kBlack);
  Quad(t, s.picture.get(), -5.5f, 2.25f, 80.3f, 41.7f, kWhite);
  Quad(t, nullptr, 10, 10, 30, 20, {0.2f, 0.4f, 0.9f, 0.5f});
  Triangle(t, 20, 5);
}

struct ReuseCase {
  ReuseCase(std::string n, Frame f, int drawn = -1, Frame b = {})
      : name(std::move(n)), frame(std::move(f)), drawnInThirdFrame(drawn), between(std::move(b)) {}
  std::string name;
  Frame frame;
  // When set: clears and draws sent in frame 3, when the frames before were alike.
  int drawnInThirdFrame;
  // Drawn after each frame, outside any.
  Frame between;
};

void PrintTo(const ReuseCase& c, std::ostream* os) { *os << c.name; }

std::vector<ReuseCase> Cases() {
  return {
      {"AlikeFramesCopyTheKeptPicture", [](DrawTarget& t, Scene& s, int) { Base(t, s); }, 1},
      {"OnlyTheTopDrawMoves",
       [](DrawTarget& t, Scene& s, int f) {
         Base(t, s);
         Quad(t, s.sticker.get(), 8.0f + f * 3.3f, 6.5f + f, 21, 17, kWhite);
       },
       2},
      {"ADrawInTheMiddleMoves",
       [](DrawTarget& t, Scene& s, int f) {
         t.SetClip(std::nullopt);
         t.Clear(kBlack);
         Quad(t, s.picture.get(), -5.5f, 2.25f, 80.3f, 41.7f, kWhite);
         Triangle(t, 20.0f + f, 5);
         Quad(t, nullptr, 10, 10, 30, 20, {0.2f, 0.4f, 0.9f, 0.5f});
       }},
      {"ATexturesPixelsChange",
       [](DrawTarget& t, Scene& s, int f) {
         if (f == 3) s.picture->SetPixel(3, 3, kGreen);
         Base(t, s);
       }},
      {"TheFrameGrowsAndShrinks",
       [](DrawTarget& t, Scene& s, int f) {
         Base(t, s);
         for (int i = 0; i < f % 3; ++i) Quad(t, s.sticker.get(), 4.0f + i * 9, 30, 12, 12, kWhite);
       }},
      {"TheClipChanges",
       [](DrawTarget& t, Scene& s, int f) {
         Base(t, s);
         t.SetClip(RectInt{5 + f, 4, 30, 30});
         Quad(t, s.sticker.get(), 0, 0, 50, 40, kWhite, BlendMode::Additive);
       }},
      {"TheClearChangesColour",
       [](DrawTarget& t, Scene& s, int f) {
         t.SetClip(std::nullopt);
         t.Clear(f % 2 ? kBlack : kBlue);
         Quad(t, s.picture.get(), 2, 2, 30, 30, {1, 1, 1, 0.5f});
       }},
      {"AMaskLayerOpensEveryFrame",
       [](DrawTarget& t, Scene& s, int f) {
         Base(t, s);
         ASSERT_TRUE(t.PushLayer());
         Quad(t, s.sticker.get(), 6.0f + f, 6, 40, 30, kWhite);
         std::vector<uint8_t> coverage(kW * kH, 0);
         for (int y = 10; y < 30; ++y)
           for (int x = 0; x < kW; ++x) coverage[y * kW + x] = static_cast<uint8_t>(x * 4);
         t.PopLayer(coverage, false);
         Quad(t, nullptr, 30, 20, 10, 10, {1, 1, 0, 0.7f}, BlendMode::Multiply);
       }},
      {"PixelsReadInTheMiddleOfAFrameAreUpToDate",
       [](DrawTarget& t, Scene& s, int f) {
         Base(t, s);
         auto read = t.ReadPixels();
         ASSERT_TRUE(read);
         // Drawn back half lit, so a stale read would show in the picture.
         Quad(t, read.get(), 0, 0, kW / 2.0f, kH / 2.0f, {1, 1, 1, 0.5f});
         Quad(t, s.sticker.get(), 30.0f + f, 30, 9, 9, kWhite);
       }},
      {"AFrameThatDoesNotStartWithAClearKeepsWhatWasThere",
       [](DrawTarget& t, Scene& s, int f) {
         // Only the left half is cleared; between frames the right half is drawn on
         // outside any frame (below), which must survive the kept picture.
         t.SetClip(RectInt{0, 0, kW / 2, kH});
         t.Clear(kBlack);
         t.SetClip(std::nullopt);
         Quad(t, s.picture.get(), 4, 4, 20, 20, kWhite);
         Quad(t, s.sticker.get(), 10.0f + f, 20, 8, 8, kWhite);
       },
       -1,
       [](DrawTarget& t, Scene&, int f) { Quad(t, nullptr, 40, 0, 8.0f + f, 40, {0, 1, f / 6.0f, 1}); }},
  };
}

class FrameReuseTest : public ::testing::TestWithParam<ReuseCase> {};

// Frames drawn with reuse look exactly as the same draws straight to the renderer, pixel
// for pixel, frame after frame.
TEST_P(FrameReuseTest, LooksExactlyAsDrawingEverything) {
  const ReuseCase& c = GetParam();
  SoftwareTarget reused(kW, kH), plain(kW, kH);
  ASSERT_TRUE(reused.valid() && plain.valid());
  Scene a, b;
  for (int f = 1; f <= 6; ++f) {
    reused.BeginFrame();
    c.frame(reused, a, f);
    reused.EndFrame();
    c.frame(plain, b, f);
    if (f == 3 && c.drawnInThirdFrame >= 0) {
      EXPECT_EQ(reused.drawnLastFrame(), static_cast<size_t>(c.drawnInThirdFrame));
    }
    ASSERT_EQ(reused.Capture()->pixels(), plain.Capture()->pixels()) << "frame " << f;
    if (c.between) {
      c.between(reused, a, f);
      c.between(plain, b, f);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Frames, FrameReuseTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

// The window's box: the kept picture goes back into the box, never over the bars.
TEST(FrameReuseViewportTest, TheKeptPictureStaysInTheBox) {
  SoftwareTarget reused(kW + 10, kH), plain(kW + 10, kH);
  Scene a, b;
  for (SoftwareTarget* t : {&reused, &plain}) {
    t->Clear(kRed);
    t->SetViewport(RectInt{5, 0, kW, kH});
  }
  for (int f = 1; f <= 4; ++f) {
    reused.BeginFrame();
    Base(reused, a);
    Quad(reused, a.sticker.get(), 3.0f * f, 9, 12, 12, kWhite);
    reused.EndFrame();
    Base(plain, b);
    Quad(plain, b.sticker.get(), 3.0f * f, 9, 12, 12, kWhite);
    // The capture is the whole output, bars and all.
    ASSERT_EQ(reused.Capture()->pixels(), plain.Capture()->pixels()) << "frame " << f;
  }
  EXPECT_EQ(reused.drawnLastFrame(), 2u);
}

}  // namespace
}  // namespace Engine::RenderTest
