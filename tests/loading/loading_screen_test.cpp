#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/render/backend/headless_backend.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "loading_fixture.h"

namespace Sticker::LoadingTest {
namespace {

constexpr Engine::Color kBoard{0.15f, 0.55f, 0.3f, 1};

// Compares each colour channel separately and leaves alpha out; the tolerance absorbs small
// differences from rendering.
bool Near(Engine::Color a, Engine::Color b, float tolerance = 0.04f) {
  return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance && std::fabs(a.b - b.b) <= tolerance;
}

// What the screen shows, on a headless backend: a "Board" scene whose camera clears to green
// stands for the game beneath the page.
class LoadingScreenTest : public LoadingFixture {
 protected:
  void SetUp() override {
    // The base fixture goes first: it resets the world and the screen, so a scene registered
    // before it would be lost.
    LoadingFixture::SetUp();
    backend = std::make_unique<Engine::HeadlessBackend>(270, 480);
    Engine::World::Get().scenes().Register("Board", [](Engine::Scene&) {
      auto* eye = Engine::GameObject::Create("Main Camera");
      eye->SetTag("MainCamera");
      eye->transform()->SetPosition({0, 0, -10});
      auto* camera = eye->AddComponent<Engine::Camera>();
      camera->SetBackgroundColor(kBoard);
      // The scene's camera draws every layer but the page's, so the page can reach the picture
      // only through the loading controller and not as an object in the scene.
      camera->SetCullingMask(~(1u << LoadingController::PageLayer()));
    });
  }
  void TearDown() override {
    backend.reset();
    LoadingFixture::TearDown();
  }
  // Renders and captures the current state, and also saves it as a PNG under test_output so that a
  // failed pixel check can be looked at. Use a different name for each frame, as the name decides
  // the file.
  std::shared_ptr<Engine::Texture> Frame(const std::string& name) {
    backend->Render();
    auto frame = backend->Capture();
    std::filesystem::path dir = std::filesystem::path(STICKER_BINARY_DIR) / "test_output";
    std::filesystem::create_directories(dir);
    std::string error;
    EXPECT_TRUE(frame->SavePNG(dir / (name + ".png"), &error)) << error;
    return frame;
  }
  std::unique_ptr<Engine::HeadlessBackend> backend;
};

TEST_F(LoadingScreenTest, TheStartUpScreenShowsTheCoverThenTurnsAwayToTheScene) {
  ASSERT_TRUE(loading->Preloader("Board", [] { return true; }));
  RunFor(1.5f);
  auto cover = Frame("loading_preloader");
  // Paper at the corners, and the progress bar's orange fill on its left.
  Engine::Color corner = cover->GetPixel(3, 3);
  EXPECT_GT(corner.r, 0.9f);
  EXPECT_GT(corner.g, 0.85f);
  EXPECT_LT(corner.b, corner.r);
  Engine::Color bar = cover->GetPixel(60, 480 - static_cast<int>((230 + 230 - 112 - 20) * 270.0f / 1080));
  EXPECT_GT(bar.r, 0.85f);
  EXPECT_LT(bar.b, 0.5f);

  ASSERT_TRUE(RunUntil([] { return IsLoaded("Board"); }, 2));
  ASSERT_TRUE(RunUntil([&] { return loading->page().turn() > 0.55f * loading->page().maxTurn; }, 1));
  auto turning = Frame("loading_uncover");
  // The page lifts at the bottom-right corner and the board shows there.
  EXPECT_TRUE(Near(turning->GetPixel(266, 476), kBoard));
  EXPECT_FALSE(Near(turning->GetPixel(3, 3), kBoard));

  ASSERT_TRUE(RunUntil([&] { return !loading->IsLoading(); }, 1));
  auto after = Frame("loading_done");
  for (int y = 10; y < 480; y += 40)
    for (int x = 10; x < 270; x += 40) ASSERT_TRUE(Near(after->GetPixel(x, y), kBoard)) << x << ", " << y;
}

TEST_F(LoadingScreenTest, ATransitionCoversTheSceneWithThePageOnItsWayIn) {
  LoadNow("Board");
  ASSERT_TRUE(loading->SceneTransition("Board", "Board", false, {}));
  RunFor(0.15f);
  auto coming = Frame("loading_cover");
  EXPECT_TRUE(Near(coming->GetPixel(266, 476), kBoard));
  EXPECT_FALSE(Near(coming->GetPixel(3, 3), kBoard));
  ASSERT_TRUE(RunUntil([&] { return loading->page().turn() == 0; }, 1));
  auto covered = Frame("loading_covered");
  EXPECT_FALSE(Near(covered->GetPixel(266, 476), kBoard));
}

// A reset render pipeline forgets its overlays; the page hooks itself on again by the next
// frame and is drawn as before.
TEST_F(LoadingScreenTest, ThePageIsStillDrawnAfterTheRenderPipelineIsReset) {
  backend.reset();
  Engine::RenderPipeline::Reset();
  backend = std::make_unique<Engine::HeadlessBackend>(270, 480);
  ASSERT_TRUE(loading->Preloader("Board", [] { return false; }));
  Step();
  auto frame = Frame("loading_after_reset");
  Engine::Color corner = frame->GetPixel(3, 3);
  EXPECT_GT(corner.r, 0.9f);
  EXPECT_GT(corner.g, 0.85f);
}

}  // namespace
}  // namespace Sticker::LoadingTest
