/*
 * Checks that a flash runs on a material of its own, swapped into the image and out again when the
 * flash ends or its component is destroyed, and that the canvas turns the opacity property into a
 * blend towards white. The lifecycle tests step frames and read the material through the
 * component. The parameterised ones set the property on the shared material directly and read a
 * rendered pixel.
 */
#include <algorithm>

#include "engine/render/backend/headless_backend.h"
#include "engine/render/material.h"
#include "playscreen/tray/ui_flash.h"
#include "tray_fixture.h"

namespace TrayTest {
namespace {

using Sticker::UI::UIFlash;

class UIFlashTest : public Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    Canvas* canvas = MakeCanvas();
    auto* rt = static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>("Heart", canvas->transform())->transform());
    rt->SetSizeDelta({100, 100});
    image = rt->gameObject()->AddComponent<Image>();
    image->SetSprite(Picture(16, 16, {1, 0, 0, 1}));
    shared = std::make_shared<Material>();
    image->SetMaterial(shared);
    flash = rt->gameObject()->AddComponent<UIFlash>();
  }
  // Without a running flash there is no private material and this gives 0, so a 0 alone does not
  // tell whether a flash is running.
  float Opacity() const { return flash->material() ? flash->material()->GetFloat(UIFlash::kPropertyId) : 0; }

  Image* image = nullptr;
  std::shared_ptr<Material> shared;
  UIFlash* flash = nullptr;
};

TEST_F(UIFlashTest, FlashesAPrivateCopyAndGivesTheSharedMaterialBack) {
  int done = 0;
  flash->Flash([&] { ++done; });
  ASSERT_NE(flash->material(), nullptr);
  EXPECT_NE(flash->material(), shared.get());
  EXPECT_EQ(image->material().get(), flash->material());
  Step(5);  // 0.083 s: at the top, holding
  EXPECT_FLOAT_EQ(Opacity(), 1);
  EXPECT_FLOAT_EQ(shared->GetFloat(UIFlash::kPropertyId), 0);
  Step(7);  // 0.2 s: the 0.175 s flash is over
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(flash->IsFlashing());
  EXPECT_EQ(flash->material(), nullptr);
  EXPECT_EQ(image->material(), shared);
}

TEST_F(UIFlashTest, SecondFlashRestartsTheRunningOneAndIgnoresItsArguments) {
  int first = 0, second = 0;
  flash->Flash([&] { ++first; });
  Step(4);
  Material* copy = flash->material();
  ASSERT_GT(Opacity(), 0.5f);
  // Eight frames after this call are 0.133 s, short of the 0.175 s flash. Twelve are 0.2 s, so by
  // then the run has ended, with the first callback called and this one dropped.
  flash->Flash(0.25f, [&] { ++second; });
  EXPECT_EQ(flash->material(), copy);  // the same run, started over
  EXPECT_FLOAT_EQ(Opacity(), 0);
  Step(8);  // 0.2 s in all: the first run alone would have ended
  EXPECT_TRUE(flash->IsFlashing());
  EXPECT_EQ(first, 0);
  Step(4);  // 0.175 s after the restart
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  EXPECT_FALSE(flash->IsFlashing());
  EXPECT_EQ(image->material(), shared);
}

TEST_F(UIFlashTest, RestartKeepsTheFirstIntensity) {
  flash->Flash(0, 0.2f, 0.1f, 0.6f, nullptr);
  Step(2);
  flash->Flash(0, 0.2f, 0.1f, 1.0f, nullptr);
  float peak = 0;
  // The highest value over half a second is kept, so the test need not know which frame reaches
  // the top.
  for (int i = 0; i < 30; ++i) {
    Step();
    peak = std::max(peak, Opacity());
  }
  EXPECT_NEAR(peak, 0.6f, 1e-5f);
}

TEST_F(UIFlashTest, DestroyedMidFlashStopsAndRestoresTheImage) {
  int done = 0;
  flash->Flash([&] { ++done; });
  Step(3);
  Destroy(flash);
  // Twenty frames are 0.33 s, longer than a whole flash, so a callback that outlived the component
  // would have been counted.
  Step(20);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(image->material(), shared);
}

struct FlashLookCase {
  const char* name;
  // When false, the image gets no material and opacity goes unused.
  bool withMaterial;
  float opacity;
  // The red picture moves towards white by the opacity: at 0.5, green becomes 0 + 0.5 * (1 - 0) =
  // 0.5, while red is already at 1.
  Color expected;
};

class FlashLookTest : public UIFlashTest, public ::testing::WithParamInterface<FlashLookCase> {};

TEST_P(FlashLookTest, CanvasDrawsTheFlashTowardsWhite) {
  const FlashLookCase& c = GetParam();
  if (c.withMaterial)
    shared->SetFloat(UIFlash::kPropertyId, c.opacity);
  else
    image->SetMaterial(nullptr);
  HeadlessBackend backend(1080, 1920);
  Step();
  backend.Render();
  // The middle of the 1080 x 1920 screen, which the 100 x 100 image has to cover.
  Color pixel = backend.Capture()->GetPixel(540, 960);
  EXPECT_NEAR(pixel.r, c.expected.r, 0.02f);
  EXPECT_NEAR(pixel.g, c.expected.g, 0.02f);
  EXPECT_NEAR(pixel.b, c.expected.b, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Opacities, FlashLookTest,
                         ::testing::Values(FlashLookCase{"NoMaterial", false, 0, {1, 0, 0, 1}},
                                           FlashLookCase{"Off", true, 0, {1, 0, 0, 1}},
                                           FlashLookCase{"Half", true, 0.5f, {1, 0.5f, 0.5f, 1}},
                                           FlashLookCase{"Full", true, 1, {1, 1, 1, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace TrayTest
