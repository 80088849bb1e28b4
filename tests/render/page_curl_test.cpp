#include "engine/render/page_curl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/mesh_renderer.h"
#include "render_fixture.h"

namespace Engine::RenderTest {
namespace {

constexpr Rect kPageRect{-1, -1, 2, 2};

Mesh FlatPage(int cells = 40) { return Mesh::Grid(cells, cells, kPageRect); }

// The same page with each cell's two triangles far apart in the list: the software
// renderer draws neighbouring triangle pairs that form an upright rectangle as a rounded
// rectangle copy, which leaves hairline gaps between cells on screenshots.
Mesh FlatPageForScreenshots() {
  Mesh m = FlatPage();
  std::vector<int> split;
  for (size_t half = 0; half < 2; ++half)
    for (size_t t = half * 3; t + 2 < m.triangles.size(); t += 6)
      split.insert(split.end(), m.triangles.begin() + t, m.triangles.begin() + t + 3);
  m.triangles = split;
  return m;
}

constexpr int kSamples = 40;

bool IsShadow(const Mesh& m, int t) {
  return m.colors[m.triangles[t]].a < 1 || m.colors[m.triangles[t + 1]].a < 1 || m.colors[m.triangles[t + 2]].a < 1;
}

// For each of a grid of sample points over the page's rectangle, the last triangle drawn over
// it (the one on top), or -1. Shadows count only when asked for.
std::vector<int> TopTriangles(const Mesh& m, bool withShadow) {
  std::vector<int> top(kSamples * kSamples, -1);
  auto sampleX = [](float x) { return (x - kPageRect.x) / kPageRect.width * kSamples - 0.5f; };
  auto sampleY = [](float y) { return (y - kPageRect.y) / kPageRect.height * kSamples - 0.5f; };
  for (int t = 0; t + 2 < static_cast<int>(m.triangles.size()); t += 3) {
    if (!withShadow && IsShadow(m, t)) continue;
    Vector2 a = m.vertices[m.triangles[t]].xy(), b = m.vertices[m.triangles[t + 1]].xy(),
            c = m.vertices[m.triangles[t + 2]].xy();
    float area = Vector2::Cross(b - a, c - a);
    if (std::fabs(area) < 1e-9f) continue;  // covers nothing
    int x0 = std::max(0, static_cast<int>(std::ceil(sampleX(std::min({a.x, b.x, c.x})))));
    int x1 = std::min(kSamples - 1, static_cast<int>(std::floor(sampleX(std::max({a.x, b.x, c.x})))));
    int y0 = std::max(0, static_cast<int>(std::ceil(sampleY(std::min({a.y, b.y, c.y})))));
    int y1 = std::min(kSamples - 1, static_cast<int>(std::floor(sampleY(std::max({a.y, b.y, c.y})))));
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        Vector2 p{kPageRect.x + kPageRect.width * (x + 0.5f) / kSamples,
                  kPageRect.y + kPageRect.height * (y + 0.5f) / kSamples};
        float d1 = Vector2::Cross(b - a, p - a), d2 = Vector2::Cross(c - b, p - b), d3 = Vector2::Cross(a - c, p - c);
        bool negative = d1 < 0 || d2 < 0 || d3<0, positive = d1> 0 || d2 > 0 || d3 > 0;
        if (!(negative && positive)) top[y * kSamples + x] = t;
      }
  }
  return top;
}

int TopTriangleAt(const Mesh& m, Vector2 p, bool withShadow) {
  int x = static_cast<int>((p.x - kPageRect.x) / kPageRect.width * kSamples);
  int y = static_cast<int>((p.y - kPageRect.y) / kPageRect.height * kSamples);
  return TopTriangles(m, withShadow)[y * kSamples + x];
}

// Share of the sample points that something covers.
float Coverage(const Mesh& m, bool withShadow) {
  std::vector<int> top = TopTriangles(m, withShadow);
  return static_cast<float>(std::count_if(top.begin(), top.end(), [](int t) { return t >= 0; })) / top.size();
}

Mesh Curled(float amount, Vector2 direction, const Mesh& flat = FlatPage()) {
  Mesh out;
  PageCurl::Curl(flat, amount, {direction, {1, 1}, Vector2{0, 0}}, out);
  return out;
}

const std::vector<Vector2> kDirections = {{-1, 0}, {1, 0}, {0, 1}, {-0.9f, 0.45f}, {1, -1}, {0.3f, -1}};

TEST(PageCurlGeometryTest, AtTurnZeroThePageIsTheFlatRectangleExactly) {
  Mesh flat = FlatPage(6);
  flat.colors[3] = {0.5f, 0.2f, 1, 1};
  for (float amount : {0.0f, -2.0f}) {
    Mesh out = Curled(amount, {-1, 0.3f}, flat);
    EXPECT_EQ(out.vertices, flat.vertices);
    EXPECT_EQ(out.uv, flat.uv);
    EXPECT_EQ(out.colors, flat.colors);
    EXPECT_EQ(out.triangles, flat.triangles);
  }
}

TEST(PageCurlGeometryTest, AtFullTurnNothingCoversThePage) {
  for (Vector2 d : kDirections)
    for (float amount : {1.0f, 3.0f}) {
      SCOPED_TRACE(::testing::Message() << "direction (" << d.x << ", " << d.y << ") amount " << amount);
      EXPECT_EQ(Coverage(Curled(amount, d), true), 0.0f);
    }
}

TEST(PageCurlGeometryTest, ThePaperCoversLessAsTheTurnGrows) {
  for (Vector2 d : kDirections) {
    SCOPED_TRACE(::testing::Message() << "direction (" << d.x << ", " << d.y << ")");
    float previous = 1;
    for (int step = 0; step <= 20; ++step) {
      float amount = step / 20.0f;
      float covered = Coverage(Curled(amount, d), false);
      EXPECT_LE(covered, previous + 1e-6f) << "at amount " << amount;
      previous = covered;
    }
    EXPECT_GT(Coverage(Curled(0.5f, d), false), 0.2f);
    EXPECT_LT(Coverage(Curled(0.5f, d), false), 0.8f);
  }
}

TEST(PageCurlGeometryTest, ThePageLiftsFirstAtTheCornerTheDirectionPointsAwayFrom) {
  Mesh out = Curled(0.15f, {-1, 1});  // towards the top-left: the bottom-right corner lifts
  EXPECT_LT(TopTriangleAt(out, {0.95f, -0.95f}, false), 0);
  EXPECT_GE(TopTriangleAt(out, {-0.95f, 0.95f}, false), 0);
  EXPECT_GE(TopTriangleAt(out, {0.95f, 0.95f}, false), 0);
  EXPECT_GE(TopTriangleAt(out, {-0.95f, -0.95f}, false), 0);
}

TEST(PageCurlGeometryTest, TheTurnedBackPaperLiesOverTheFlatPartShowingItsPlainBack) {
  const Mesh flat = FlatPage();
  const int n = static_cast<int>(flat.vertices.size());
  Mesh out = Curled(0.5f, {-1, 0}, flat);
  // Rolling right to left: x = -0.5 has flat paper underneath and the turned part on top.
  Vector2 p{-0.5f, 0.1f};
  int top = TopTriangleAt(out, p, false);
  ASSERT_GE(top, 0);
  for (int k = 0; k < 3; ++k) {
    int v = out.triangles[top + k];
    EXPECT_GE(v, n) << "a back copy of the vertex";
    EXPECT_LT(v, 2 * n) << "a back copy of the vertex";
    EXPECT_EQ(out.uv[v], (Vector2{0, 0}));
  }
  // Without the back of the page, flat front paper is what shows there.
  Mesh frontOnly = out;
  frontOnly.triangles.clear();
  for (size_t t = 0; t + 2 < out.triangles.size(); t += 3)
    if (out.triangles[t] < n)
      frontOnly.triangles.insert(frontOnly.triangles.end(), out.triangles.begin() + t, out.triangles.begin() + t + 3);
  int under = TopTriangleAt(frontOnly, p, false);
  ASSERT_GE(under, 0);
  bool flatUnderneath = frontOnly.vertices[frontOnly.triangles[under]] == flat.vertices[frontOnly.triangles[under]];
  EXPECT_TRUE(flatUnderneath);
  // The flat part far from the fold still shows the picture at its own place.
  int left = TopTriangleAt(out, {-0.95f, 0.1f}, false);
  ASSERT_GE(left, 0);
  EXPECT_LT(out.triangles[left], n);
}

TEST(PageCurlGeometryTest, AStretchedPageCurlsAsAnUnstretchedOneOfTheSameSize) {
  // A 10x10 page scaled to 2.8 x 5 against a page built at 2.8 x 5.
  const Vector2 scale{0.28f, 0.5f};
  Mesh unit = Mesh::Grid(12, 20, {-5, -5, 10, 10});
  Mesh sized = Mesh::Grid(12, 20, {-1.4f, -2.5f, 2.8f, 5});
  Mesh a, b;
  PageCurl::Curl(unit, 0.45f, {{-0.9f, 0.45f}, scale, std::nullopt}, a);
  PageCurl::Curl(sized, 0.45f, {{-0.9f, 0.45f}, {1, 1}, std::nullopt}, b);
  ASSERT_EQ(a.vertices.size(), b.vertices.size());
  for (size_t i = 0; i < a.vertices.size(); ++i) {
    EXPECT_NEAR(a.vertices[i].x * scale.x, b.vertices[i].x, 1e-4f) << i;
    EXPECT_NEAR(a.vertices[i].y * scale.y, b.vertices[i].y, 1e-4f) << i;
  }
  EXPECT_EQ(a.triangles, b.triangles);
}

constexpr Color kField{0.35f, 0.55f, 0.95f, 1};

// A picture with a plain paper margin around a blue field crossed by darker lines, and a red
// disc, so a turned page is easy to read on a screenshot.
std::shared_ptr<Texture> Picture() {
  constexpr int kSize = 128;
  auto t = std::make_shared<Texture>(kSize, kSize);
  const Color paper{1, 0.96f, 0.88f, 1}, line{0.15f, 0.25f, 0.6f, 1}, disc{0.9f, 0.25f, 0.25f, 1};
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      Color c = paper;
      if (x >= 8 && y >= 8 && x < kSize - 8 && y < kSize - 8) c = (x % 16 == 0 || y % 16 == 0) ? line : kField;
      float dx = x - 80.0f, dy = y - 44.0f;
      if (dx * dx + dy * dy < 22 * 22) c = disc;
      t->SetPixel(x, y, c);
    }
  return t;
}

class PageCurlRenderTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    camera->SetBackgroundColor(kBackground);
    GameObject* go = GameObject::Create("Page");
    renderer = go->AddComponent<MeshRenderer>();
    renderer->SetTexture(Picture());
    curl = go->AddComponent<PageCurl>();
    curl->SetBackTexCoord(Vector2{0.01f, 0.01f});
    curl->SetPage(FlatPageForScreenshots());
  }
  void Save(const std::string& name) {
    std::filesystem::path dir = std::filesystem::path(STICKER_BINARY_DIR) / "test_output";
    std::filesystem::create_directories(dir);
    std::string error;
    EXPECT_TRUE(frame->SavePNG(dir / (name + ".png"), &error)) << error;
  }
  static constexpr Color kBackground{0.1f, 0.5f, 0.2f, 1};
  MeshRenderer* renderer = nullptr;
  PageCurl* curl = nullptr;
};

TEST_F(PageCurlRenderTest, TurningRightToLeftShowsPictureBackAndWhatLiesBeneath) {
  curl->SetDirection({-1, 0});
  curl->SetTurn(0.4f * curl->maxTurn());
  RenderFrame();
  Save("page_curl_right_to_left");
  // The fold is at world x 0.08: pixel 170 (x 0.7) is uncovered, pixel 80 (x -0.2) lies under
  // the turned-back paper, pixel 40 (x -0.6) is still flat and shows the picture's field.
  EXPECT_TRUE(Near(Probe(170, 100), kBackground));
  Color back = Probe(80, 100);
  EXPECT_GT(back.r, 0.85f);
  EXPECT_GT(back.g, 0.85f);
  EXPECT_GT(back.b, 0.75f);
  EXPECT_TRUE(Near(Probe(40, 90), kField));
}

