/*
 * Renders particles through the real pipeline into a 100x100 software picture and checks single
 * pixels. SetUp places the camera and one still red particle at the origin, then each test draws
 * without stepping the world, so the particle is exactly where Emit put it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/engine_reset.h"
#include "engine/particles/particle_emitter.h"
#include "engine/render/backend/software_target.h"
#include "engine/render/camera.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"

using namespace Engine;

namespace {

// A 100 x 100 picture of a camera showing 10 x 10 world units around the origin, with one
// red particle two units wide in the middle.
class ParticleRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::ResetAll();
    auto* cam = GameObject::Create("camera")->AddComponent<Camera>();
    cam->transform()->SetPosition({0, 0, -10});
    cam->SetBackgroundColor(Color::black());
    emitter = GameObject::Create("fx")->AddComponent<ParticleEmitter>();
    emitter->playOnAwake = false;
    emitter->startSpeed = {0, 0};
    emitter->startSize = {2, 2};
    emitter->startColor = {1, 0, 0, 1};
    emitter->Emit(1);
  }
  void TearDown() override { Engine::ResetAll(); }
  // Draws into a fresh target on each call, so a change of sorting order made between two calls
  // shows in the second.
  Color Centre() {
    SoftwareTarget target(100, 100);
    RenderPipeline::Instance().Render(target);
    return target.Capture()->GetPixel(50, 50);
  }
  ParticleEmitter* emitter = nullptr;
};

TEST_F(ParticleRenderTest, ThePipelineDrawsParticlesWithTheOtherRenderers) {
  SoftwareTarget target(100, 100);
  RenderPipeline::Instance().Render(target);
  auto picture = target.Capture();
  EXPECT_EQ(picture->GetPixel(50, 50), Color(1, 0, 0, 1));
  // At 10 pixels per unit the particle spans columns 40 to 60, so column 30 must keep the
  // background.
  EXPECT_EQ(picture->GetPixel(30, 50), Color::black()) << "two units wide is 20 pixels";
}

TEST_F(ParticleRenderTest, SortingOrderDecidesWhetherASpriteCoversTheParticles) {
  auto white = std::make_shared<Texture>(4, 4, std::vector<uint32_t>(16, 0xFFFFFFFFu));
  auto* card = GameObject::Create("card")->AddComponent<SpriteRenderer>();
  card->SetSprite(Sprite::Create(white, 1.0f));
  card->SetSortingOrder(1);
  EXPECT_EQ(Centre(), Color::white());
  // The card at order 1 covered the emitter; order 2 lifts the emitter above it, with neither
  // object moved.
  emitter->SetSortingOrder(2);
  EXPECT_EQ(Centre(), Color(1, 0, 0, 1));
}

}  // namespace
