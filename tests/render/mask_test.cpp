/*
 * Checks how sprite masks cut renderers by alpha. Each test sets the quad's mask interaction,
 * renders and probes fixed columns that lie under the mask's opaque half, under its clear half or
 * outside it. Further tests narrow which renderers a mask reaches, through sorting ranges, sorting
 * groups and camera layers. These use VisibleOutsideMask at the opaque column, where red means the
 * mask was ignored and black means it applied. The last test covers the simpler rectangle clipping
 * used when a target offers no layers.
 */
#include "engine/render/sprite_mask.h"

#include <gtest/gtest.h>

#include "engine/render/backend/software_target.h"
#include "engine/render/sorting_group.h"
#include "render_fixture.h"

namespace Engine::RenderTest {
namespace {

// A 1x1 unit mask centred at the origin whose left half is opaque and right half clear,
// over a red 2x2 quad that fills the screen.
class MaskTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    auto shape = std::make_shared<Texture>(100, 100);
    // Keeps the edge between the halves hard. The mask covers columns 50 to 150 of the 200 pixel
    // screen, so 75 and 125 are the middles of its opaque and clear halves.
    shape->smooth = false;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x) shape->SetPixel(x, y, x < 50 ? kWhite : Color::clear());
    GameObject* go = GameObject::Create("Mask");
    mask = go->AddComponent<SpriteMask>();
    mask->SetSprite(Sprite::Create(shape));
    masked = Quad(kRed, {0, 0, 0}, 2);
  }
  // Pixels: opaque half of the mask, clear half, and outside its rectangle.
  static constexpr int kOpaqueX = 75, kClearX = 125, kOutsideX = 10, kY = 100;

  SpriteMask* mask = nullptr;
  SpriteRenderer* masked = nullptr;
};

// The clear half is black although it lies within the mask's rectangle, which shows that alpha
// decides and not the outline.
TEST_F(MaskTest, VisibleInsideShowsOnlyUnderTheMasksAlpha) {
  masked->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
  RenderFrame();
  EXPECT_TRUE(Near(Probe(kOpaqueX, kY), kRed));
  EXPECT_TRUE(Near(Probe(kClearX, kY), kBlack));
  EXPECT_TRUE(Near(Probe(kOutsideX, kY), kBlack));
}

TEST_F(MaskTest, VisibleOutsideShowsEverywhereElse) {
  masked->SetMaskInteraction(SpriteMaskInteraction::VisibleOutsideMask);
  RenderFrame();
  EXPECT_TRUE(Near(Probe(kOpaqueX, kY), kBlack));
  EXPECT_TRUE(Near(Probe(kClearX, kY), kRed));
  EXPECT_TRUE(Near(Probe(kOutsideX, kY), kRed));
}

// The quad keeps its default interaction here, so the mask must not cut it even where it is clear.
TEST_F(MaskTest, UnmaskedRenderersAndTheMaskItselfAreUnaffected) {
  RenderFrame();
  EXPECT_TRUE(Near(Probe(kClearX, kY), kRed));
  masked->gameObject()->SetActive(false);
  RenderFrame();
  EXPECT_TRUE(Near(Probe(kOpaqueX, kY), kBlack));  // the mask draws nothing of its own
}

// Inside keeps the alpha and outside keeps the rest, 1 - 0.5, so both give half red over black.
// Beyond the mask's rectangle nothing is taken away.
TEST_F(MaskTest, PartialAlphaScalesTheMaskedPixels) {
  auto half = Solid(100, 100, {1, 1, 1, 0.5f});
  mask->SetSprite(Sprite::Create(half));
  masked->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
  RenderFrame();
  EXPECT_TRUE(Near(Probe(kOpaqueX, kY), {0.5f, 0, 0, 1}, 0.04f));
  masked->SetMaskInteraction(SpriteMaskInteraction::VisibleOutsideMask);
  RenderFrame();
  EXPECT_TRUE(Near(Probe(kOpaqueX, kY), {0.5f, 0, 0, 1}, 0.04f));
  EXPECT_TRUE(Near(Probe(kOutsideX, kY), kRed));
}

// The quad's own alpha still blends with what lies behind: 0.5 red over blue gives (0.5, 0, 0.5).
// At the clear half the quad is gone and plain blue remains.
TEST_F(MaskTest, MaskedRenderersKeepTheirOwnTransparency) {
  masked->SetColor({1, 1, 1, 0.5f});
  masked->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
  Quad(kBlue, {0, 0, 5}, 2);  // behind, unmasked
  RenderFrame();
  EXPECT_TRUE(Near(Probe(kOpaqueX, kY), {0.5f, 0, 0.5f, 1}, 0.04f));
  EXPECT_TRUE(Near(Probe(kClearX, kY), kBlue));
}

// A disabled mask counts as no mask at all: there is no inside to show, and everything is outside.
TEST_F(MaskTest, InsideWithNoMaskShowsNothing) {
  masked->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
  mask->SetEnabled(false);
  EXPECT_TRUE(Near(RenderAndProbe(kOpaqueX, kY), kBlack));
  masked->SetMaskInteraction(SpriteMaskInteraction::VisibleOutsideMask);
  EXPECT_TRUE(Near(RenderAndProbe(kOpaqueX, kY), kRed));
}

