/*
 * Checks the geometry an Image builds for its fill, slice and aspect settings, then what reaches
 * the screen as pixels. The mesh tests change the image's settings and call Mesh(), which
 * populates a new mesh from the current state, and measure its area or bounds in the image's own
 * space, where y points up and the pivot is the origin. The pixel tests draw the root canvases
 * into a 400x800 target, where y points down. Both share the fixture's 100x100 image centred at
 * screen (100, 100), so it covers 50 to 150 on both axes.
 */
#include <cmath>

#include "engine/render/backend/software_target.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/ui_mesh.h"
#include "ui_fixture.h"

namespace UITest {
namespace {

// Sums half the absolute cross product of each index triple, so winding does not matter, but
// overlapping triangles count twice. Writing the bound as i + 2 keeps the unsigned arithmetic from
// wrapping on an empty mesh.
float MeshArea(const UIMesh& m) {
  float area = 0;
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    Vector2 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
            c = m.vertices[m.indices[i + 2]].position;
    area += std::fabs(Vector2::Cross(b - a, c - a)) / 2;
  }
  return area;
}

// Covers the vertices and ignores the indices, which lets a caller pass a few vertices with no
// triangles. With no vertices the seeds remain and the size comes out near -2e9, so an empty mesh
// has to be tested for separately.
Rect MeshBounds(const UIMesh& m) {
  Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
  for (const auto& v : m.vertices) {
    lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
    hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

std::shared_ptr<Sprite> MakeSprite(int w, int h, float ppu = 100, SpriteBorder border = {}) {
  auto tex = std::make_shared<Texture>(w, h);
  tex->Fill(Color::white());
  return Sprite::Create(tex, Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), {0.5f, 0.5f}, ppu, border);
}

class ImageTest : public Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    canvas = MakeCanvas();
    image = MakeImageAt("image", canvas->transform(), {100, 100}, {100, 100});
  }
  UIMesh Mesh() {
    UIMesh m;
    image->PopulateMesh(m, 1);
    return m;
  }
  Canvas* canvas = nullptr;
  Image* image = nullptr;
};

TEST_F(ImageTest, LinearFillsCropFromTheirOrigin) {
  image->type = Image::Type::Filled;
  image->fillMethod = Image::FillMethod::Horizontal;
  image->SetFillAmount(0.25f);
  ExpectRect(MeshBounds(Mesh()), {-50, -50, 25, 100});
  // fillOrigin is a plain int whose meaning depends on fillMethod, so it is set again below when
  // the method changes. From the right, a quarter of 100 runs from x = 25 to 50.
  image->fillOrigin = static_cast<int>(Image::OriginHorizontal::Right);
  ExpectRect(MeshBounds(Mesh()), {25, -50, 25, 100});
  image->fillMethod = Image::FillMethod::Vertical;
  image->fillOrigin = static_cast<int>(Image::OriginVertical::Top);
  ExpectRect(MeshBounds(Mesh()), {-50, 25, 100, 25});
  // Zero fill gives no geometry at all rather than a quad of no width, and an amount above 1 is
  // clamped.
  image->SetFillAmount(0);
  EXPECT_TRUE(Mesh().empty());
  image->SetFillAmount(7);
  EXPECT_EQ(image->fillAmount(), 1);
}

TEST_F(ImageTest, RadialFillSweepsFromItsOriginInEitherDirection) {
  image->type = Image::Type::Filled;
  image->fillMethod = Image::FillMethod::Radial360;
  image->fillOrigin = static_cast<int>(Image::Origin360::Top);
  // Each eighth of a turn covers an eighth of the square.
  for (float fill : {0.125f, 0.25f, 0.5f, 0.625f, 0.875f, 1.0f}) {
    SCOPED_TRACE(fill);
    image->SetFillAmount(fill);
    // Multiples of an eighth are used because their edges land on a corner or the middle of a
    // side: one eighth is a right triangle with sides of 50, area 1250 out of 10000. In between,
    // area is not proportional to the angle.
    EXPECT_NEAR(MeshArea(Mesh()), fill * 100 * 100, 1e-1);
  }
  image->SetFillAmount(0.25f);
  ExpectRect(MeshBounds(Mesh()), {0, 0, 50, 50});  // clockwise from the top: the top-right quarter
  image->fillClockwise = false;
  ExpectRect(MeshBounds(Mesh()), {-50, 0, 50, 50});
  // Counter-clockwise from the bottom heads right, so the quarter is the bottom-right one.
  image->fillOrigin = static_cast<int>(Image::Origin360::Bottom);
  ExpectRect(MeshBounds(Mesh()), {0, -50, 50, 50});
}

TEST_F(ImageTest, SlicedKeepsItsBordersAndShrinksThemWhenTooSmall) {
  // Borders of 10 cut the 30x30 sprite into three columns and three rows, hence nine quads of six
  // indices. The corner pieces come out 10 units wide at 100 pixels per unit.
  image->SetSprite(MakeSprite(30, 30, 100, {10, 10, 10, 10}));
  image->type = Image::Type::Sliced;
  image->rectTransform()->SetSizeDelta({100, 60});
  UIMesh m = Mesh();
  ASSERT_EQ(m.indices.size(), 9u * 6);
  // The bottom-left corner piece is 10x10 and samples the sprite's bottom-left third.
  ExpectRect(MeshBounds({nullptr, {m.vertices.begin(), m.vertices.begin() + 4}, {}}), {-50, -30, 10, 10});
  // v grows downwards in the texture, so the lowest vertex has v = 1. The right edge of the corner
  // piece samples at 10 / 30 of the width.
  EXPECT_NEAR(m.vertices[0].uv.y, 1, 1e-5);
  EXPECT_NEAR(m.vertices[2].uv.x, 1.0f / 3, 1e-5);

  // Dropping the centre removes an 80x40 hole from the 100x60 frame, leaving 6000 - 3200 = 2800.
  image->fillCenter = false;
  EXPECT_EQ(Mesh().indices.size(), 8u * 6);
  EXPECT_NEAR(MeshArea(Mesh()), 100 * 60 - 80 * 40, 1e-2);

  // The left and right borders need 20 but only 15 is available, so both scale by 15 / 20 to 7.5.
  // The vertical borders still fit in 60 and stay at 10.
  image->rectTransform()->SetSizeDelta({15, 60});
  m = Mesh();
  ExpectRect(MeshBounds({nullptr, {m.vertices.begin(), m.vertices.begin() + 4}, {}}), {-7.5f, -30, 7.5f, 10});
}

