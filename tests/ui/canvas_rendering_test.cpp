/*
 * Checks where canvases end up when they are drawn and hit: a camera canvas takes a place in the
 * world and sorts with sprites, while overlay canvases stay above both. Scenes are built from
 * canvases, images and one-unit sprites around the screen centre, then Render steps the world,
 * draws into a software target and returns one pixel. The colour of that pixel tells which layer
 * won. Layout and hit tests go through world corners and the event system instead and draw
 * nothing.
 */
#include "engine/render/backend/software_target.h"
#include "engine/render/camera.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "ui_fixture.h"

namespace UITest {
namespace {

// A camera at the origin seeing 4x8 world units on the 400x800 screen: 100 pixels a unit.
class CanvasRenderingTest : public Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    RenderPipeline::Instance().SetScreenSize(400, 800);
    auto* camGo = GameObject::Create("camera");
    camGo->transform()->SetPosition({0, 0, -10});
    camera = camGo->AddComponent<Camera>();
    // The size is half the visible height, so 4 gives 8 units over 800 pixels.
    camera->SetOrthographicSize(4);
  }
  Canvas* MakeCameraCanvas(int order) {
    Canvas* c = MakeCanvas("world ui", order);
    c->renderMode = RenderMode::ScreenSpaceCamera;
    c->SetWorldCamera(camera);
    c->planeDistance = 5;
    return c;
  }
  SpriteRenderer* MakeSprite(Color color, int order) {
    auto tex = std::make_shared<Texture>(16, 16);
    tex->Fill(color);
    auto* go = GameObject::Create("sprite");
    auto* r = go->AddComponent<SpriteRenderer>();
    r->SetSprite(Sprite::Create(tex, 16));  // one unit square
    r->SetSortingOrder(order);
    return r;
  }
  Color Render(int x, int y) {
    Step();  // canvases register with the pipeline before it draws
    SoftwareTarget target(400, 800);
    RenderPipeline::Instance().Render(target);
    return target.Capture()->GetPixel(x, y);
  }
  Camera* camera = nullptr;
};

TEST_F(CanvasRenderingTest, CameraCanvasLivesInWorldUnitsInFrontOfItsCamera) {
  Canvas* canvas = MakeCameraCanvas(0);
  Image* image = MakeImageAt("panel", canvas->transform(), {200, 400}, {100, 100});
  Canvas::ForceUpdateCanvases();
  // The image is 100 pixels wide, one unit, and centred on the camera's axis, so x and y run from
  // -0.5 to 0.5. Its depth is the camera's -10 plus the plane distance of 5.
  auto corners = image->rectTransform()->GetWorldCorners();
  EXPECT_NEAR(corners[0].x, -0.5f, 1e-4);
  EXPECT_NEAR(corners[0].y, -0.5f, 1e-4);
  EXPECT_NEAR(corners[2].x, 0.5f, 1e-4);
  EXPECT_NEAR(corners[0].z, -5, 1e-4);
  ExpectRect(ScreenRect(image->rectTransform()), {150, 350, 100, 100});
  EXPECT_EQ(EventSystem::Get().RaycastAll({210, 420}).size(), 1u);
  EXPECT_TRUE(EventSystem::Get().RaycastAll({260, 400}).empty());

  // Overlays are over every camera's canvases.
  Canvas* overlay = MakeCanvas("hud", -100);
  // Sorting order -100 is below the camera canvas's 0, yet this button must still be hit first.
  MakeImageAt("hud button", overlay->transform(), {200, 400}, {10, 10});
  auto hits = EventSystem::Get().RaycastAll({200, 400});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0]->name(), "hud button");
}

TEST_F(CanvasRenderingTest, CameraCanvasSortsAmongSprites) {
  Canvas* canvas = MakeCameraCanvas(0);
  MakeImageAt("panel", canvas->transform(), {200, 400}, {100, 100})->SetColor({0, 0, 1, 1});
  MakeSprite({1, 0, 0, 1}, 1);
  EXPECT_EQ(Render(200, 400), (Color{1, 0, 0, 1}));
  // The sprite's order 1 beat the canvas's 0; at 2 the canvas passes it.
  canvas->sortingOrder = 2;
  EXPECT_EQ(Render(200, 400), (Color{0, 0, 1, 1}));
}

TEST_F(CanvasRenderingTest, OverlaysDrawOverTheWorldInSortingOrder) {
  MakeSprite({1, 0, 0, 1}, 100);
  Canvas* low = MakeCanvas("low", 1);
  MakeImageAt("a", low->transform(), {200, 400}, {100, 100})->SetColor({0, 1, 0, 1});
  Canvas* high = MakeCanvas("high", 2);
  Image* top = MakeImageAt("b", high->transform(), {200, 400}, {20, 20});
  top->SetColor({0, 0, 1, 1});
  EXPECT_EQ(Render(200, 400), (Color{0, 0, 1, 1}));
  // The top image covers only x 190 to 210, so 230 shows the low canvas, which reaches 250.
  EXPECT_EQ(Render(230, 400), (Color{0, 1, 0, 1}));
  high->sortingOrder = 0;
  EXPECT_EQ(Render(200, 400), (Color{0, 1, 0, 1}));
  low->gameObject()->SetActive(false);
  // With the low canvas gone, the sprite appears beside the top image but not over it, although
  // its order 100 exceeds the canvas's 0.
  EXPECT_EQ(Render(230, 400), (Color{1, 0, 0, 1}));
  EXPECT_EQ(Render(200, 400), (Color{0, 0, 1, 1}));
}

}  // namespace
}  // namespace UITest
