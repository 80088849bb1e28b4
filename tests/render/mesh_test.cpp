/*
 * Checks the vertex, UV and index layout of generated grid meshes, then draws meshes through the
 * headless pipeline and compares single pixels with expected colours. The drawing tests keep a
 * shared pointer to the mesh that the renderer holds, so they can edit vertices, colours or
 * triangles in place and render again. Probes read the last captured frame, so a render has to
 * come between an edit and its check.
 */
#include "engine/render/mesh.h"

#include <gtest/gtest.h>

#include "engine/render/mesh_renderer.h"
#include "render_fixture.h"

namespace Engine::RenderTest {
namespace {

TEST(MeshTest, GridLaysOutVerticesRowByRowFromTheBottom) {
  // Two columns by one row of cells need 3 x 2 = 6 vertices and 2 x 6 = 12 indices. The UV
  // rectangle starts at u 0.5 and is 0.5 wide, so the middle column gets 0.5 + 0.5 / 2 = 0.75.
  Mesh m = Mesh::Grid(2, 1, {-1, -0.5f, 2, 1}, {0.5f, 0, 0.5f, 1});
  ASSERT_EQ(m.vertices.size(), 6u);
  ASSERT_EQ(m.uv.size(), 6u);
  ASSERT_EQ(m.colors.size(), 6u);
  EXPECT_EQ(m.vertices[0], (Vector3{-1, -0.5f, 0}));
  EXPECT_EQ(m.vertices[1], (Vector3{0, -0.5f, 0}));
  EXPECT_EQ(m.vertices[3], (Vector3{-1, 0.5f, 0}));  // (col 0, row 1) = 1 * 3 + 0
  EXPECT_EQ(m.vertices[5], (Vector3{1, 0.5f, 0}));
  EXPECT_EQ(m.uv[0], (Vector2{0.5f, 0}));
  EXPECT_EQ(m.uv[4], (Vector2{0.75f, 1}));
  ASSERT_EQ(m.triangles.size(), 12u);
  for (int i : m.triangles) EXPECT_TRUE(i >= 0 && i < 6);
  Bounds b = m.bounds();
  EXPECT_EQ(b.min(), (Vector3{-1, -0.5f, 0}));
  EXPECT_EQ(b.max(), (Vector3{1, 0.5f, 0}));
}

TEST(MeshTest, GridNeedsAtLeastOneCell) {
  // Cell counts below one, negative ones included, are raised to one: the result is a single cell
  // with 4 corners and 2 triangles.
  Mesh m = Mesh::Grid(0, -3, {0, 0, 1, 1});
  EXPECT_EQ(m.vertices.size(), 4u);
  EXPECT_EQ(m.triangles.size(), 6u);
}

// 20x20 texture: red top-left, green top-right, blue bottom-left, white bottom-right.
std::shared_ptr<Texture> Quadrants() {
  auto t = std::make_shared<Texture>(20, 20);
  t->smooth = false;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) t->SetPixel(x, y, y < 10 ? (x < 10 ? kRed : kGreen) : (x < 10 ? kBlue : kWhite));
  return t;
}

class MeshRendererTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    renderer = GameObject::Create("Mesh")->AddComponent<MeshRenderer>();
    // The page spans -1 to 1 on both axes, which fills the 200x200 screen, so each texture
    // quadrant covers 100x100 pixels.
    mesh = std::make_shared<Mesh>(Mesh::Grid(1, 1, {-1, -1, 2, 2}));
    renderer->SetMesh(mesh);
    renderer->SetTexture(Quadrants());
  }
  // Renders a fresh frame itself, then probes the centre of each screen quarter, well away from
  // the borders between colours.
  void ExpectQuadrants(Color topLeft, Color topRight, Color bottomLeft, Color bottomRight) {
    RenderFrame();
    EXPECT_TRUE(Near(Probe(50, 50), topLeft));
    EXPECT_TRUE(Near(Probe(150, 50), topRight));
    EXPECT_TRUE(Near(Probe(50, 150), bottomLeft));
    EXPECT_TRUE(Near(Probe(150, 150), bottomRight));
  }
  MeshRenderer* renderer = nullptr;
  std::shared_ptr<Mesh> mesh;
};