TEST_F(ImageTest, PreserveAspectAndNativeSizeFollowTheSprite) {
  image->SetSprite(MakeSprite(200, 100));
  // A 2:1 sprite in a 100x100 rectangle becomes 100x50. The 50 left over is shared out by the
  // pivot, so a centred one leaves 25 below and 25 above.
  image->preserveAspect = true;
  ExpectRect(MeshBounds(Mesh()), {-50, -25, 100, 50});
  image->rectTransform()->SetPivot({0.5f, 0});
  ExpectRect(MeshBounds(Mesh()), {-50, 0, 100, 50});  // the spare height goes above a bottom pivot

  // At 200 pixels per unit the 64x32 sprite takes half its pixel size, 32x16.
  image->SetSprite(MakeSprite(64, 32, 200));
  image->SetNativeSize();
  EXPECT_EQ(image->rectTransform()->sizeDelta(), (Vector2{32, 16}));
  EXPECT_EQ(image->preferredWidth(), 32);
}

// Pictures drawn through the software target, read back pixel by pixel.
class ImagePixelsTest : public ImageTest {
 protected:
  // Draws the whole scene afresh on each call, so a change made between two calls shows in the
  // second. The black clear is what unfilled or clipped places are compared against, and roots are
  // drawn back to front so that nearer canvases cover farther ones.
  Color Pixel(int x, int y) {
    SoftwareTarget target(400, 800);
    target.Clear(Color::black());
    for (Canvas* c : Canvas::SortRootsBackToFront()) c->Draw(target);
    auto picture = target.Capture();
    return picture->GetPixel(x, y);
  }
  // Alpha is not compared, so the alpha in the expected colours has no effect.
  static void ExpectColor(Color actual, Color expected, float eps = 0.02f) {
    EXPECT_NEAR(actual.r, expected.r, eps);
    EXPECT_NEAR(actual.g, expected.g, eps);
    EXPECT_NEAR(actual.b, expected.b, eps);
  }
};

TEST_F(ImagePixelsTest, FillAmountShowsOnlyTheFilledPart) {
  image->type = Image::Type::Filled;
  image->fillMethod = Image::FillMethod::Horizontal;
  image->SetFillAmount(0.5f);
  ExpectColor(Pixel(75, 100), Color::white());
  ExpectColor(Pixel(125, 100), Color::black());

  image->fillMethod = Image::FillMethod::Radial360;
  image->fillOrigin = static_cast<int>(Image::Origin360::Top);
  image->SetFillAmount(0.25f);
  ExpectColor(Pixel(120, 80), Color::white());  // upper right on screen
  ExpectColor(Pixel(80, 80), Color::black());
  ExpectColor(Pixel(120, 120), Color::black());
}

TEST_F(ImagePixelsTest, SpritesDrawTheRightWayUp) {
  // Quarters: red, green over blue, white, as stored (top row first).
  auto tex = std::make_shared<Texture>(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      tex->SetPixel(x, y, y < 32 ? (x < 32 ? Color{1, 0, 0, 1} : Color{0, 1, 0, 1})
                                 : (x < 32 ? Color{0, 0, 1, 1} : Color{1, 1, 1, 1}));
  // The 64 texels are stretched over 100 pixels. The samples lie 30 pixels from the seams between
  // the quarters, well inside a single colour.
  tex->smooth = false;
  image->SetSprite(Sprite::Create(tex));
  ExpectColor(Pixel(70, 70), {1, 0, 0, 1});
  ExpectColor(Pixel(130, 70), {0, 1, 0, 1});
  ExpectColor(Pixel(70, 130), {0, 0, 1, 1});
  ExpectColor(Pixel(130, 130), {1, 1, 1, 1});
}

TEST_F(ImagePixelsTest, GroupsFadeAndMasksClip) {
  auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
  // White at half alpha over the black clear gives 0.5. The alpha goes back to 1 afterwards so
  // that the mask checks see unfaded colours.
  group->alpha = 0.5f;
  ExpectColor(Pixel(100, 100), {0.5f, 0.5f, 0.5f, 1}, 0.03f);
  group->alpha = 1;

  Image* view = MakeImageAt("view", canvas->transform(), {300, 300}, {40, 40});
  view->SetColor({0, 0, 1, 1});
  view->gameObject()->AddComponent<RectMask2D>();
  // The position is measured from the view's top-left corner, so (20, 20) is its centre. The inner
  // image would cover 200 to 400, but the view covers only 280 to 320, which puts x = 330 inside
  // the image and outside the mask.
  Image* inner = MakeImageAt("inner", view->transform(), {20, 20}, {200, 200});
  inner->SetColor({1, 0, 0, 1});
  ExpectColor(Pixel(300, 300), {1, 0, 0, 1});
  ExpectColor(Pixel(330, 300), Color::black());  // outside the mask
  ExpectColor(Pixel(100, 100), Color::white());  // other graphics are not clipped
}

}  // namespace
}  // namespace UITest
