#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/page_curl.h"
#include "loading_fixture.h"

namespace Sticker::LoadingTest {
namespace {

using Steps = std::vector<std::string>;

class SceneTransitionTest : public LoadingFixture, public ::testing::WithParamInterface<float> {};

// The page turns on real time, so a paused game changes scenes just the same.
INSTANTIATE_TEST_SUITE_P(TimeScales, SceneTransitionTest, ::testing::Values(1.0f, 0.0f));

TEST_P(SceneTransitionTest, CoversRunsTheActionSwapsTheScenesAndUncoversInOrder) {
  LoadNow("Menu");
  Engine::Time::SetTimeScale(GetParam());
  std::vector<bool> loadingAt;
  loading->sceneChange().onStep.Subscribe(loading,
                                          [&](std::string_view) { loadingAt.push_back(loading->IsLoading()); });
  double coveredAt = 0;
  const double start = Now();
  ASSERT_TRUE(loading->SceneTransition("Menu", "Game", false, [&] {
    record.push_back("action ran");
    coveredAt = Now() - start;
  }));
  EXPECT_TRUE(loading->IsTransitioning());
  ASSERT_TRUE(RunUntil([&] { return !loading->IsTransitioning(); }, 3));

  EXPECT_EQ(record, (Steps{"cover", "action", "action ran", "unload", "Menu gone", "load", "Game built", "uncover"}));
  // The page takes its 0.7 s to cover before anything changes behind it.
  EXPECT_GE(coveredAt, PageTurn::TurnDuration);
  EXPECT_LT(coveredAt, PageTurn::TurnDuration + 0.1);
  // The overlay is not up yet as the page starts coming in, and is up while scenes change.
  EXPECT_EQ(loadingAt, (std::vector<bool>{false, true, true, true, true}));
  EXPECT_FALSE(loading->IsLoading());
  EXPECT_TRUE(IsLoaded("Game"));
  EXPECT_FALSE(IsLoaded("Menu"));
  EXPECT_FLOAT_EQ(loading->page().turn(), loading->page().maxTurn);
  EXPECT_FALSE(loading->page().IsPageShown());
}

TEST_P(SceneTransitionTest, TheOverlayGoesUpFromThePagesSecondStepAndDownWhenItIsAway) {
  LoadNow("Menu");
  Engine::Time::SetTimeScale(GetParam());
  ASSERT_TRUE(loading->SceneTransition("Menu", "Game", false, {}));
  EXPECT_FLOAT_EQ(loading->page().turn(), loading->page().maxTurn);
  EXPECT_TRUE(loading->page().IsPageShown());
  Step();
  EXPECT_FALSE(loading->IsLoading());
  Step();
  EXPECT_TRUE(loading->IsLoading());
  EXPECT_LT(loading->page().turn(), loading->page().maxTurn);
  ASSERT_TRUE(RunUntil([&] { return loading->page().turn() == 0; }, 1));
  EXPECT_TRUE(loading->IsLoading());
  ASSERT_TRUE(RunUntil([&] { return !loading->IsLoading(); }, 2));
  EXPECT_FALSE(loading->IsTransitioning());
}

TEST_F(LoadingFixture, ReloadingTheGameUnloadsItBeforeBuildingItAgain) {
  LoadNow("Game");
  // Both names are the same, so "Game gone" has to come before "Game built"; the other order would
  // leave two copies alive at once.
  ASSERT_TRUE(loading->SceneTransition("Game", "Game", true, {}));
  ASSERT_TRUE(RunUntil([&] { return !loading->IsTransitioning(); }, 3));
  EXPECT_EQ(record, (Steps{"cover", "action", "unload", "Game gone", "load", "Game built", "uncover"}));
  EXPECT_TRUE(IsLoaded("Game"));
}

// A second request at any moment of a running transition is turned down with a warning; the
// first goes on undisturbed, and once it is over a new one is accepted.
class RefusedTransitionTest : public LoadingFixture, public ::testing::WithParamInterface<int> {};

// Frames into the first transition: at once, covering, just covered, swapping scenes,
// uncovering, nearly done.
INSTANTIATE_TEST_SUITE_P(Moments, RefusedTransitionTest, ::testing::Values(0, 1, 20, 43, 44, 46, 60, 84));

TEST_P(RefusedTransitionTest, ASecondRequestWhileOneRunsIsRefused) {
  LoadNow("Menu");
  int firstActions = 0, secondActions = 0;
  ASSERT_TRUE(loading->SceneTransition("Menu", "Game", false, [&] { ++firstActions; }));
  // The parameter is a number of frames. The 0.7 s cover takes 42 frames at 60 a second, so 20
  // falls within it, 43 to 46 lie around the swap, and 60 and 84 fall in the uncovering.
  StepFrames(GetParam());
  ASSERT_TRUE(loading->IsTransitioning());
  // The capture starts after the first request, so the count covers just the three refused below:
  // one the opposite way, one the same as the running change, and one start-up screen.
  Engine::Log::Capture log;
  EXPECT_FALSE(loading->SceneTransition("Game", "Menu", true, [&] { ++secondActions; }));
  EXPECT_FALSE(loading->SceneTransition("Menu", "Game", false, [&] { ++secondActions; }));
  EXPECT_FALSE(loading->Preloader("Menu", [] { return true; }));
  EXPECT_EQ(log.Count("refused"), 3u);

  ASSERT_TRUE(RunUntil([&] { return !loading->IsTransitioning(); }, 3));
  EXPECT_EQ(record, (Steps{"cover", "action", "unload", "Menu gone", "load", "Game built", "uncover"}));
  EXPECT_EQ(firstActions, 1);
  EXPECT_EQ(secondActions, 0);
  EXPECT_FALSE(loading->IsLoading());
  EXPECT_TRUE(IsLoaded("Game"));
  EXPECT_FALSE(IsLoaded("Menu"));

  // Emptying the record lets the next change be compared on its own, and its full list of steps
  // shows that the refused requests left nothing behind.
  record.clear();
  ASSERT_TRUE(loading->SceneTransition("Game", "Menu", true, {}));
  ASSERT_TRUE(RunUntil([&] { return !loading->IsTransitioning(); }, 3));
  EXPECT_EQ(record, (Steps{"cover", "action", "unload", "Game gone", "load", "Menu built", "uncover"}));
}

TEST_F(LoadingFixture, ScenesThatCannotBeUnloadedOrLoadedNeverLeaveThePageStuck) {
  Engine::Log::Capture log;
  // Nothing called "Menu" is loaded, and nothing called "Shop" is registered.
  ASSERT_TRUE(loading->SceneTransition("Menu", "Shop", false, {}));
  ASSERT_TRUE(RunUntil([&] { return !loading->IsTransitioning(); }, 3));
  EXPECT_EQ(record, (Steps{"cover", "action", "unload", "load", "uncover"}));
  EXPECT_TRUE(log.Contains("'Menu' is not loaded"));
  EXPECT_TRUE(log.Contains("'Shop' is not registered"));
  EXPECT_FALSE(loading->IsLoading());
  // Being accepted here shows that the failed change did not leave the controller marked as busy.
  EXPECT_TRUE(loading->SceneTransition("", "Game", false, {}));
  ASSERT_TRUE(RunUntil([&] { return !loading->IsTransitioning(); }, 3));
  EXPECT_TRUE(IsLoaded("Game"));
}

}  // namespace
}  // namespace Sticker::LoadingTest
