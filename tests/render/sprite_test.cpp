/*
 * Checks the geometry of sprites without looking at rendered pixels: local bounds from rect, pivot
 * and density, texture coordinates, and the world bounds a SpriteRenderer derives from them. The
 * local size is the rect divided by the pixels per unit, and the pivot decides where that box lies
 * around the origin. The renderer then applies its transform, taking its own size instead of the
 * sprite's once it is sliced.
 */
#include "engine/render/sprite.h"

#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "render_fixture.h"

namespace Engine::RenderTest {
namespace {

// The centre follows from (0.5 - pivot) * size: for "offCentre" that is 0.25 in x and -0.25 in y
// for a size of 1. The rect's place in the texture has no effect, as "topRight" shows with its
// offset of 10, 20.
struct BoundsCase {
  const char* name;
  Rect rect;
  Vector2 pivot;
  float ppu;
  Vector3 centre;
  Vector3 size;
};
// GoogleTest finds this overload by its name and prints the case name instead of the raw bytes of
// the struct.
void PrintTo(const BoundsCase& c, std::ostream* os) { *os << c.name; }

class SpriteBoundsTest : public ::testing::TestWithParam<BoundsCase> {};

TEST_P(SpriteBoundsTest, BoundsFollowPivotAndDensity) {
  const BoundsCase& c = GetParam();
  auto sprite = Sprite::Create(std::make_shared<Texture>(512, 512), c.rect, c.pivot, c.ppu);
  Bounds b = sprite->bounds();
  EXPECT_NEAR(b.center.x, c.centre.x, 1e-5f);
  EXPECT_NEAR(b.center.y, c.centre.y, 1e-5f);
  EXPECT_NEAR(b.size().x, c.size.x, 1e-5f);
  EXPECT_NEAR(b.size().y, c.size.y, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteBoundsTest,
    ::testing::Values(BoundsCase{"centred", {0, 0, 200, 100}, {0.5f, 0.5f}, 100, {0, 0, 0}, {2, 1, 0}},
                      BoundsCase{"bottomLeft", {0, 0, 200, 100}, {0, 0}, 100, {1, 0.5f, 0}, {2, 1, 0}},
                      BoundsCase{"topRight", {10, 20, 200, 100}, {1, 1}, 100, {-1, -0.5f, 0}, {2, 1, 0}},
                      BoundsCase{"denser", {0, 0, 200, 100}, {0.5f, 0}, 50, {0, 1, 0}, {4, 2, 0}},
                      BoundsCase{"offCentre", {0, 0, 100, 100}, {0.25f, 0.75f}, 100, {0.25f, -0.25f, 0}, {1, 1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SpriteTest, BadDensityFallsBackInsteadOfDividingByZero) {
  auto sprite = Sprite::Create(std::make_shared<Texture>(100, 100), {0, 0, 100, 100}, {0.5f, 0.5f}, 0);
  // A density of 0 is replaced by 100, so 100 pixels measure one unit.
  EXPECT_FLOAT_EQ(sprite->pixelsPerUnit(), 100);
  EXPECT_FLOAT_EQ(sprite->size().x, 1);
}

TEST(SpriteTest, UVsCountRectsFromTheTopLeftOfTheTexture) {
  // A 10x10 cell in the lower-right of a 40x20 atlas.
  auto sprite = Sprite::Create(std::make_shared<Texture>(40, 20), {30, 10, 10, 10});
  // UV takes pixels counted from the cell's bottom-left, while the result runs downwards: the
  // cell's bottom is (10 + 10) / 20 = 1 and its top 10 / 20 = 0.5.
  Vector2 bottomLeft = sprite->UV(0, 0), topRight = sprite->UV(10, 10);
  EXPECT_FLOAT_EQ(bottomLeft.x, 0.75f);
  EXPECT_FLOAT_EQ(bottomLeft.y, 1.0f);
  EXPECT_FLOAT_EQ(topRight.x, 1.0f);
  EXPECT_FLOAT_EQ(topRight.y, 0.5f);
}

class SpriteRendererBoundsTest : public RenderFixture {};

TEST_F(SpriteRendererBoundsTest, WorldBoundsFollowTheTransformAndDrawMode) {
  GameObject* go = GameObject::Create("S");
  go->transform()->SetPosition({3, -2, 1});
  go->transform()->SetLocalScale({2, 3, 1});
  auto* r = go->AddComponent<SpriteRenderer>();
  r->SetSprite(Sprite::Create(std::make_shared<Texture>(100, 50), {0, 0, 100, 50}, {0, 0}, 100));
  // The pivot is the bottom-left corner, so the minimum is the position itself. The sprite's 1 x
  // 0.5 units scaled by 2 and 3 give 2 x 1.5, and the maximum is (5, -0.5).
  Bounds b = r->bounds();
  EXPECT_NEAR(b.min().x, 3, 1e-5f);
  EXPECT_NEAR(b.min().y, -2, 1e-5f);
  EXPECT_NEAR(b.max().x, 5, 1e-5f);
  EXPECT_NEAR(b.max().y, -0.5f, 1e-5f);
  EXPECT_NEAR(b.center.z, 1, 1e-5f);

  r->SetDrawMode(SpriteDrawMode::Sliced);
  EXPECT_EQ(r->size(), (Vector2{1, 0.5f}));  // took the sprite's size
  r->SetSize({4, 1});
  b = r->bounds();
  // The size of 4 x 1 is still scaled by the transform to 8 x 3, hence 3 + 8 and -2 + 3.
  EXPECT_NEAR(b.max().x, 11, 1e-5f);
  EXPECT_NEAR(b.max().y, 1, 1e-5f);

  go->transform()->SetEulerAngles({0, 0, 90});
  b = r->bounds();
  // A quarter turn swaps the extents of the 8 x 3 box; the wider tolerance leaves room for
  // rounding in the rotation.
  EXPECT_NEAR(b.size().x, 3, 1e-4f);
  EXPECT_NEAR(b.size().y, 8, 1e-4f);
}

}  // namespace
}  // namespace Engine::RenderTest
