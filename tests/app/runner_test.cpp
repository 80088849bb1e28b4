// The runner's contract, on the engine's demo scene.
#include <string>

#include "engine/render/texture.h"
#include "game_run.h"

namespace {

namespace fs = std::filesystem;
using RunnerTest = GameRun;

TEST_F(RunnerTest, DemoButtonClicksCountAndScreenshotShowsTheButton) {
  // One press goes through the button's name and one through a raw screen point, and both must
  // count, which makes demoPresses 2.
  Result r = Run(R"([{"op":"wait","s":0.2},{"op":"click","name":"DemoButton"},{"op":"tap","at":[270,960]},
                     {"op":"state"},{"op":"screenshot","file":"demo.png"}])",
                 "--demo");
  ASSERT_EQ(r.status, 0) << Stderr();
  ASSERT_EQ(r.states.size(), 1u);
  const auto& state = r.states[0];
  EXPECT_EQ(state.GetString("scene"), "Demo");
  EXPECT_EQ(state.GetInt("demoPresses"), 2);
  EXPECT_TRUE(state.Get("level").IsNull()) << "fields the scene does not fill read null";
  std::string why;
  auto png = Engine::Texture::LoadPNG(dir / "out" / "demo.png", &why);
  ASSERT_TRUE(png) << why;
  EXPECT_EQ(png->width(), 540);
  EXPECT_EQ(png->height(), 1170);
  // The sampled pixel lies in the same row as the tap at 270,960, but 110 pixels to its left.
  Engine::Color button = png->GetPixel(160, 960);
  EXPECT_LT(button.r, 0.5f);  // the teal button, not the cream background
  EXPECT_GT(button.g, 0.5f);
}

// Steps are counted from 1: in the first case the wait is step 1, so the failing click is reported
// as step 2.
TEST_F(RunnerTest, FailingStepsNameTheStepAndExitNonZero) {
  struct Case {
    const char* script;
    const char* fragment;
  } cases[] = {
      {R"([{"op":"wait","s":0.1},{"op":"click","name":"NoSuchButton"}])", "step 2 (click)"},
      {R"([{"op":"jump"}])", "step 1 (jump)"},
      {R"([{"op":"tap"}])", "step 1 (tap)"},
      {R"([{"op":"screenshot","file":"../escape.png"}])", "step 1 (screenshot)"},
  };
  for (const auto& c : cases) {
    Result r = Run(c.script, "--demo");
    EXPECT_NE(r.status, 0) << c.script;
    // Each launch rewrites stderr.txt, so this text belongs to the current case alone.
    EXPECT_NE(Stderr().find(c.fragment), std::string::npos) << Stderr();
  }
  // Screenshots go under the out folder, so "../escape.png" would have landed here, one level up.
  EXPECT_FALSE(fs::exists(dir / "escape.png"));
}

TEST_F(RunnerTest, BadCommandLinesAreRefusedWithTheReason) {
  // The empty script is valid JSON, which leaves the size as the thing to refuse.
  Result r = Run("[]", "--size 12by3");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(Stderr().find("--size"), std::string::npos);
  r = Run("not json", "--demo");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(Stderr().find("not valid JSON"), std::string::npos);
}

TEST_F(RunnerTest, KillEndsAtOnceAndStateBeforeItIsKept) {
  // The state step after the kill must print nothing, so one entry is expected from two state
  // steps.
  Result r = Run(R"([{"op":"state"},{"op":"kill"},{"op":"state"}])", "--demo");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.states.size(), 1u);
}

}  // namespace
