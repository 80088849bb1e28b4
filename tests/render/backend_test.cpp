/*
 * Tests the drawing backends by reading pixels back: the headless one, the software target under
 * it, and a real window where one can be opened. Fixture tests place quads in a world, render
 * through the shared pipeline and sample the captured frame; the software target tests pass
 * vertices straight to the target. Pipeline and world are shared state, so tests compare render
 * counts with an earlier value, and those that open a window restore the screen size at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/render/backend/software_target.h"
#include "engine/render/backend/window_backend.h"
#include "render_fixture.h"

namespace Engine::RenderTest {
namespace {

TEST_F(RenderFixture, HeadlessDrawsOnlyWhenAsked) {
  Quad(kRed, {0, 0, 0});
  auto& pipeline = RenderPipeline::Instance();
  uint64_t before = pipeline.renderCount();
  for (int i = 0; i < 5; ++i) World::Get().Step(1.0f / 60);
  EXPECT_EQ(pipeline.renderCount(), before);
  // Still transparent: stepping the world draws nothing, not even the camera's background.
  EXPECT_TRUE(Near(backend->Capture()->GetPixel(100, 100), Color::clear(), 0.001f));
  backend->Render();
  EXPECT_EQ(pipeline.renderCount(), before + 1);
  EXPECT_TRUE(Near(backend->Capture()->GetPixel(100, 100), kRed));
}

TEST_F(RenderFixture, HeadlessSavesTheFrameAsPng) {
  Quad(kGreen, {0, 0, 0});
  backend->Render();
  auto path = std::filesystem::path(::testing::TempDir()) / "render_headless_frame.png";
  std::string error;
  ASSERT_TRUE(backend->SavePNG(path, &error)) << error;
  // Read back from disk, so the size and colours below are those of the file and not of the frame
  // in memory.
  auto loaded = Texture::LoadPNG(path, &error);
  ASSERT_TRUE(loaded) << error;
  EXPECT_EQ(loaded->width(), kSize);
  EXPECT_TRUE(Near(loaded->GetPixel(100, 100), kGreen));
  EXPECT_TRUE(Near(loaded->GetPixel(10, 10), kBlack));
  std::filesystem::remove(path);
}

TEST_F(RenderFixture, HeadlessPngIsOpaqueWhereTheFrameHoldsLessThanFullAlpha) {
  // A screen shows no transparency: a picture of it must not either, whatever alpha the
  // frame's blending left behind.
  camera->SetBackgroundColor({0.2f, 0.4f, 0.6f, 0.5f});
  Quad({1, 0, 0, 0.5f}, {0, 0, 0});
  backend->Render();
  // Makes sure the frame really has reduced alpha; otherwise the check for an opaque file would
  // prove nothing.
  ASSERT_LT(backend->Capture()->GetPixel(10, 10).a, 0.9f);
  auto path = std::filesystem::path(::testing::TempDir()) / "render_headless_opaque.png";
  std::string error;
  ASSERT_TRUE(backend->SavePNG(path, &error)) << error;
  auto loaded = Texture::LoadPNG(path, &error);
  ASSERT_TRUE(loaded) << error;
  // Alpha is the top byte of a packed pixel, so 0xFF there means fully opaque.
  for (const uint32_t pixel : loaded->pixels()) ASSERT_EQ(pixel >> 24, 0xFFu);
  // Only the alpha is raised to 1. The background's 0.2, 0.4, 0.6 comes through without being
  // darkened by its 0.5 alpha.
  EXPECT_TRUE(Near(loaded->GetPixel(10, 10), {0.2f, 0.4f, 0.6f, 1}));
  std::filesystem::remove(path);
}

TEST_F(RenderFixture, HeadlessFramesDropTheUploadsOfDestroyedTextures) {
  auto* first = Quad(kRed, {0, 0, 0});
  Quad(kGreen, {1, 0, 0});
  backend->Render();
  auto& target = static_cast<SoftwareTarget&>(backend->target());
  // The two quads use a texture each, hence two uploads.
  EXPECT_EQ(target.uploadedTextureCount(), 2u);
  Destroy(first->gameObject());
  World::Get().Step(1.0f / 60);
  // The count is read after a world step and one more frame, by which time the upload of the
  // destroyed quad's texture has to be gone.
  backend->Render();
  EXPECT_EQ(target.uploadedTextureCount(), 1u);
}

TEST_F(RenderFixture, AWideTextureAtItsOwnSizeLandsWholeAndInOrder) {
  // A dialog's text on a 1536x2048 tablet: a 1138x455 picture on a box a fraction of a pixel
  // off its own size. Every column must land once, in order (the software geometry once drew
  // the box's halves apart).
  backend->Resize(1536, 2048);
  constexpr int kWidth = 1138, kHeight = 455;
  auto picture = std::make_shared<Texture>(kWidth, kHeight);
  // Each pixel carries its own column number: red holds the remainder by 256 and green the
  // quotient. Column 1000 becomes red 232 and green 3, and 3 * 256 + 232 gives 1000 again.
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      picture->SetPixel(x, y, {static_cast<float>(x % 256) / 255, static_cast<float>(x / 256) / 255, 0.5f, 1});
  // The box is 1137.778 wide and 455.111 high, against a picture of 1138 by 455, and starts at a
  // fractional position.
  const Vertex2D quad[4] = {{{199.111f, 1223.111f}, kWhite, {0, 1}},
                            {{199.111f, 768.0f}, kWhite, {0, 0}},
                            {{1336.889f, 768.0f}, kWhite, {1, 0}},
                            {{1336.889f, 1223.111f}, kWhite, {1, 1}}};
  const int idx[6] = {0, 1, 2, 2, 3, 0};
  backend->target().Clear(kBlack);
  backend->target().DrawGeometry(picture.get(), quad, idx);
  const auto frame = backend->Capture();
  // Rows near the top, middle and bottom of the box, which spans 768 to 1223, so both triangles
  // are sampled.
  for (int y : {780, 990, 1210})
    for (int x = 0; x < kWidth; x += 37) {
      // The box starts at 199.111, so pixel 199, with its centre at 199.5, is the first one
      // covered and must show column 0.
      const Color got = frame->GetPixel(199 + x, y);
      // Undoes the encoding; rounding removes the small error left by dividing by 255.
      const int column = static_cast<int>(std::lround(got.r * 255)) + 256 * static_cast<int>(std::lround(got.g * 255));
      ASSERT_EQ(column, x) << "row " << y;
    }
}

TEST_F(RenderFixture, ResizingChangesTheScreenCamerasUse) {
  backend->Resize(400, 100);
  EXPECT_EQ(RenderPipeline::Instance().screenWidth(), 400);
  // 400 / 100 = 4: the camera takes its aspect from the new screen without being told.
  EXPECT_FLOAT_EQ(camera->aspect(), 4);
  Quad(kRed, {1.5f, 0, 0});
  backend->Render();
  auto frame = backend->Capture();
  EXPECT_EQ(frame->width(), 400);
  // The screen's middle is at 200, so the quad's centre is at 200 + 1.5 * 50 = 275. Pixel 240 lies
  // to the left of the quad.
  EXPECT_TRUE(Near(frame->GetPixel(275, 50), kRed));  // 50 pixels per unit now
  EXPECT_TRUE(Near(frame->GetPixel(240, 50), kBlack));
}

TEST(SoftwareTargetTest, UploadsAreReusedAndDroppedWithTheirTexture) {
  SoftwareTarget target(10, 10);
  ASSERT_TRUE(target.valid());
  auto tex = Solid(4, 4, kRed);
  const Vertex2D v[3] = {{{0, 0}, kWhite, {0, 0}}, {{10, 0}, kWhite, {1, 0}}, {{0, 10}, kWhite, {0, 1}}};
  const int idx[3] = {0, 1, 2};
  target.DrawGeometry(tex.get(), v, idx);
  // Drawing the unchanged texture twice must use one upload, not two.
  target.DrawGeometry(tex.get(), v, idx);
  EXPECT_EQ(target.uploadedTextureCount(), 1u);
  EXPECT_TRUE(Near(target.Capture()->GetPixel(1, 1), kRed));

  tex->Fill(kBlue);  // a new version is uploaded again
  target.DrawGeometry(tex.get(), v, idx);
  EXPECT_TRUE(Near(target.Capture()->GetPixel(1, 1), kBlue));

  tex.reset();
  // The upload of a released texture is dropped by this call, so it has to come before the count
  // is read.
  target.CollectTextures();
  EXPECT_EQ(target.uploadedTextureCount(), 0u);
}

TEST(SoftwareTargetTest, ClearFillsOnlyTheClipAndAnEmptyClipDrawsNothing) {
  SoftwareTarget target(10, 10);
  target.Clear(kRed);
  // Covers columns 0 to 4, so of the two sampled pixels 2 turns blue and 7 keeps the earlier red.
  target.SetClip(RectInt{0, 0, 5, 10});
  EXPECT_EQ(target.clip(), (RectInt{0, 0, 5, 10}));
  target.Clear(kBlue);
  auto frame = target.Capture();
  EXPECT_TRUE(Near(frame->GetPixel(2, 5), kBlue));
  EXPECT_TRUE(Near(frame->GetPixel(7, 5), kRed));

  // A clip of no size means that nothing may be drawn, not that clipping is off. Both Clear and
  // geometry must respect it.
  target.SetClip(RectInt{3, 3, 0, 0});
  target.Clear(kGreen);
  FillRect(target, 0, 0, 10, 10, kGreen);
  frame = target.Capture();
  EXPECT_TRUE(Near(frame->GetPixel(2, 5), kBlue));
  EXPECT_TRUE(Near(frame->GetPixel(7, 5), kRed));
}

// Each of the first three pixels gets one blend mode over the same grey, and the fourth is left
// alone to show that no draw spills over.
TEST(SoftwareTargetTest, BlendModes) {
  SoftwareTarget target(4, 1);
  target.Clear({0.5f, 0.5f, 0.5f, 1});
  FillRect(target, 0, 0, 1, 1, {0.25f, 0, 0, 1});
  // Adds to what is there: red becomes 0.5 + 0.25 = 0.75, while green and blue stay at 0.5.
  // Without a texture the vertex colours are used as they are.
  target.DrawGeometry(nullptr,
                      std::vector<Vertex2D>{{{1, 0}, {0.25f, 0, 0, 1}, {}},
                                            {{2, 0}, {0.25f, 0, 0, 1}, {}},
                                            {{1, 1}, {0.25f, 0, 0, 1}, {}},
                                            {{2, 1}, {0.25f, 0, 0, 1}, {}}},
                      std::vector<int>{0, 1, 2, 1, 3, 2}, BlendMode::Additive);
  // Multiplies channel by channel: 0.5 * 0.5 = 0.25 in red, 0.5 * 1 = 0.5 in green and 0.5 * 0 = 0
  // in blue.
  target.DrawGeometry(nullptr,
                      std::vector<Vertex2D>{{{2, 0}, {0.5f, 1, 0, 1}, {}},
                                            {{3, 0}, {0.5f, 1, 0, 1}, {}},
                                            {{2, 1}, {0.5f, 1, 0, 1}, {}},
                                            {{3, 1}, {0.5f, 1, 0, 1}, {}}},
                      std::vector<int>{0, 1, 2, 1, 3, 2}, BlendMode::Multiply);
  auto frame = target.Capture();
  EXPECT_TRUE(Near(frame->GetPixel(0, 0), {0.25f, 0, 0, 1}));
  EXPECT_TRUE(Near(frame->GetPixel(1, 0), {0.75f, 0.5f, 0.5f, 1}));
  EXPECT_TRUE(Near(frame->GetPixel(2, 0), {0.25f, 0.5f, 0, 1}));
  EXPECT_TRUE(Near(frame->GetPixel(3, 0), {0.5f, 0.5f, 0.5f, 1}));
}

TEST_F(RenderFixture, WindowOpensAndDrawsEvenWithoutAGpu) {
  std::string error;
  WindowOptions options;
  options.title = "Render test";
  options.aspectWidth = 120;
  options.aspectHeight = 80;
  options.width = 120;
  options.height = 80;
  options.resizable = false;
  options.vsync = false;
  auto window = WindowBackend::Create(options, &error);
  // A machine without a display cannot open a window; the test is then skipped and not failed.
  if (!window) GTEST_SKIP() << "no video driver here: " << error;
  EXPECT_EQ(window->width(), 120);
  EXPECT_EQ(window->height(), 80);
  // Opening the window has changed the screen size of the shared pipeline, which is why the last
  // line has to set it back.
  EXPECT_EQ(RenderPipeline::Instance().screenWidth(), 120);
  EXPECT_FALSE(window->target().PushLayer());  // masks clip on the window
  Quad(kRed, {0, 0, 0});
  uint64_t before = RenderPipeline::Instance().renderCount();
  window->RenderFrame();
  EXPECT_EQ(RenderPipeline::Instance().renderCount(), before + 1);
  auto frame = window->target().ReadPixels();
  // Reading pixels back may give nothing on some drivers, so the colour is checked only when there
  // is a frame.
  if (frame) {
    EXPECT_TRUE(Near(frame->GetPixel(60, 40), kRed));
  }
  // The window has kept its size, so there is no change to report.
  EXPECT_FALSE(window->SyncSize());
  backend->Resize(kSize, kSize);
}

// A landscape window shows the portrait game in a box across its middle: the box is the
// screen cameras and the UI see, and a draw at its centre lands at the window's centre.
TEST_F(RenderFixture, AWideWindowBoxesThePortraitGame) {
  std::string error;
  WindowOptions options;
  options.aspectWidth = 1;
  options.aspectHeight = 2;
  options.width = 120;
  options.height = 80;
  options.vsync = false;
  auto window = WindowBackend::Create(options, &error);
  if (!window) GTEST_SKIP() << "no video driver here: " << error;
  // A 1:2 shape in an 80 high window is 40 wide, and (120 - 40) / 2 = 40 pixels remain on each
  // side.
  EXPECT_EQ(window->box(), (RectInt{40, 0, 40, 80}));
  EXPECT_EQ(RenderPipeline::Instance().screenWidth(), 40);
  EXPECT_EQ(RenderPipeline::Instance().screenHeight(), 80);
  Quad(kRed, {0, 0, 0});
  window->RenderFrame();
  auto frame = window->target().ReadPixels();
  ASSERT_TRUE(frame);
  // The frame read back is the box and not the 120 wide window, so its centre is at 20, 40.
  EXPECT_EQ(frame->width(), 40);
  EXPECT_TRUE(Near(frame->GetPixel(20, 40), kRed));
  // Gives the shared pipeline the fixture's screen size again, so that the 40 by 80 box does not
  // stay in force.
  backend->Resize(kSize, kSize);
}

}  // namespace
}  // namespace Engine::RenderTest
