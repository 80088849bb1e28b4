/*
 * Checks when a Text component makes a new picture, how large that picture is, where its ink falls
 * and how it follows its preferred size under a ContentSizeFitter. The fixture puts one label on a
 * canvas; Draw paints that canvas into a software target and keeps the pixels in picture. Some
 * tests go through Draw to count renders or read pixels, while the others ask for the rendered
 * text or force a layout update directly.
 */
#include "engine/render/backend/software_target.h"
#include "engine/text/text_renderer.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace UITest {
namespace {

class TextTest : public Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    canvas = MakeCanvas();
    // Centred on the 400x800 screen, this covers x 100..300 and y 370..430, the bounds that
    // InkLandsInsideItsRectangle tests pixels against.
    RectTransform* rt = MakeRect("label", canvas->transform(), {0.5f, 0.5f}, {0, 0}, {200, 60});
    text = rt->gameObject()->AddComponent<Text>();
    text->SetText("Hello");
  }
  void Draw() {
    SoftwareTarget target(400, 800);
    target.Clear(Color::white());
    canvas->Draw(target);
    picture = target.Capture();
  }
  Canvas* canvas = nullptr;
  Text* text = nullptr;
  std::shared_ptr<Texture> picture;
};

TEST_F(TextTest, RendersOnlyWhenTextStyleOrSizeChange) {
  Draw();
  Draw();
  EXPECT_EQ(text->renderCount(), 1);
  text->SetAlpha(0.5f);
  Draw();
  EXPECT_EQ(text->renderCount(), 1) << "fading is done without a new picture";
  text->SetText("Hello!");
  Draw();
  EXPECT_EQ(text->renderCount(), 2);
  text->SetFontSize(20);
  Draw();
  EXPECT_EQ(text->renderCount(), 3);
  text->rectTransform()->SetSizeDelta({220, 60});
  Draw();
  EXPECT_EQ(text->renderCount(), 4);
  text->SetColor({1, 0, 0, 1});
  Draw();
  EXPECT_EQ(text->renderCount(), 5);
}

TEST_F(TextTest, PictureMatchesThePixelSizeOnScreen) {
  auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
  scaler->scaleFactor = 2;
  // The 200x60 label at scale factor 2 needs a 400x120 picture, and the font size used doubles
  // with it.
  const RenderedText& r = text->rendered();
  ASSERT_TRUE(r.texture) << TextRenderer::Get().lastError();
  EXPECT_EQ(r.texture->width(), 400);
  EXPECT_EQ(r.texture->height(), 120);
  EXPECT_NEAR(r.usedFontSize, text->style().fontSize * 2, 1e-3);
}

TEST_F(TextTest, InkLandsInsideItsRectangle) {
  TextStyle style;
  style.fontSize = 40;
  style.color = Color::black();
  text->SetStyle(style);
  Draw();
  ASSERT_TRUE(text->rendered().texture) << TextRenderer::Get().lastError();
  int inside = 0, outside = 0;
  // Samples every second pixel in a band reaching about 70 pixels above and below the label, so
  // ink that spills out is counted too.
  for (int y = 300; y < 500; y += 2)
    for (int x = 0; x < 400; x += 2) {
      bool ink = picture->GetPixel(x, y).r < 0.5f;
      bool in = x >= 100 && x < 300 && y >= 370 && y < 430;
      (in ? inside : outside) += ink ? 1 : 0;
    }
  EXPECT_GT(inside, 20);
  EXPECT_EQ(outside, 0);
}

TEST_F(TextTest, SizeFitterTakesTheTextsPreferredSize) {
  auto* fitter = text->gameObject()->AddComponent<ContentSizeFitter>();
  fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
  Canvas::ForceUpdateCanvases();
  Vector2 measured = TextRenderer::Get().Measure("Hello", text->style(), 0);
  ASSERT_GT(measured.x, 0);
  EXPECT_NEAR(text->rectTransform()->rect().width, measured.x, 1e-3);
  text->SetText("Hello, hello");
  Canvas::ForceUpdateCanvases();
  EXPECT_GT(text->rectTransform()->rect().width, measured.x);
}

}  // namespace
}  // namespace UITest
