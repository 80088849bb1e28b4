/*
 * Checks the turning page that hides the screen during a scene change, first its sizing arithmetic
 * and then the live page reached through the loading controller. The sizing tests need no world,
 * and the fixture tests use the same static functions to work out what the live page should show.
 * Camera and screen changes are read back after a step, because the page picks them up on a frame.
 * A turn of 0 means the page lies flat over the screen, and maxTurn means it is away.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/page_curl.h"
#include "engine/render/texture.h"
#include "loading_fixture.h"

namespace Sticker::LoadingTest {
namespace {

// The cut shortens one axis and stays centred on it, in fractions of the picture. For 1080x1920 on
// 1080x2400 the proportions are 0.5625 and 0.45, so 0.45 / 0.5625 = 0.8 of the width stays and x
// is (1 - 0.8) / 2 = 0.1. A picture of width 0 has no proportions and gets the whole rectangle.
TEST(PageTurnSizingTest, ThePictureIsCutSymmetricallyToTheScreensProportions) {
  struct Case {
    int pictureWidth, pictureHeight, screenWidth, screenHeight;
    Engine::Rect expected;
  };
  const Case cases[] = {
      {1080, 1920, 1080, 1920, {0, 0, 1, 1}},
      // A taller screen shows the middle 80 % of the picture's width.
      {1080, 1920, 1080, 2400, {0.1f, 0, 0.8f, 1}},
      {1000, 1000, 500, 1000, {0.25f, 0, 0.5f, 1}},
      // A wider screen shows the middle of its height instead of stretching it.
      {1000, 2000, 1080, 1920, {0, 1.0f / 18, 1, 8.0f / 9}},
      {0, 100, 1080, 1920, {0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    Engine::Rect r = PageTurn::PagePictureRect(c.pictureWidth, c.pictureHeight, c.screenWidth, c.screenHeight);
    SCOPED_TRACE(::testing::Message() << c.pictureWidth << "x" << c.pictureHeight << " on " << c.screenWidth << "x"
                                      << c.screenHeight);
    EXPECT_NEAR(r.x, c.expected.x, 1e-5f);
    EXPECT_NEAR(r.y, c.expected.y, 1e-5f);
    EXPECT_NEAR(r.width, c.expected.width, 1e-5f);
    EXPECT_NEAR(r.height, c.expected.height, 1e-5f);
  }
}

// The orthographic size is half the view's height, so size 8 sees 16 units and scales a 10 unit
// page by 1.6. The x scale is that times width / height: 1.6 * 1920 / 1080 = 2.844.
TEST(PageTurnSizingTest, ThePageScaleCoversTheViewOfTheCamera) {
  struct Case {
    float size;
    int width, height;
    Engine::Vector3 expected;
  };
  const Case cases[] = {
      {5, 1080, 1920, {0.5625f, 1, 1}}, {3, 1000, 1000, {0.6f, 0.6f, 1}}, {8, 1920, 1080, {2.8444445f, 1.6f, 1}}};
  for (const Case& c : cases) {
    Engine::Vector3 s = PageTurn::PageScale(c.size, c.width, c.height);
    EXPECT_NEAR(s.x, c.expected.x, 1e-5f);
    EXPECT_NEAR(s.y, c.expected.y, 1e-5f);
    EXPECT_NEAR(s.z, c.expected.z, 1e-5f);
    // 10 units at that scale are the view's width and height.
    EXPECT_NEAR(s.y * PageTurn::PageSize, 2 * c.size, 1e-4f);
    // The float size leads the product, so the pixel counts are never divided as integers.
    EXPECT_NEAR(s.x * PageTurn::PageSize, 2 * c.size * c.width / c.height, 1e-4f);
  }
}

TEST_F(LoadingFixture, ThePageFollowsTheMainCameraAndTheScreenEveryFrame) {
  PageTurn& page = loading->page();
  // The page camera itself is never one the pipeline draws, nor the main camera.
  EXPECT_FALSE(page.targetCamera()->enabled());
  auto* eye = Engine::GameObject::Create("Main Camera");
  eye->SetTag("MainCamera");
  eye->AddComponent<Engine::Camera>()->SetOrthographicSize(7);
  Step();
  EXPECT_FLOAT_EQ(page.targetCamera()->orthographicSize(), 7);
  Engine::Vector3 scale = page.pageFlip()->transform()->localScale();
  Engine::Vector3 expected = PageTurn::PageScale(7, 270, 480);
  EXPECT_FLOAT_EQ(scale.x, expected.x);
  EXPECT_FLOAT_EQ(scale.y, expected.y);

  Engine::Screen::SetSize(300, 400);
  Step();
  EXPECT_FLOAT_EQ(page.pageFlip()->transform()->localScale().x, PageTurn::PageScale(7, 300, 400).x);
  // The cover is cut again to the new proportions.
  const auto& cover = page.pagePicture();
  Engine::Rect cut = PageTurn::PagePictureRect(cover->width(), cover->height(), 300, 400);
  const std::vector<Engine::Vector2>& uvs = page.pageFlip()->page().uv;
  // The box starts as a point on the first uv, since one starting at the origin would pull the
  // minimum to 0 whatever the cut.
  Engine::Bounds uv(Engine::Vector3{uvs.front().x, uvs.front().y, 0}, {});
  for (Engine::Vector2 p : uvs) uv.Encapsulate({p.x, p.y, 0});
  EXPECT_NEAR(uv.min().x, cut.x, 1e-4f);
  EXPECT_NEAR(uv.max().x, cut.xMax(), 1e-4f);
  EXPECT_NEAR(uv.min().y, cut.y, 1e-4f);
  EXPECT_NEAR(uv.max().y, cut.yMax(), 1e-4f);
}

TEST_F(LoadingFixture, ThePageCarriesACoverInTheScreensProportions) {
  PageTurn& page = loading->page();
  const auto& cover = page.pagePicture();
  ASSERT_TRUE(cover);
  EXPECT_NEAR(static_cast<float>(cover->height()) / cover->width(), 480.0f / 270, 0.01f);
  Engine::Bounds box = page.pageFlip()->page().bounds();
  EXPECT_FLOAT_EQ(box.min().x, -PageTurn::PageSize / 2);
  EXPECT_FLOAT_EQ(box.max().y, PageTurn::PageSize / 2);
  // The back of the page is drawn from the cover's plain paper corner.
  ASSERT_TRUE(page.pageFlip()->backTexCoord());
  Engine::Vector2 uv = *page.pageFlip()->backTexCoord();
  // Pixel rows count down from the top while v counts up, hence 1 - uv.y.
  Engine::Color corner =
      cover->GetPixel(static_cast<int>(uv.x * cover->width()), static_cast<int>((1 - uv.y) * cover->height()));
  EXPECT_GT(corner.r, 0.9f);
  EXPECT_GT(corner.g, 0.85f);
}

TEST_F(LoadingFixture, AHalfStartedWhileTheOtherPlaysFinishesThatOneFirst) {
  PageTurn& page = loading->page();
  std::vector<std::string> calls;
  page.Show([&] { calls.push_back("shown"); });
  // Ten frames are a sixth of a second, well short of the 0.7 s turn, so Hide arrives while the
  // page is still coming in.
  StepFrames(10);
  page.Hide([&] { calls.push_back("hidden"); });
  // No step runs in between: Hide itself completes the first half, callback included, before it
  // returns.
  EXPECT_EQ(calls, std::vector<std::string>{"shown"});
  EXPECT_FLOAT_EQ(page.turn(), 0);
  StepFrames(10);
  page.Show([&] { calls.push_back("shown again"); });
  EXPECT_EQ(calls, (std::vector<std::string>{"shown", "hidden"}));
  ASSERT_TRUE(RunUntil([&] { return calls.size() == 3; }, 1));
  EXPECT_EQ(calls.back(), "shown again");
  EXPECT_FLOAT_EQ(page.turn(), 0);
  EXPECT_TRUE(page.IsOverlayShown());
  page.Hide({});
  ASSERT_TRUE(RunUntil([&] { return !page.IsOverlayShown(); }, 1));
  EXPECT_FALSE(page.IsPageShown());
}

}  // namespace
}  // namespace Sticker::LoadingTest
