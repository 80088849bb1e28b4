/*
 * Gives render tests a fresh world, a headless screen and a main camera, with helpers to put flat
 * colours in the scene and read pixels back. A test adds its objects with Quad, then either calls
 * RenderFrame once and Probe for several pixels of that frame, or RenderAndProbe for a single
 * reading. Near compares the colours with a tolerance, since rendered channels need not match
 * exactly.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/engine_reset.h"
#include "engine/render/backend/headless_backend.h"
#include "engine/render/camera.h"
#include "engine/render/draw_target.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"

namespace Engine::RenderTest {

inline std::shared_ptr<Texture> Solid(int w, int h, Color c) {
  auto t = std::make_shared<Texture>(w, h);
  t->Fill(c);
  t->smooth = false;
  return t;
}

// Each channel, alpha included, is compared by itself. The default 0.03 allows about 7 steps of
// 255, and a failure prints both colours.
inline ::testing::AssertionResult Near(Color actual, Color expected, float tolerance = 0.03f) {
  if (std::fabs(actual.r - expected.r) <= tolerance && std::fabs(actual.g - expected.g) <= tolerance &&
      std::fabs(actual.b - expected.b) <= tolerance && std::fabs(actual.a - expected.a) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << actual.r << ", " << actual.g << ", " << actual.b << ", "
                                       << actual.a << ") want (" << expected.r << ", " << expected.g << ", "
                                       << expected.b << ", " << expected.a << ")";
}

// Flat colour over a pixel rectangle.
inline void FillRect(DrawTarget& target, float x, float y, float w, float h, Color c) {
  const Vertex2D v[4] = {{{x, y}, c, {}}, {{x + w, y}, c, {}}, {{x, y + h}, c, {}}, {{x + w, y + h}, c, {}}};
  // Two triangles share the edge between corners 1 and 2 and wind the same way: 0, 1, 2 and 1, 3,
  // 2.
  const int idx[6] = {0, 1, 2, 1, 3, 2};
  target.DrawGeometry(nullptr, v, idx);
}

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kBlack{0, 0, 0, 1};
constexpr Color kWhite{1, 1, 1, 1};

// A 200x200 headless screen and a camera at (0, 0, -10) seeing 2x2 units: 100 pixels per
// unit, world (0, 0) at pixel (100, 100), y up.
class RenderFixture : public ::testing::Test {
 protected:
  static constexpr int kSize = 200;

  void SetUp() override {
    // Clears what an earlier test left in global state before this test's backend and camera are
    // made.
    Engine::ResetAll();
    backend = std::make_unique<HeadlessBackend>(kSize, kSize);
    GameObject* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->transform()->SetPosition({0, 0, -10});
    camera = go->AddComponent<Camera>();
    camera->SetOrthographicSize(1);
    camera->SetBackgroundColor(kBlack);
  }
  void TearDown() override {
    // The reset comes first, so the backend still exists while the engine state is torn down. The
    // raw camera pointer must not be used after this.
    Engine::ResetAll();
    backend.reset();
  }

  // A square sprite of `units` width, one flat colour, at `position`.
  SpriteRenderer* Quad(Color color, Vector3 position, float units = 1.0f, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create("Quad", parent);
    go->transform()->SetPosition(position);
    auto* r = go->AddComponent<SpriteRenderer>();
    // 100 texture pixels per unit match the camera's scale, so 0.5 units give a 50x50 texture. The
    // cast truncates, so a width under 0.01 would give a size of 0.
    int px = static_cast<int>(units * 100);
    r->SetSprite(Sprite::Create(Solid(px, px, color)));
    return r;
  }

  // Renders and returns the colour at a pixel of the frame.
  Color RenderAndProbe(int x, int y) {
    // Renders a new frame on each call and leaves the stored frame as it was, so a later Probe
    // does not see this one.
    backend->Render();
    return backend->Capture()->GetPixel(x, y);
  }
  // Needs an earlier RenderFrame in the same test: frame is null until then.
  Color Probe(int x, int y) { return frame->GetPixel(x, y); }
  void RenderFrame() {
    backend->Render();
    frame = backend->Capture();
  }

  std::unique_ptr<HeadlessBackend> backend;
  Camera* camera = nullptr;
  std::shared_ptr<Texture> frame;
};

}  // namespace Engine::RenderTest
