/*
 * Checks the scale that CanvasScaler derives from the screen size, first as a bare number and then
 * through the layout it gives. The table calls ComputeScaleFactor directly; the other two tests
 * put the scaler on a canvas and compare screen rectangles, measured from the top left, with the
 * sizes asked for.
 */
#include "engine/ui/canvas_scaler.h"

#include "ui_fixture.h"

namespace UITest {
namespace {

class CanvasScalerTest : public Fixture {};

struct ScaleCase {
  const char* label;
  Vector2 screen;
  CanvasScaler::ScreenMatchMode mode;
  float match;
  float expected;
};

TEST_F(CanvasScalerTest, ScaleFollowsTheScreenAgainstTheReferenceResolution) {
  using M = CanvasScaler::ScreenMatchMode;
  // For 1080x2400 the width ratio is 1 and the height ratio 1.25. Halfway gives the square root of
  // 1.25, about 1.118, as the ratios are mixed by their logarithms. Expand takes the smaller ratio
  // and Shrink the larger, which its row gets despite a match of 0.
  const ScaleCase cases[] = {
      {"half size, width", {540, 960}, M::MatchWidthOrHeight, 0, 0.5f},
      {"half size, height", {540, 960}, M::MatchWidthOrHeight, 1, 0.5f},
      {"taller phone, width", {1080, 2400}, M::MatchWidthOrHeight, 0, 1},
      {"taller phone, height", {1080, 2400}, M::MatchWidthOrHeight, 1, 1.25f},
      {"taller phone, halfway", {1080, 2400}, M::MatchWidthOrHeight, 0.5f, std::sqrt(1.25f)},
      // Twice as wide and half as tall: halfway between the two ratios is 1, not their mean.
      {"wide and short, halfway", {2160, 960}, M::MatchWidthOrHeight, 0.5f, 1},
      {"taller phone, expand", {1080, 2400}, M::Expand, 0, 1},
      {"taller phone, shrink", {1080, 2400}, M::Shrink, 0, 1.25f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    CanvasScaler scaler;
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {1080, 1920};
    scaler.screenMatchMode = c.mode;
    scaler.matchWidthOrHeight = c.match;
    EXPECT_NEAR(scaler.ComputeScaleFactor(c.screen), c.expected, 1e-4);
  }
}

TEST_F(CanvasScalerTest, LayoutMadeForTheReferenceFitsOtherScreens) {
  Canvas* canvas = MakeCanvas();
  auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {1080, 1920};
  scaler->matchWidthOrHeight = 0;
  // A bar across the top, 200 reference units tall, and a 540-unit square in the middle.
  RectTransform* bar = MakeRect("bar", canvas->transform(), {0, 1}, {0, 0}, {0, 200}, {0.5f, 1});
  // Stretched anchors tie the width to the canvas; the 0 in the size is then the difference from
  // it.
  bar->SetAnchors({0, 1}, {1, 1});
  RectTransform* square = MakeRect("square", canvas->transform(), {0.5f, 0.5f}, {0, 0}, {540, 540});

  Screen::SetSize(540, 960);
  // The scale is 540 / 1080 = 0.5, so the bar is 100 high and the square 270, with margins of (540
  // - 270) / 2 = 135 and (960 - 270) / 2 = 345.
  ExpectRect(ScreenRect(bar), {0, 0, 540, 100});
  ExpectRect(ScreenRect(square), {135, 345, 270, 270});
  EXPECT_NEAR(canvas->rectTransform()->rect().height, 1920, 1e-3);

  // A taller phone: the width still matches, so the canvas grows taller in its own units.
  Screen::SetSize(1080, 2400);
  ExpectRect(ScreenRect(bar), {0, 0, 1080, 200});
  // At scale 1 the extra height goes into the margin: (2400 - 540) / 2 = 930.
  ExpectRect(ScreenRect(square), {270, 930, 540, 540});
  EXPECT_NEAR(canvas->rectTransform()->rect().height, 2400, 1e-3);
}

TEST_F(CanvasScalerTest, ConstantPixelSizeUsesItsFactor) {
  Canvas* canvas = MakeCanvas();
  auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
  scaler->scaleFactor = 2;
  RectTransform* r = MakeRect("r", canvas->transform(), {0, 0}, {10, 10}, {50, 25}, {0, 0});
  // Offset and size both double. The rect hangs on the bottom left corner, so its top is at 800 -
  // 20 - 50 = 730. The canvas is 400 / 2 = 200 of its own units wide.
  ExpectRect(ScreenRect(r), {20, 730, 100, 50});
  EXPECT_NEAR(canvas->rectTransform()->rect().width, 200, 1e-3);
}

}  // namespace
}  // namespace UITest