TEST_F(MeshRendererTest, DrawsATexturedQuadTheRightWayUp) { ExpectQuadrants(kRed, kGreen, kBlue, kWhite); }

TEST_F(MeshRendererTest, VertexColoursAndTintMultiply) {
  for (Color& c : mesh->colors) c = {1, 1, 1, 1};
  // Row 1, column 1 of a grid with two vertices per row is index 1 * 2 + 1 = 3.
  mesh->colors[3] = {0, 1, 1, 1};  // top-right vertex
  renderer->SetColor({1, 1, 0, 1});
  RenderFrame();
  EXPECT_TRUE(Near(Probe(50, 150), kBlack));  // blue with the tint's blue removed
  EXPECT_TRUE(Near(Probe(198, 2), kGreen, 0.05f));
  Color nearTopRight = Probe(190, 10);
  EXPECT_LT(nearTopRight.r, 0.2f);  // the vertex colour's red is gone there
}

TEST_F(MeshRendererTest, MovedVerticesShowOnTheNextPicture) {
  // Fold the right column onto the middle: the right half of the screen goes empty.
  mesh->vertices[1].x = 0;
  mesh->vertices[3].x = 0;
  // The vertices were changed through the shared pointer without another SetMesh call. The quad
  // now ends at pixel 100 and its colours meet at pixel 50, so 25 and 75 fall in different texture
  // columns.
  RenderFrame();
  EXPECT_TRUE(Near(Probe(150, 50), kBlack));
  EXPECT_TRUE(Near(Probe(25, 50), kRed));
  EXPECT_TRUE(Near(Probe(75, 50), kGreen));
  EXPECT_TRUE(Near(Probe(75, 150), kWhite));
}

TEST_F(MeshRendererTest, SpriteUVsMapIntoItsCell) {
  // The sprite is the right column of the texture: green over white.
  renderer->SetSprite(Sprite::Create(Quadrants(), {10, 0, 10, 20}));
  // The mesh's u range 0 to 1 is squeezed into the sprite's 10 to 20 texel columns, so both screen
  // halves show the same column.
  ExpectQuadrants(kGreen, kGreen, kWhite, kWhite);
}

TEST_F(MeshRendererTest, BrokenTrianglesAreSkipped) {
  // With four vertices, index 99 is out of range and drops its triangle, while the one after it is
  // still drawn. The final 0, 1 is an incomplete triple.
  mesh->triangles = {0, 1, 2, 1, 3, 99, 1, 3, 2, 0, 1};
  RenderFrame();
  EXPECT_TRUE(Near(Probe(50, 150), kBlue));  // first triangle: bottom-left half
  EXPECT_TRUE(Near(Probe(150, 50), kGreen)); // third triangle
  mesh->triangles = {0, 1, 2, 1, 3, 2};
  mesh->colors.resize(2);  // the rest read as white
  ExpectQuadrants(kRed, kGreen, kBlue, kWhite);
}

TEST_F(MeshRendererTest, SortsWithSprites) {
  // The quad covers pixels 100 to 200 on both axes, the quarter where the mesh is white, so the
  // probe tells which of the two was drawn last.
  SpriteRenderer* s = Quad(kRed, {0.5f, -0.5f, 0});
  s->SetSortingOrder(0);
  renderer->SetSortingOrder(1);
  RenderFrame();
  EXPECT_TRUE(Near(Probe(150, 150), kWhite));
  renderer->SetSortingOrder(-1);
  RenderFrame();
  EXPECT_TRUE(Near(Probe(150, 150), kRed));
}

TEST_F(MeshRendererTest, BoundsCoverTheVerticesInTheWorld) {
  renderer->transform()->SetPosition({2, 1, 0});
  Bounds b = renderer->bounds();
  EXPECT_EQ(b.min(), (Vector3{1, 0, 0}));
  EXPECT_EQ(b.max(), (Vector3{3, 2, 0}));
  // The renderer still holds the mesh, but with its geometry cleared it reports nothing to draw.
  mesh->Clear();
  EXPECT_FALSE(renderer->HasContent());
}

}  // namespace
}  // namespace Engine::RenderTest
