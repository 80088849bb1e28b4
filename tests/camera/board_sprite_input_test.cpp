// Board sprites that take presses and that notice the camera's view.
#include "camera_fixture.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "playscreen/camera/camera_interaction.h"
#include "playscreen/camera/clickable_sprite.h"

namespace CameraTest {
namespace {

using Sticker::CameraInteraction;
using Sticker::ClickableSprite;

class BoardSprites : public CameraFixture {
 protected:
  void SetUp() override {
    CameraFixture::SetUp();
    Build();
  }
  // A 2 x 2 unit sprite at the view's centre.
  GameObject* MakeSprite() {
    auto* go = GameObject::Create("Blimp");
    auto* renderer = go->AddComponent<SpriteRenderer>();
    // 40 pixels at 20 pixels per unit make the sprite 2 units wide and high, and the pivot in its
    // middle centres it on the object. The collider below is given the same size by hand, so the
    // two must be changed together.
    renderer->SetSprite(Sprite::Create(std::make_shared<Texture>(40, 40), Rect{0, 0, 40, 40}, {0.5f, 0.5f}, 20));
    go->AddComponent<BoxCollider2D>()->SetSize({2, 2});
    return go;
  }
};

TEST_F(BoardSprites, APressOnTheSpriteClicksUnlessAWidgetCoversIt) {
  GameObject* go = MakeSprite();
  auto* clickable = go->AddComponent<ClickableSprite>();
  int clicks = 0;
  clickable->onClick.Subscribe(clickable, [&clicks] { ++clicks; });
  // The middle of the 1080 x 1920 screen, which shows the world's origin, where the sprite stands.
  Press(0, {540, 960});
  Lift(0, {540, 960});
  EXPECT_EQ(clicks, 1);
  Press(0, {100, 100});
  Lift(0, {100, 100});
  EXPECT_EQ(clicks, 1) << "off the sprite";

  AddWidget({540, 960}, {100, 100})->gameObject()->SetLayer(5);
  Step();
  Press(0, {540, 960});
  Lift(0, {540, 960});
  EXPECT_EQ(clicks, 2) << "widgets only count when asked to";
  clickable->isCheckOverLayerMask = true;
  // The mask holds one bit per layer: 1 << 5 includes the widget's layer, so the widget blocks the
  // press. With 1 << 6 below, the same widget is ignored and the click arrives.
  clickable->layerMask = 1 << 5;
  Press(0, {540, 960});
  Lift(0, {540, 960});
  EXPECT_EQ(clicks, 2);
  clickable->layerMask = 1 << 6;
  Press(0, {540, 960});
  Lift(0, {540, 960});
  EXPECT_EQ(clicks, 3);

  clickable->interactable = false;
  Press(0, {540, 960});
  Lift(0, {540, 960});
  EXPECT_EQ(clicks, 3);
  // Switching interactable off stops presses only; a direct call still raises the event.
  clickable->OnClick();
  EXPECT_EQ(clicks, 4);
}

TEST_F(BoardSprites, TheViewsEdgeTellsWhenASpriteComesAndGoes) {
  GameObject* go = MakeSprite();
  auto* watcher = go->AddComponent<CameraInteraction>();
  int seen = 0, lost = 0;
  watcher->onBecameVisible.Subscribe(watcher, [&seen] { ++seen; });
  watcher->onBecameInvisible.Subscribe(watcher, [&lost] { ++lost; });
  Step();
  EXPECT_EQ(seen, 1);
  // The view is 10.125 units wide: the sprite's edge leaves it past x = 6.0625.
  go->transform()->SetPosition({6, 0, 0});
  Step();
  EXPECT_EQ(lost, 0);
  // The sprite's left edge is now at 6.2 - 1 = 5.2, past the view's half width of 5.0625. At x = 6
  // it was at 5, still inside.
  go->transform()->SetPosition({6.2f, 0, 0});
  Step();
  EXPECT_EQ(lost, 1);
  watcher->SetEnabled(false);
  // Back at the centre, an enabled watcher would report the sprite a second time.
  go->transform()->SetPosition({0, 0, 0});
  Step();
  EXPECT_EQ(seen, 1) << "nothing is told while disabled";
}

}  // namespace
}  // namespace CameraTest
