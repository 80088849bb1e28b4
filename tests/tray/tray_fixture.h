#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "app/game_reset.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/frame_modules.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/physics2d/layer_mask.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "playscreen/tray/sticker_ui.h"

namespace TrayTest {

using namespace Engine;

inline constexpr float kFrame = 1.0f / 60;

// Colours read back from a frame: 8 bits a channel.
inline bool Near(Color a, Color b, float eps = 0.02f) {
  // The comparison is strict and leaves alpha out. With the default eps a channel may be off by 5
  // of 255 steps (0.0196) but not by 6 (0.0235).
  return std::fabs(a.r - b.r) < eps && std::fabs(a.g - b.g) < eps && std::fabs(a.b - b.b) < eps;
}

// A clean world on a 1080 x 1920 portrait screen.
class Fixture : public ::testing::Test {
 protected:
  void SetUp() override { ResetAll(1080, 1920); }
  void TearDown() override { App::ResetGameState(); }

  static void ResetAll(int width, int height) {
    App::ResetGameState();
    Screen::SetSize(width, height);
    RenderPipeline::Instance().SetScreenSize(width, height);
    EnsureFrameModules();
  }

  static void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) World::Get().Step(kFrame);
  }
  // Adding 0.5 rounds to the nearest frame: 0.2 s gives 12 frames even if the division lands just
  // under 12.
  static void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }

  // An overlay canvas at scale 1: canvas units are screen pixels.
  static Canvas* MakeCanvas() {
    auto* go = GameObject::CreateWith<RectTransform>("Canvas");
    return go->AddComponent<Canvas>();
  }

  // A 300 x 300 tile in the middle of the screen.
  static Sticker::UI::StickerUI* MakeTile(Canvas* canvas, Vector2 size = {300, 300}) {
    return Sticker::UI::StickerUI::Create(canvas->transform(), "Tile", size);
  }

  // A flat picture of the given pixel size.
  static std::shared_ptr<Sprite> Picture(int width, int height, Color color = {0.9f, 0.3f, 0.3f, 1}) {
    auto tex = std::make_shared<Texture>(width, height);
    tex->Fill(color);
    return Sprite::Create(tex);
  }

  static Rect ScreenRect(const Component* c) {
    // Layout is brought up to date first, so changes made since the last frame count. The cast
    // below is unchecked: the component's object must have a RectTransform.
    Canvas::ForceUpdateCanvases();
    return RectTransformUtility::GetScreenRect(static_cast<const RectTransform*>(c->transform()));
  }
  static Vector2 Centre(const Component* c) { return ScreenRect(c).center(); }
};

}  // namespace TrayTest