TEST_F(MaskTest, SeveralMasksAddUp) {
  // A second mask at the right half's place makes the whole middle visible.
  GameObject* go = GameObject::Create("Mask2");
  // Moved half a unit, the second mask spans columns 100 to 200 and its opaque half 100 to 150,
  // which fills the first one's clear half. Column 10 stays outside both.
  go->transform()->SetPosition({0.5f, 0, 0});
  go->AddComponent<SpriteMask>()->SetSprite(mask->sprite());
  masked->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
  RenderFrame();
  EXPECT_TRUE(Near(Probe(kOpaqueX, kY), kRed));
  EXPECT_TRUE(Near(Probe(kClearX, kY), kRed));
  EXPECT_TRUE(Near(Probe(kOutsideX, kY), kBlack));
}

// The range leaves out its back end and includes its front end. Order 5 is outside 0 to 4, inside
// 0 to 5, and outside again once the back end is itself 5.
TEST_F(MaskTest, CustomRangeLimitsWhichRenderersItShapes) {
  masked->SetMaskInteraction(SpriteMaskInteraction::VisibleOutsideMask);
  masked->SetSortingOrder(5);
  mask->SetCustomRangeActive(true);
  mask->SetBackSorting("Default", 0);
  mask->SetFrontSorting("Default", 4);
  EXPECT_TRUE(mask->isCustomRangeActive());
  EXPECT_TRUE(Near(RenderAndProbe(kOpaqueX, kY), kRed));  // 5 is in front of the range
  mask->SetFrontSorting("Default", 5);
  EXPECT_TRUE(Near(RenderAndProbe(kOpaqueX, kY), kBlack));  // the front end is included
  mask->SetBackSorting("Default", 5);
  EXPECT_TRUE(Near(RenderAndProbe(kOpaqueX, kY), kRed));  // the back end is not
  mask->SetBackSorting("Default", 0);
  // With the front end on layer "UI", a quad on "NestedBook" is in range even at order 1000,
  // because the order matters only between equal layers.
  mask->SetFrontSorting("UI", 0);
  masked->SetSortingLayerName("NestedBook");
  masked->SetSortingOrder(1000);
  EXPECT_TRUE(Near(RenderAndProbe(kOpaqueX, kY), kBlack));  // layers compare before orders
}

// The mask joins the group first and the quad later, so the two renders differ only in whether the
// quad shares the mask's group.
TEST_F(MaskTest, MaskInsideASortingGroupShapesOnlyThatGroup) {
  GameObject* page = GameObject::Create("Page");
  page->AddComponent<SortingGroup>();
  mask->transform()->SetParent(page->transform());
  masked->SetMaskInteraction(SpriteMaskInteraction::VisibleOutsideMask);
  EXPECT_TRUE(Near(RenderAndProbe(kOpaqueX, kY), kRed));  // outside the group: untouched
  masked->transform()->SetParent(page->transform());
  EXPECT_TRUE(Near(RenderAndProbe(kOpaqueX, kY), kBlack));
}

TEST_F(MaskTest, MasksFollowTheCamerasCullingMask) {
  mask->gameObject()->SetLayer(4);
  // Clears just bit 4. The quad is on another layer and is still drawn, but the mask no longer
  // reaches this camera.
  camera->SetCullingMask(~(1u << 4));
  masked->SetMaskInteraction(SpriteMaskInteraction::VisibleOutsideMask);
  EXPECT_TRUE(Near(RenderAndProbe(kOpaqueX, kY), kRed));
}

TEST_F(MaskTest, WithoutLayersMasksClipToTheirScreenRectangle) {
  SoftwareTarget target(kSize, kSize);
  // Makes the target refuse layers, so PushLayer returns false and the pipeline has to fall back
  // to clipping.
  target.SetExactLayers(false);
  EXPECT_FALSE(target.PushLayer());

  masked->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
  // Renders straight into the local target instead of the fixture's backend, whose layers would
  // give the exact result.
  RenderPipeline::Instance().Render(target);
  auto inside = target.Capture();
  EXPECT_TRUE(Near(inside->GetPixel(kOpaqueX, kY), kRed));
  EXPECT_TRUE(Near(inside->GetPixel(kClearX, kY), kRed));  // a rectangle knows no alpha
  EXPECT_TRUE(Near(inside->GetPixel(kOutsideX, kY), kBlack));

  masked->SetMaskInteraction(SpriteMaskInteraction::VisibleOutsideMask);
  RenderPipeline::Instance().Render(target);
  auto outside = target.Capture();
  EXPECT_TRUE(Near(outside->GetPixel(kOpaqueX, kY), kBlack));
  EXPECT_TRUE(Near(outside->GetPixel(kClearX, kY), kBlack));
  // One point on each side of the mask, left, right, above and below, so that a missing side of
  // the area around the rectangle shows up.
  for (auto [x, y] : {std::pair{kOutsideX, kY}, {190, kY}, {100, 10}, {100, 190}})
    EXPECT_TRUE(Near(outside->GetPixel(x, y), kRed)) << x << "," << y;
}

}  // namespace
}  // namespace Engine::RenderTest
