/*
 * Tests a book's background picture on its own, without a stage or a book around it. The fixture
 * spawns just the background node of the house template. The tests then check the material's
 * textures and reveal value directly, or render a small frame and read one pixel to see what the
 * reveal really draws.
 */
#include "board/items/background.h"
#include "board_fixture.h"
#include "engine/assets/prefab.h"
#include "engine/core/game_object.h"
#include "engine/render/backend/headless_backend.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"

namespace BoardTest {
namespace {

using Sticker::Background;

class BackgroundTest : public Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    std::string error;
    Engine::Json house = HouseTemplate();
    // The template's first child is the background node. It is spawned without a parent, so its
    // local position is also its world position.
    Engine::GameObject* go = Engine::Prefab::Instantiate(house["children"][0], nullptr, &error);
    ASSERT_NE(go, nullptr) << error;
    background_ = go->GetComponent<Background>();
    ASSERT_NE(background_, nullptr);
  }
  // The centre of a 64 x 32 frame looking at the 2 x 1 picture.
  Engine::Color CentrePixel() {
    // An orthographic size of 0.5 shows 1 unit of height, and the 64 x 32 frame makes that 2 units
    // of width, so the picture just fills the view. The camera is made on the first call and used
    // again after that.
    Engine::HeadlessBackend backend(64, 32);
    if (!camera_) {
      Engine::GameObject* go = Engine::GameObject::Create("Camera");
      go->transform()->SetPosition({0, 0, -10});
      camera_ = go->AddComponent<Engine::Camera>();
      camera_->SetOrthographicSize(0.5f);
    }
    backend.Render();
    return backend.Capture()->GetPixel(32, 16);
  }

  Background* background_ = nullptr;
  Engine::Camera* camera_ = nullptr;
};

TEST_F(BackgroundTest, InitializeShowsThePlainPictureAtItsBooksDepth) {
  // The 3 is there to be overwritten: Initialize keeps x and y and sets only the depth.
  background_->transform()->SetLocalPosition({0.5f, 0.25f, 3});
  background_->Initialize(true);
  EXPECT_EQ(background_->transform()->localPosition(), (Engine::Vector3{0.5f, 0.25f, Background::kMainBookDepth}));
  background_->Initialize(false);
  EXPECT_EQ(background_->transform()->localPosition(), (Engine::Vector3{0.5f, 0.25f, 0}));

  Engine::Material* m = background_->UsedMaterial();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(background_->Renderer()->activeMaterial(), m);
  EXPECT_EQ(background_->Renderer()->sprite(), background_->SpriteNone());
  EXPECT_EQ(m->GetTexture("_MainTex"), background_->SpriteNone()->texture());
  EXPECT_EQ(m->GetTexture("_ColorAlbedo"), background_->SpriteFullColored()->texture());
  EXPECT_EQ(m->GetTexture("_RevealTex"), background_->SpriteFullColored()->texture());
  EXPECT_FLOAT_EQ(m->GetFloat("_Reveal"), 0);
}

TEST_F(BackgroundTest, RevealDrawsTheColouredPicture) {
  background_->Initialize(false);
  const Engine::Color plain = CentrePixel();
  EXPECT_NEAR(plain.r, 0.8f, 0.02f);
  EXPECT_NEAR(plain.g, 0.8f, 0.02f);

  // The fixture fills the plain picture with (0.8, 0.8, 0.8) and the coloured one with (0.9, 0.2,
  // 0.1), so red and green tell them apart.
  background_->UpdateMaterial(1);
  Engine::Color full = CentrePixel();
  EXPECT_NEAR(full.r, 0.9f, 0.02f);
  EXPECT_NEAR(full.g, 0.2f, 0.02f);

  // A renderer that made itself a material meanwhile still shows the reveal.
  background_->Renderer()->material()->SetFloat("_Reveal", 0);
  // Halfway between the two pictures, red is (0.8 + 0.9) / 2 = 0.85 and green (0.8 + 0.2) / 2 =
  // 0.5. The update also has to put the background's own material back on the renderer.
  background_->UpdateMaterial(0.5f);
  EXPECT_EQ(background_->Renderer()->activeMaterial(), background_->UsedMaterial());
  full = CentrePixel();
  EXPECT_NEAR(full.r, 0.85f, 0.03f);
  EXPECT_NEAR(full.g, 0.5f, 0.03f);
}

TEST_F(BackgroundTest, NewSpritesTakeEffectAtTheNextUpdate) {
  background_->Initialize(true);
  auto none = Engine::Sprite::Create(std::make_shared<Engine::Texture>(2, 1), 1);
  auto color = Engine::Sprite::Create(std::make_shared<Engine::Texture>(2, 1), 1);
  background_->SetBackgroundSprites(none, color);
  // The new sprites are checked only after this call, since it is the update that hands their
  // textures to the material.
  background_->UpdateMaterial(0.25f);
  EXPECT_EQ(background_->UsedMaterial()->GetTexture("_MainTex"), none->texture());
  EXPECT_EQ(background_->UsedMaterial()->GetTexture("_ColorAlbedo"), color->texture());
  EXPECT_FLOAT_EQ(background_->UsedMaterial()->GetFloat("_Reveal"), 0.25f);
  background_->SetSortingOrder(9);
  EXPECT_EQ(background_->GetSortingOrder(), 9);
  EXPECT_EQ(background_->Renderer()->sortingOrder(), 9);
}

}  // namespace
}  // namespace BoardTest
