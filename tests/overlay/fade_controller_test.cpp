/*
 * Drives a full-screen fade through covering and uncovering and checks its opacity, touch blocking
 * and completion actions. The main subject is what happens when one call interrupts another: which
 * action survives, and from which opacity the fade goes on. Actions write to a shared log, so a
 * dropped or repeated action shows up when the log is compared.
 */
#include "services/ui/fade_controller.h"

#include <string>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "overlay_fixture.h"

namespace OverlayTest {
namespace {

using Orvo::UI::FadeController;

class FadeControllerTest : public Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    fade = FadeController::Create(nullptr, 1000);
    group = fade->canvasGroup();
  }
  bool On() const { return group->gameObject()->activeSelf(); }
  // Frames until `done` holds, up to a second's worth.
  int FramesUntil(const std::function<bool()>& done) {
    // Steps before it checks, so the result is the number of frames run, starting at 1. A
    // condition that holds already still costs one frame.
    for (int frames = 1; frames <= 60; ++frames) {
      Step();
      if (done()) return frames;
    }
    return -1;
  }

  FadeController* fade = nullptr;
  CanvasGroup* group = nullptr;
  std::vector<std::string> log;
};

TEST_F(FadeControllerTest, HidingAFadeThatIsOffDoesNothing) {
  ASSERT_FALSE(On());
  fade->HideFade([&] { log.push_back("hidden"); });
  // Half a second, twice the length of a fade, so a late action would have shown up.
  Frames(30);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(On());
  EXPECT_FALSE(fade->IsHiding());
}

TEST_F(FadeControllerTest, CoveringTakesAQuarterSecondOfRealTimeWhilePaused) {
  Time::SetTimeScale(0);
  fade->ShowFade([&] { log.push_back("covered"); });
  EXPECT_TRUE(On());
  EXPECT_FLOAT_EQ(group->alpha, 0);
  EXPECT_TRUE(group->blocksRaycasts) << "touches are caught from the start";

  int frames = FramesUntil([&] { return !log.empty(); });
  // A quarter second is 15 frames; the tolerance accepts 14 to 16.
  EXPECT_NEAR(frames * kFrame, 0.25f, 1.5f * kFrame);
  EXPECT_FLOAT_EQ(group->alpha, 1);
  EXPECT_FALSE(fade->IsShowing());
}

TEST_F(FadeControllerTest, UncoveringTakesAQuarterSecondThenRunsTheActionAndTurnsOff) {
  fade->ShowFade({});
  // Lets the cover finish, so the uncover below starts from full opacity.
  Seconds(0.5f);
  Time::SetTimeScale(0);
  fade->HideFade([&] { log.push_back(On() ? "hidden while on" : "hidden while off"); });
  EXPECT_FALSE(group->blocksRaycasts) << "touches pass from the start";

  int frames = FramesUntil([&] { return !log.empty(); });
  EXPECT_NEAR(frames * kFrame, 0.25f, 1.5f * kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"hidden while on"})) << "the action runs before the fade turns off";
  EXPECT_FLOAT_EQ(group->alpha, 0);
  EXPECT_FALSE(On());
}

TEST_F(FadeControllerTest, ASecondCoverWhileOneRunsKeepsTheFirstActionAndDropsItsOwn) {
  fade->ShowFade([&] { log.push_back("first"); });
  // Five of about fifteen frames, so the second call arrives in the middle of the cover.
  Frames(5);
  float alpha = group->alpha;
  fade->ShowFade([&] { log.push_back("second"); });
  EXPECT_FLOAT_EQ(group->alpha, alpha) << "the running cover is not restarted";
  Seconds(0.5f);
  EXPECT_EQ(log, (std::vector<std::string>{"first"}));
}

TEST_F(FadeControllerTest, CoveringDuringAnUncoverTurnsItAroundFromWhereItIs) {
  fade->ShowFade({});
  Seconds(0.5f);
  fade->HideFade([&] { log.push_back("hidden"); });
  Frames(6);
  float alpha = group->alpha;
  // Makes sure the uncover is really part way; near either end, keeping the opacity would prove
  // little.
  ASSERT_GT(alpha, 0.3f);
  ASSERT_LT(alpha, 0.8f);
  fade->ShowFade([&] { log.push_back("covered"); });
  EXPECT_FLOAT_EQ(group->alpha, alpha) << "an active fade keeps its opacity";
  Seconds(0.5f);
  // The interrupted uncover loses its action, and only the new cover's action runs.
  EXPECT_EQ(log, (std::vector<std::string>{"covered"}));
  EXPECT_TRUE(On());
}

TEST_F(FadeControllerTest, UncoveringStopsACoverWithoutItsAction) {
  fade->ShowFade([&] { log.push_back("covered"); });
  Frames(5);
  fade->HideFade([&] { log.push_back("hidden"); });
  EXPECT_FLOAT_EQ(group->alpha, 1) << "uncovering starts from fully covered";
  Seconds(0.5f);
  EXPECT_EQ(log, (std::vector<std::string>{"hidden"}));
}

TEST_F(FadeControllerTest, AnUncoverWhoseActionCoversAgainLeavesTheFadeOn) {
  fade->ShowFade({});
  Seconds(0.5f);
  // The inner cover starts while the uncover is still finishing. The uncover must not turn the
  // fade off after its action, or the new cover would be lost.
  fade->HideFade([&] { fade->ShowFade([&] { log.push_back("covered again"); }); });
  Seconds(1);
  EXPECT_TRUE(On());
  EXPECT_EQ(log, (std::vector<std::string>{"covered again"}));
  EXPECT_FLOAT_EQ(group->alpha, 1);
}

TEST_F(FadeControllerTest, TheRampWaitsTheGivenFrames) {
  fade->ShowFade({}, 3);
  // With a delay of 3 the opacity stays at 0 for three frames and first rises on the fourth.
  Frames(3);
  EXPECT_FLOAT_EQ(group->alpha, 0);
  Step();
  EXPECT_GT(group->alpha, 0);
}

}  // namespace
}  // namespace OverlayTest
