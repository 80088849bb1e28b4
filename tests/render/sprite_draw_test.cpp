/*
 * Renders small sprites built in memory and checks the picture by reading single pixels back. A
 * test sets up a texture, hands it to a SpriteRenderer on a new GameObject, calls RenderFrame and
 * compares Probe results with the expected colours, so any change to the renderer needs another
 * RenderFrame before the next probe. The expected positions rest on the world origin landing at
 * pixel (100, 100), 100 pixels to a unit, with screen y growing downwards.
 */
#include <gtest/gtest.h>

#include "render_fixture.h"

namespace Engine::RenderTest {
namespace {

// 30x30 pixels with a 10 pixel border: red corners, green edges, blue middle.
std::shared_ptr<Sprite> NineSliceSprite() {
  auto t = std::make_shared<Texture>(30, 30);
  // With smoothing off the colour borders stay hard, so a probe a few pixels from a border reads a
  // pure colour even when the picture is stretched.
  t->smooth = false;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x) {
      bool edgeX = x < 10 || x >= 20, edgeY = y < 10 || y >= 20;
      t->SetPixel(x, y, edgeX && edgeY ? kRed : (edgeX || edgeY) ? kGreen : kBlue);
    }
  // At 100 pixels per unit the natural size is 0.3 units, and the last argument marks the 10 pixel
  // border that slicing keeps unstretched.
  return Sprite::Create(t, {0, 0, 30, 30}, {0.5f, 0.5f}, 100, {10, 10, 10, 10});
}

class SpriteDrawTest : public RenderFixture {
 protected:
  SpriteRenderer* Sliced(Vector2 size) {
    auto* r = GameObject::Create("Panel")->AddComponent<SpriteRenderer>();
    r->SetSprite(NineSliceSprite());
    // Switching to Sliced takes over the sprite's own size, so the sprite is set before it and the
    // wanted size after it.
    r->SetDrawMode(SpriteDrawMode::Sliced);
    r->SetSize(size);
    return r;
  }
};

TEST_F(SpriteDrawTest, SlicedCornersKeepTheirPixelSize) {
  // 1.6 x 1 units: pixels x 20..180, y 50..150; each corner stays 10 pixels square.
  Sliced({1.6f, 1.0f});
  RenderFrame();
  struct Probe {
    int x, y;
    Color expected;
  } probes[] = {
      {25, 55, kRed},     {175, 55, kRed},   {25, 145, kRed},  {175, 145, kRed},  // corners
      {35, 55, kGreen},   {165, 145, kGreen},                                      // top, bottom edges
      {25, 65, kGreen},   {175, 135, kGreen},                                      // left, right edges
      {100, 100, kBlue},  {35, 65, kBlue},   {165, 135, kBlue},                    // stretched middle
      {15, 100, kBlack},  {100, 45, kBlack},                                       // outside
  };
  // The local struct hides the fixture's Probe method, hence the explicit this.
  for (const auto& p : probes) EXPECT_TRUE(Near(this->Probe(p.x, p.y), p.expected)) << p.x << "," << p.y;
}

TEST_F(SpriteDrawTest, SimpleModeStretchesTheWholePicture) {
  auto* r = Sliced({1.6f, 1.0f});
  r->SetDrawMode(SpriteDrawMode::Simple);
  // Simple mode draws from the sprite's natural 0.3 units, so the scale brings it to the same 1.6
  // x 1 units. The left corner then covers 160 / 3, about 53 pixels, from x 20 to 73, and (35, 55)
  // turns from the green of the sliced test to red.
  r->transform()->SetLocalScale({1.6f / 0.3f, 1.0f / 0.3f, 1});
  RenderFrame();
  EXPECT_TRUE(Near(Probe(35, 55), kRed));  // the corner now spans a third of the width
}

TEST_F(SpriteDrawTest, SlicedSmallerThanItsBorderShrinksTheBorderEvenly) {
  // 0.1 units = 10 pixels for 20 pixels of border: each corner becomes 5 pixels.
  Sliced({0.1f, 0.1f});
  RenderFrame();
  // The panel covers pixels 95 to 105, and its four corners meet at 100, leaving no room for green
  // or blue.
  for (auto [x, y] : {std::pair{96, 96}, {103, 96}, {96, 103}, {103, 103}})
    EXPECT_TRUE(Near(Probe(x, y), kRed)) << x << "," << y;
  EXPECT_TRUE(Near(Probe(100, 107), kBlack));
}

TEST_F(RenderFixture, TintFlipAndPivotPlaceTheSprite) {
  auto t = std::make_shared<Texture>(100, 100);
  t->smooth = false;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) t->SetPixel(x, y, x < 50 ? kRed : kGreen);
  auto* r = GameObject::Create("S")->AddComponent<SpriteRenderer>();
  r->SetSprite(Sprite::Create(t, {0, 0, 100, 100}, {0, 0}));  // pivot bottom-left at the origin
  // One unit up and right of the origin is x 100..200 and y 0..100 on screen, with the red half
  // ending at x 150.
  RenderFrame();
  EXPECT_TRUE(Near(Probe(120, 80), kRed));
  EXPECT_TRUE(Near(Probe(180, 80), kGreen));
  EXPECT_TRUE(Near(Probe(80, 80), kBlack));
  EXPECT_TRUE(Near(Probe(120, 120), kBlack));

  r->SetFlipX(true);  // mirrored about the pivot: now spans x -1..0
  RenderFrame();
  EXPECT_TRUE(Near(Probe(80, 80), kRed));
  EXPECT_TRUE(Near(Probe(20, 80), kGreen));
  EXPECT_TRUE(Near(Probe(120, 80), kBlack));

  r->SetFlipX(false);
  r->SetFlipY(true);
  r->SetColor({1, 1, 1, 0.5f});
  RenderFrame();
  // Flipped down, the sprite lies below the origin, and half-transparent red over the black
  // background gives 0.5 red.
  EXPECT_TRUE(Near(Probe(120, 120), {0.5f, 0, 0, 1}));
  EXPECT_TRUE(Near(Probe(120, 80), kBlack));
}

TEST_F(RenderFixture, SpritesFromAnAtlasShowOnlyTheirCell) {
  auto atlas = std::make_shared<Texture>(20, 10);
  atlas->smooth = false;
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x) atlas->SetPixel(x, y, x < 10 ? kRed : kBlue);
  auto* r = GameObject::Create("S")->AddComponent<SpriteRenderer>();
  // The 10 pixel cell at 10 pixels per unit is one unit wide, pixels 50 to 150. The probes sit
  // near opposite corners, where red from the neighbouring cell would show first.
  r->SetSprite(Sprite::Create(atlas, {10, 0, 10, 10}, {0.5f, 0.5f}, 10));
  RenderFrame();
  EXPECT_TRUE(Near(Probe(55, 55), kBlue));
  EXPECT_TRUE(Near(Probe(145, 145), kBlue));
}

}  // namespace
}  // namespace Engine::RenderTest