TEST_F(PageCurlRenderTest, TheRollCastsASoftShadowOnWhatItUncovers) {
  curl->SetDirection({-1, 0});
  curl->SetTurn(0.5f * curl->maxTurn());
  RenderFrame();
  // Just beyond the roll the background is darkened, and less so further out.
  Color nearRoll = Probe(103, 100), further = Probe(112, 100);
  EXPECT_LT(nearRoll.g, kBackground.g - 0.05f);
  EXPECT_LT(nearRoll.g, further.g);
  EXPECT_TRUE(Near(Probe(130, 100), kBackground));
}

TEST_F(PageCurlRenderTest, FlatAndFullyTurnedPages) {
  curl->SetTurn(0);
  RenderFrame();
  EXPECT_TRUE(Near(Probe(2, 2), Color{1, 0.96f, 0.88f, 1}));
  EXPECT_TRUE(Near(Probe(197, 197), Color{1, 0.96f, 0.88f, 1}));
  curl->SetTurn(curl->maxTurn());
  RenderFrame();
  for (int y = 5; y < 200; y += 10)
    for (int x = 5; x < 200; x += 10) ASSERT_TRUE(Near(Probe(x, y), kBackground)) << x << ", " << y;
}

TEST_F(PageCurlRenderTest, ScreenshotsOfADiagonalTurn) {
  for (float share : {0.15f, 0.35f, 0.6f, 0.85f}) {
    curl->SetTurn(share * curl->maxTurn());
    RenderFrame();
    Save("page_curl_diagonal_" + std::to_string(static_cast<int>(share * 100)));
  }
  // The default direction lifts the bottom-right corner first.
  curl->SetTurn(0.15f * curl->maxTurn());
  RenderFrame();
  EXPECT_TRUE(Near(Probe(197, 197), kBackground));
  EXPECT_FALSE(Near(Probe(2, 2), kBackground));
}

TEST_F(PageCurlRenderTest, TheRendererDrawsTheCurlAndFollowsTheObjectsScale) {
  EXPECT_EQ(renderer->mesh(), curl->mesh());
  curl->SetTurn(0.5f * curl->maxTurn());
  std::vector<Vector3> before = curl->mesh()->vertices;
  EXPECT_NE(before, curl->page().vertices);
  // Squashing the page changes the roll's proportions, so the curl is worked out again.
  curl->transform()->SetLocalScale({0.5f, 1, 1});
  World::Get().Step(1.0f / 60);
  EXPECT_NE(curl->mesh()->vertices, before);
  Mesh expected;
  PageCurl::Curl(curl->page(), 0.5f, {curl->direction(), {0.5f, 1}, Vector2{0.01f, 0.01f}}, expected);
  EXPECT_EQ(curl->mesh()->vertices, expected.vertices);
}

}  // namespace
}  // namespace Engine::RenderTest
