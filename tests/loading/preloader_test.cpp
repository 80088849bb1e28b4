/*
 * Exercises the start-up screen from the cover going up to the target scene being uncovered.
 * Preloader takes a scene name, a completion test and an optional timeout callback; it holds the
 * page for a minimum time, then asks the completion test until it agrees or a bound passes, and
 * then loads the scene. Most waits are driven at time scales 1 and 0 to separate real time from
 * game time. The fixture's record shows the order of the steps, and a log capture counts warnings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "loading_fixture.h"

namespace Sticker::LoadingTest {
namespace {

using Steps = std::vector<std::string>;

// Fractions go up to the next whole percentage, so 0.501 reads 51%, and values outside 0 to 1 are
// clamped. 0.07f is stored slightly above 0.07, so the case guards against rounding noise turning
// 7% into 8%.
TEST(ProgressPanelTest, ShowsTheBarRoundedUpToAWholePercentage) {
  struct Case {
    float value;
    const char* text;
  };
  const Case cases[] = {{0, "0%"},       {0.001f, "1%"}, {0.07f, "7%"},  {0.5f, "50%"},
                        {0.501f, "51%"}, {0.57f, "57%"}, {0.99f, "99%"}, {0.991f, "100%"},
                        {1, "100%"},     {1.5f, "100%"}, {-0.2f, "0%"}};
  for (const Case& c : cases) EXPECT_EQ(ProgressPanel::ProgressText(c.value), c.text) << c.value;
}

class PreloaderTest : public LoadingFixture, public ::testing::WithParamInterface<float> {
 protected:
  void SetUp() override {
    LoadingFixture::SetUp();
    // Set after the base set-up, so that its reset of the game state cannot replace the scale
    // under test.
    Engine::Time::SetTimeScale(GetParam());
  }
};

// The minimum time and the wait run on real time, so a paused game still gets through.
INSTANTIATE_TEST_SUITE_P(TimeScales, PreloaderTest, ::testing::Values(1.0f, 0.0f));

TEST_P(PreloaderTest, NeverFinishesBeforeTheMinimumTimeEvenWhenReadyAtOnce) {
  int asked = 0;
  ASSERT_TRUE(loading->Preloader("Menu", [&] {
    ++asked;
    return true;
  }));
  // The page is flat over the screen at once, with the progress panel.
  EXPECT_TRUE(loading->IsLoading());
  EXPECT_TRUE(loading->IsTransitioning());
  EXPECT_FLOAT_EQ(loading->page().turn(), 0);
  EXPECT_TRUE(loading->IsDownloadStatusShown());

  RunFor(PreloaderScreen::MinimumSeconds - 0.05f);
  EXPECT_FALSE(IsLoaded("Menu"));
  EXPECT_EQ(asked, 0) << "the completion test waits for the minimum time";
  EXPECT_TRUE(loading->IsLoading());

  ASSERT_TRUE(RunUntil([] { return IsLoaded("Menu"); }, 0.2f));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(loading->downloadProgressText(), "100%");
  ASSERT_TRUE(RunUntil([&] { return !loading->IsLoading(); }, 1));
  EXPECT_FALSE(loading->IsTransitioning());
  // A start-up has no scene to leave and no action to run, so "action" and "unload" are absent,
  // unlike in a transition.
  EXPECT_EQ(record, (Steps{"cover", "load", "Menu built", "uncover"}));
}

TEST_P(PreloaderTest, AsksOnceAFrameAndOpensTheSceneWhenTheAnswerIsYes) {
  bool ready = false;
  int asked = 0;
  ASSERT_TRUE(loading->Preloader("Game", [&] {
    ++asked;
    return ready;
  }));
  RunFor(5);
  EXPECT_FALSE(IsLoaded("Game"));
  // Asked on every frame from the third second on.
  EXPECT_NEAR(asked, 2 * 60, 2);
  EXPECT_EQ(loading->downloadProgressText(), "100%");
  ready = true;
  // One frame may go on asking and getting the yes, the next on the load, so the scene is expected
  // after two.
  Step();
  Step();
  EXPECT_TRUE(IsLoaded("Game"));
}

TEST_P(PreloaderTest, GivesUpWaitingAfterTheBoundAndTellsTheCaller) {
  int asked = 0, timeouts = 0;
  Engine::Log::Capture log;
  ASSERT_TRUE(loading->Preloader(
      "Menu",
      [&] {
        ++asked;
        return false;
      },
      [&] { ++timeouts; }));
  const float bound = PreloaderScreen::MinimumSeconds + PreloaderScreen::CompletionTimeout;
  RunFor(bound - 0.1f);
  EXPECT_FALSE(IsLoaded("Menu"));
  EXPECT_EQ(timeouts, 0);
  EXPECT_FALSE(log.Contains("stopped waiting"));

  ASSERT_TRUE(RunUntil([] { return IsLoaded("Menu"); }, 0.3f));
  EXPECT_EQ(timeouts, 1);
  EXPECT_EQ(log.Count("stopped waiting"), 1u);
  // The page still has to turn away after the scene is loaded; the count is kept to show that the
  // completion test is not asked again meanwhile.
  const int askedWhenGivenUp = asked;
  ASSERT_TRUE(RunUntil([&] { return !loading->IsTransitioning(); }, 1));
  EXPECT_FALSE(loading->IsLoading());
  EXPECT_EQ(asked, askedWhenGivenUp);
  EXPECT_EQ(timeouts, 1);
}

TEST_F(LoadingFixture, TheBarFollowsTheCurveThenFillsOnGameTime) {
  // Ending the curve at 0.6 leaves a gap of 0.4, which makes the fill after the minimum time
  // visible.
  loading->panel().progressCurve = Engine::AnimationCurve::Linear(0, 0, 1, 0.6f);
  ASSERT_TRUE(loading->Preloader("Menu", [] { return true; }));
  const double start = Now();
  float previous = 0;
  while (Now() - start < PreloaderScreen::MinimumSeconds - 2 * kFrame) {
    Step();
    float expected = 0.6f * static_cast<float>((Now() - start) / PreloaderScreen::MinimumSeconds);
    // The slack is one frame's progress, 0.6 over the 180 frames of three seconds, plus a little
    // for float rounding.
    ASSERT_NEAR(loading->downloadProgress(), expected, 0.6f / 180 + 1e-4f);
    ASSERT_GE(loading->downloadProgress(), previous);
    ASSERT_EQ(loading->downloadProgressText(), ProgressPanel::ProgressText(loading->downloadProgress()));
    previous = loading->downloadProgress();
  }
  // After the minimum the remaining 0.4 of the bar fills at one per second of game time.
  Engine::Time::SetTimeScale(0.5f);
  // At half speed 0.7 s adds 0.35, bringing the bar to about 0.95. The last 0.05 takes another 0.1
  // s, so the scene must still be closed here and open within the 0.2 s below, although the
  // completion test agrees from the start.
  RunFor(0.7f);
  EXPECT_NEAR(loading->downloadProgress(), 0.6f + 0.5f * 0.7f, 0.025f);
  EXPECT_FALSE(IsLoaded("Menu"));
  ASSERT_TRUE(RunUntil([] { return IsLoaded("Menu"); }, 0.2f));
  EXPECT_EQ(loading->downloadProgressText(), "100%");
}

TEST_F(LoadingFixture, TheProgressPanelFadesInAndItsCaptionBlinksOnRealTime) {
  Engine::Time::SetTimeScale(0);
  ASSERT_TRUE(loading->Preloader("Menu", [] { return false; }));
  EXPECT_FLOAT_EQ(loading->panel().group()->alpha, 0);
  RunFor(ProgressPanel::FadeDuration + 0.05f);
  EXPECT_FLOAT_EQ(loading->panel().group()->alpha, 1);
  // The caption fades in and out again, without end.
  std::vector<float> alphas;
  // Two seconds of samples have to catch the caption both nearly invisible and nearly opaque, with
  // game time standing still.
  for (int i = 0; i < 120; ++i) {
    Step();
    alphas.push_back(loading->panel().caption()->alpha());
  }
  EXPECT_LT(*std::min_element(alphas.begin(), alphas.end()), 0.1f);
  EXPECT_GT(*std::max_element(alphas.begin(), alphas.end()), 0.9f);
}

TEST_F(LoadingFixture, ATransitionIsRefusedWhileTheStartUpScreenRuns) {
  ASSERT_TRUE(loading->Preloader("Menu", [] { return true; }));
  // The capture begins after the accepted request, so the count covers just the two refused ones.
  Engine::Log::Capture log;
  RunFor(1);
  EXPECT_FALSE(loading->SceneTransition("Menu", "Game", false, {}));
  EXPECT_FALSE(loading->Preloader("Game", [] { return true; }));
  EXPECT_EQ(log.Count("refused"), 2u);
  ASSERT_TRUE(RunUntil([&] { return !loading->IsTransitioning(); }, 5));
  EXPECT_EQ(record, (Steps{"cover", "load", "Menu built", "uncover"}));
  EXPECT_FALSE(IsLoaded("Game"));
}

}  // namespace
}  // namespace Sticker::LoadingTest
