/*
 * Checks the tween shortcuts for sprites, materials and the camera on real components. Each test
 * starts tweens on the fixture's white sprite, its material or the camera, steps the shared
 * TweenManager by hand through Advance, and reads the values back. Nothing is rendered.
 */
#include "engine/render/render_tweens.h"

#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "engine/tween/tween_manager.h"
#include "render_fixture.h"

namespace Engine::RenderTest {
namespace {

class RenderTweensTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    sprite = Quad(kWhite, {0, 0, 0});
  }
  // The first update starts the tweens; the second moves them on.
  void Advance(float seconds) {
    TweenManager::Instance().Update(0, 0);
    TweenManager::Instance().Update(seconds, seconds);
  }
  SpriteRenderer* sprite = nullptr;
};

TEST_F(RenderTweensTest, EachShortcutMovesItsProperty) {
  Material* m = sprite->material();
  // All three tweens last 1 second and are linear, so at 0.5 seconds each value is halfway: red 1
  // to 0 gives 0.5, and the camera size 1 to 3 gives 2.
  DOColor(sprite, {0, 0, 0, 1}, 1).SetEase(Ease::Linear);
  DOFloat(m, "_FlashOpacity", 1, 1).SetEase(Ease::Linear);
  DOOrthoSize(camera, 3, 1).SetEase(Ease::Linear);
  Advance(0.5f);
  EXPECT_NEAR(sprite->color().r, 0.5f, 1e-4f);
  EXPECT_NEAR(sprite->color().a, 1, 1e-4f);
  EXPECT_NEAR(m->GetFloat("_FlashOpacity"), 0.5f, 1e-4f);
  EXPECT_NEAR(camera->orthographicSize(), 2, 1e-4f);
}

TEST_F(RenderTweensTest, FadeMovesOnlyTheAlpha) {
  sprite->SetColor({0.2f, 0.4f, 0.6f, 1});
  DOFade(sprite, 0, 1).SetEase(Ease::Linear);
  // A quarter of the way from alpha 1 to 0 leaves 0.75.
  Advance(0.25f);
  EXPECT_NEAR(sprite->color().a, 0.75f, 1e-4f);
  EXPECT_NEAR(sprite->color().g, 0.4f, 1e-6f);
}

TEST_F(RenderTweensTest, TweensTargetTheirComponentAndDieWithIt) {
  DOFade(sprite, 0, 1);
  EXPECT_TRUE(TweenManager::Instance().IsTweening(sprite));
  // The count of 1 shows that the tween was registered under the sprite; it also clears the way
  // for the tweens below.
  EXPECT_EQ(TweenManager::Instance().KillTarget(sprite), 1);

  Material* m = sprite->material();
  TweenHandle fade = DOFade(sprite, 0, 1);
  TweenHandle flash = DOFloat(m, "_GrayAmount", 1, 1);
  Advance(0.1f);
  Destroy(sprite->gameObject());
  // Destroy only marks the object; the flush removes it, so the next Advance runs with the
  // renderer gone.
  World::Get().FlushDestroyed();
  Advance(0.1f);  // must not touch the destroyed renderer or its material
  EXPECT_FALSE(fade.IsActive());
  // This tween was started on the material, not the component, yet it has to end with the renderer
  // too.
  EXPECT_FALSE(flash.IsActive());
}

TEST_F(RenderTweensTest, NullTargetsGiveNullHandles) {
  EXPECT_FALSE(DOColor(nullptr, kRed, 1));
  EXPECT_FALSE(DOFade(nullptr, 0, 1));
  EXPECT_FALSE(DOFloat(nullptr, "_Alpha", 0, 1));
  EXPECT_FALSE(DOOrthoSize(nullptr, 1, 1));
}

}  // namespace
}  // namespace Engine::RenderTest
