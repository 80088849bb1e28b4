/*
 * Checks material parameters from storage to the drawn pixel. The first tests cover the values a
 * Material holds and who owns it: a renderer can use a shared material or its own copy made on
 * demand. The look tests then set parameters on a renderer's own material, render and compare the
 * centre pixel with a colour worked out by hand. The last two go below the renderer, drawing an
 * untextured mesh through MaterialPasses and checking how TextureVariants caches and rebuilds the
 * altered textures.
 */
#include "engine/render/material.h"

#include <gtest/gtest.h>

#include "engine/render/material_passes.h"
#include "engine/render/texture_variants.h"
#include "render_fixture.h"

namespace Engine::RenderTest {
namespace {

constexpr Color kOrange{1, 0.5f, 0, 1};
float Gray(Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

// Built-in names count as present with their defaults before anything is set. An unknown name such
// as "_Wobble" becomes a property once it is given a value.
TEST(MaterialTest, StoresParametersAndKnowsTheBuiltInOnes) {
  Material m;
  EXPECT_TRUE(m.HasProperty("_FlashOpacity"));
  EXPECT_TRUE(m.HasProperty("_RevealTex"));
  EXPECT_FALSE(m.HasProperty("_Wobble"));
  EXPECT_FLOAT_EQ(m.GetFloat("_Alpha"), 1);
  EXPECT_FLOAT_EQ(m.GetFloat("_GrayAmount"), 0);
  EXPECT_EQ(m.GetColor("_Color"), Color::white());
  EXPECT_EQ(m.GetTexture("_MainTex"), nullptr);

  uint64_t v = m.version();
  m.SetFloat("_Wobble", 2.5f);
  m.SetFloat("_Wobble", 3.5f);
  EXPECT_GT(m.version(), v);
  EXPECT_TRUE(m.HasProperty("_Wobble"));
  EXPECT_FLOAT_EQ(m.GetFloat("_Wobble"), 3.5f);
  m.SetColor("_Color", kOrange);
  auto tex = std::make_shared<Texture>(1, 1);
  m.SetTexture("_RevealTex", tex);

  // A clone copies the values but points to the same texture object. Changing the clone afterwards
  // leaves the source alone.
  auto copy = m.Clone();
  EXPECT_FLOAT_EQ(copy->GetFloat("_Wobble"), 3.5f);
  EXPECT_EQ(copy->GetColor("_Color"), kOrange);
  EXPECT_EQ(copy->GetTexture("_RevealTex"), tex);
  copy->SetFloat("_Wobble", 0);
  EXPECT_FLOAT_EQ(m.GetFloat("_Wobble"), 3.5f);
}

class RendererMaterialTest : public RenderFixture {};

TEST_F(RendererMaterialTest, OwnMaterialIsACopyMadeOnFirstUseAndGoesWithTheRenderer) {
  SpriteRenderer* r = Quad(kOrange, {0, 0, 0});
  // No material is in use until one is assigned or asked for.
  EXPECT_EQ(r->activeMaterial(), nullptr);
  auto shared = std::make_shared<Material>("Shared");
  shared->SetFloat("_GrayAmount", 0.25f);
  r->SetSharedMaterial(shared);
  EXPECT_EQ(r->activeMaterial(), shared.get());

  // The first call to material() copies the shared one and later calls return that copy. From then
  // on it takes precedence, so the change to 1 below affects this renderer and leaves the shared
  // 0.25 as it was.
  Material* own = r->material();
  EXPECT_EQ(r->material(), own);
  EXPECT_NE(own, shared.get());
  EXPECT_EQ(r->activeMaterial(), own);
  EXPECT_FLOAT_EQ(own->GetFloat("_GrayAmount"), 0.25f);
  own->SetFloat("_GrayAmount", 1);
  EXPECT_FLOAT_EQ(shared->GetFloat("_GrayAmount"), 0.25f);
  EXPECT_EQ(r->sharedMaterial(), shared);

  // The token watches the copy without keeping it alive. After the flush it has expired, and a use
  // count of 1 shows that the renderer has let go of the shared material too.
  auto life = own->LifeToken();
  Destroy(r->gameObject());
  World::Get().FlushDestroyed();
  EXPECT_TRUE(life.expired());
  EXPECT_EQ(shared.use_count(), 1);
}

// Assigning a shared material destroys the renderer's own copy, so a pointer kept from material()
// must not be used after that.
TEST_F(RendererMaterialTest, NewSharedMaterialReplacesTheOwnOne) {
  SpriteRenderer* r = Quad(kOrange, {0, 0, 0});
  auto life = r->material()->LifeToken();
  auto next = std::make_shared<Material>();
  r->SetSharedMaterial(next);
  EXPECT_TRUE(life.expired());
  EXPECT_FALSE(r->hasOwnMaterial());
  EXPECT_EQ(r->activeMaterial(), next.get());
}

struct LookCase {
  const char* name;
  const char* param;
  float value;
  Color expected;
};
void PrintTo(const LookCase& c, std::ostream* os) { *os << c.name; }

class MaterialLookTest : public RenderFixture, public ::testing::WithParamInterface<LookCase> {};

TEST_P(MaterialLookTest, ParameterChangesTheDrawnColour) {
  const LookCase& c = GetParam();
  SpriteRenderer* r = Quad(kOrange, {0, 0, 0});
  // No shared material is assigned, so material() starts from the defaults and the case changes a
  // single parameter.
  r->material()->SetFloat(c.param, c.value);
  EXPECT_TRUE(Near(RenderAndProbe(100, 100), c.expected, 0.02f));
}

const float kOrangeGray = Gray(kOrange);
// flashHalf moves orange halfway to white: green goes from 0.5 to 0.75 and blue from 0 to 0.5.
// grayHalf averages each channel with 0.5925, so red becomes about 0.796. alphaHalf shows half the
// colour because the background is black.
INSTANTIATE_TEST_SUITE_P(
    Cases, MaterialLookTest,
    ::testing::Values(LookCase{"flashFull", "_FlashOpacity", 1, kWhite},
                      LookCase{"flashHalf", "_FlashOpacity", 0.5f, {1, 0.75f, 0.5f, 1}},
                      LookCase{"flashNone", "_FlashOpacity", 0, kOrange},
                      LookCase{"grayFull", "_GrayAmount", 1, {kOrangeGray, kOrangeGray, kOrangeGray, 1}},
                      LookCase{"grayHalf",
                               "_GrayAmount",
                               0.5f,
                               {(1 + kOrangeGray) / 2, (0.5f + kOrangeGray) / 2, kOrangeGray / 2, 1}},
                      LookCase{"alphaHalf", "_Alpha", 0.5f, {0.5f, 0.25f, 0, 1}},
                      LookCase{"alphaZero", "_Alpha", 0, kBlack}),
    [](const auto& info) { return std::string(info.param.name); });

// The two colours multiply channel by channel: (1, 0.5, 1) * (0.5, 1, 0) = (0.5, 0.5, 0).
TEST_F(RenderFixture, ColourParameterMultipliesTheTint) {
  SpriteRenderer* r = Quad(kWhite, {0, 0, 0});
  r->SetColor({1, 0.5f, 1, 1});
  r->material()->SetColor("_Color", {0.5f, 1, 0, 1});
  EXPECT_TRUE(Near(RenderAndProbe(100, 100), {0.5f, 0.5f, 0, 1}));
}

// The flash turns the blue tint into pure white, and the tint's alpha of 0.5 then blends that
// white with black to mid grey.
TEST_F(RenderFixture, FlashIgnoresTheTintColourButKeepsItsAlpha) {
  SpriteRenderer* r = Quad(kWhite, {0, 0, 0});
  r->SetColor({0, 0, 1, 0.5f});
  r->material()->SetFloat("_FlashOpacity", 1);
  EXPECT_TRUE(Near(RenderAndProbe(100, 100), {0.5f, 0.5f, 0.5f, 1}));
}

TEST_F(RenderFixture, FlashKeepsTheShapesSilhouette) {
  auto t = std::make_shared<Texture>(100, 100);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) t->SetPixel(x, y, x < 50 ? kBlue : Color::clear());
  auto* r = GameObject::Create("S")->AddComponent<SpriteRenderer>();
  r->SetSprite(Sprite::Create(t));
  r->material()->SetFloat("_FlashOpacity", 1);
  RenderFrame();
  // Column 70 lies in the opaque half and column 130 in the clear half, both away from the seam,
  // where smoothing could mix the two.
  EXPECT_TRUE(Near(Probe(70, 100), kWhite));
  EXPECT_TRUE(Near(Probe(130, 100), kBlack));
}

// Setting the texture alone changes nothing, because _Reveal starts at 0. Grey is applied to the
// blended picture, so at full reveal it is the brightness of blue and not of red.
TEST_F(RenderFixture, RevealFadesFromTheMainPictureToTheRevealTexture) {
  SpriteRenderer* r = Quad(kRed, {0, 0, 0});
  Material* m = r->material();
  m->SetTexture("_RevealTex", Solid(100, 100, kBlue));
  EXPECT_TRUE(Near(RenderAndProbe(100, 100), kRed));
  m->SetFloat("_Reveal", 0.5f);
  EXPECT_TRUE(Near(RenderAndProbe(100, 100), {0.5f, 0, 0.5f, 1}));
  m->SetFloat("_Reveal", 1);
  EXPECT_TRUE(Near(RenderAndProbe(100, 100), kBlue));
  m->SetFloat("_GrayAmount", 1);
  float g = Gray(kBlue);
  EXPECT_TRUE(Near(RenderAndProbe(100, 100), {g, g, g, 1}));
}

TEST_F(RenderFixture, MaterialsShadeFlatColouredMeshesToo) {
  // No texture: the effects apply to the vertex colours directly.
  auto& pipeline = RenderPipeline::Instance();
  Material m;
  m.SetFloat("_GrayAmount", 1);
  // The subscription keeps the overlay registered for the rest of the test. The callback refers to
  // the material by reference, and since the material is declared first, it is destroyed after the
  // subscription.
  Subscription s = pipeline.AddOverlay(0, [&](DrawTarget& t) {
    const Vertex2D v[3] = {{{0, 0}, kOrange, {}}, {{200, 0}, kOrange, {}}, {{0, 200}, kOrange, {}}};
    const int idx[3] = {0, 1, 2};
    MaterialPasses::Draw(t, nullptr, v, idx, &m, pipeline.variants());
  });
  EXPECT_TRUE(Near(RenderAndProbe(20, 20), {kOrangeGray, kOrangeGray, kOrangeGray, 1}));
}

TEST(TextureVariantsTest, CachedPerTextureAndRebuiltWhenItChanges) {
  TextureVariants variants;
  auto source = std::make_shared<Texture>(2, 1);
  source->SetPixel(0, 0, kOrange);
  source->SetPixel(1, 0, {0, 0, 1, 0.5f});
  const Texture* gray = variants.Gray(*source);
  // The same pointer comes back while the source is unchanged, so a repeated request builds
  // nothing new.
  EXPECT_EQ(variants.Gray(*source), gray);
  EXPECT_NEAR(gray->GetPixel(0, 0).r, Gray(kOrange), 0.01f);
  EXPECT_NEAR(gray->GetPixel(1, 0).a, 0.5f, 0.01f);
  const Texture* white = variants.White(*source);
  EXPECT_NE(white, gray);
  // The white variant replaces the colour but keeps the alpha of 0.5, which is what lets a flash
  // follow a shape.
  EXPECT_TRUE(Near(white->GetPixel(1, 0), {1, 1, 1, 0.5f}, 0.01f));

  uint64_t grayVersion = gray->version();
  source->SetPixel(0, 0, kWhite);
  const Texture* again = variants.Gray(*source);
  EXPECT_TRUE(Near(again->GetPixel(0, 0), kWhite, 0.01f));
  EXPECT_GT(again->version(), grayVersion);  // so backends upload it again

  EXPECT_EQ(variants.size(), 2u);
  // Both variants belong to the one source. They stay cached until Collect runs after the source
  // is gone, and then both are dropped.
  source.reset();
  variants.Collect();
  EXPECT_EQ(variants.size(), 0u);
}

}  // namespace
}  // namespace Engine::RenderTest
