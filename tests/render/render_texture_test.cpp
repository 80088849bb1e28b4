/*
 * Renders a second camera into a texture and checks the result by reading the texture, copying it
 * or drawing it on the main screen. The fixture leaves the texture unattached: a test either sets
 * it as the camera's target and renders a whole frame, or hands both to RenderToTexture directly.
 */
#include "engine/render/render_texture.h"

#include <gtest/gtest.h>

#include "render_fixture.h"

namespace Engine::RenderTest {
namespace {

class RenderTextureTest : public RenderFixture {
 protected:
  // A second camera looking at (10, 0), where a green quad sits, into a 50x50 texture.
  void SetUp() override {
    RenderFixture::SetUp();
    Quad(kRed, {0, 0, 0});
    Quad(kGreen, {10, 0, 0}, 0.5f);
    GameObject* go = GameObject::Create("Offscreen");
    // Ten units to the right is far outside the main camera's view of -1 to 1, so the two cameras
    // see separate quads.
    go->transform()->SetPosition({10, 0, -10});
    offscreen = go->AddComponent<Camera>();
    // One unit of height fills 50 texels, so the half-unit green quad covers about texels 12 to
    // 37. Texel 25 is inside it and texel 2 shows the background.
    offscreen->SetOrthographicSize(0.5f);
    offscreen->SetBackgroundColor(kBlue);
    texture = std::make_shared<RenderTexture>(50, 50);
  }
  Camera* offscreen = nullptr;
  std::shared_ptr<RenderTexture> texture;
};

TEST_F(RenderTextureTest, CameraWithATargetTextureDrawsIntoItNotTheScreen) {
  offscreen->SetTargetTexture(texture);
  offscreen->SetDepth(10);  // would cover the screen if it drew there
  // Taken before the frame, so the later comparison proves that drawing raises the version.
  uint64_t before = texture->version();
  RenderFrame();
  EXPECT_GT(texture->version(), before);
  EXPECT_TRUE(Near(texture->GetPixel(25, 25), kGreen));
  EXPECT_TRUE(Near(texture->GetPixel(2, 2), kBlue));
  EXPECT_TRUE(Near(Probe(100, 100), kRed));
}

TEST_F(RenderTextureTest, RenderToTextureAndReadPixelsGiveAnIndependentCopy) {
  auto& pipeline = RenderPipeline::Instance();
  pipeline.RenderToTexture(*offscreen, *texture);
  auto copy = pipeline.ReadPixels(*texture);
  ASSERT_TRUE(copy);
  EXPECT_NE(copy->id(), texture->id());
  EXPECT_EQ(copy->width(), 50);
  EXPECT_TRUE(Near(copy->GetPixel(25, 25), kGreen));

  offscreen->SetBackgroundColor(kWhite);
  // Nothing stands at x = 20, so the second render leaves plain white in the texture, while the
  // earlier copy must keep its green.
  offscreen->transform()->SetPosition({20, 0, -10});
  pipeline.RenderToTexture(*offscreen, *texture);
  EXPECT_TRUE(Near(texture->GetPixel(25, 25), kWhite));
  EXPECT_TRUE(Near(copy->GetPixel(25, 25), kGreen));
}

TEST_F(RenderTextureTest, TheRenderedTextureCanBeDrawnLikeAnyOther) {
  offscreen->SetTargetTexture(texture);
  SpriteRenderer* screen = Quad(kWhite, {0, 0, -1});
  // Replaces the white sprite. It covers screen pixels 50 to 150, so pixel 55 falls near texel 2,
  // in the blue border.
  screen->SetSprite(Sprite::Create(texture, 50));  // 1x1 unit
  RenderFrame();  // the texture camera draws first, so the screen shows this frame's picture
  EXPECT_TRUE(Near(Probe(100, 100), kGreen));
  EXPECT_TRUE(Near(Probe(55, 55), kBlue));
}

TEST_F(RenderTextureTest, ClearFlagNothingDrawsOverTheOldPicture) {
  texture->Fill(kWhite);
  offscreen->SetClearFlags(CameraClearFlags::Nothing);
  // Without a clear, the white fill survives wherever the quad does not draw.
  RenderPipeline::Instance().RenderToTexture(*offscreen, *texture);
  EXPECT_TRUE(Near(texture->GetPixel(2, 2), kWhite));
  EXPECT_TRUE(Near(texture->GetPixel(25, 25), kGreen));
}

TEST_F(RenderFixture, TargetsCanBeReadBackWholeOrInPart) {
  Quad(kRed, {0.5f, 0.5f, 0});
  backend->Render();
  auto all = RenderPipeline::Instance().ReadPixels(backend->target());
  ASSERT_TRUE(all);
  EXPECT_EQ(all->width(), kSize);
  EXPECT_TRUE(Near(all->GetPixel(150, 50), kRed));
  // Columns 140 to 220 are cut at 200, leaving 60. The quad ends at pixel row 100, so row 5 of the
  // part (95) is red and row 15 (105) is background.
  auto part = backend->target().ReadPixels(RectInt{140, 90, 80, 20});
  ASSERT_TRUE(part);
  EXPECT_EQ(part->width(), 60);  // cut at the target's edge
  EXPECT_EQ(part->height(), 20);
  EXPECT_TRUE(Near(part->GetPixel(5, 5), kRed));
  EXPECT_TRUE(Near(part->GetPixel(5, 15), kBlack));
  // A rectangle wholly outside the target gives a null result.
  EXPECT_FALSE(backend->target().ReadPixels(RectInt{300, 300, 10, 10}));
}

}  // namespace
}  // namespace Engine::RenderTest
