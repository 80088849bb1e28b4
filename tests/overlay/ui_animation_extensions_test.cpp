/*
 * Exercises the helpers that scale and fade interface elements in and out. Each helper starts a
 * tween on the element and returns a handle for adding a delay or callbacks, while activation and
 * deactivation are tied to the tween's own start and completion. The tests start an animation,
 * advance time and compare scale, alpha and the active flag. Several set the time scale to 0 to
 * show that the animations run on real time.
 */
#include "progression/ui/ui_animation_extensions.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "overlay_fixture.h"
#include "progression/ui/animation_sequences.h"

namespace OverlayTest {
namespace {

using Sticker::UI::AnimationSequences;
using Sticker::UI::UiAnimationExtensions;

class UiAnimationTest : public Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    panel = GameObject::CreateWith<RectTransform>("Panel");
  }
  float Scale() const { return panel->transform()->localScale().x; }
  GameObject* panel = nullptr;
};

TEST_F(UiAnimationTest, ScaleInFromZeroTurnsAnInactiveElementOnAsItStarts) {
  panel->SetActive(false);
  UiAnimationExtensions::ScaleIn(panel->transform(), 0.3f).SetDelay(0.1f);
  // The start scale is applied by the call itself, before the delay has run. With a delay of 0.1 s
  // and a duration of 0.3 s, the element is still off at 0.05 s, on at 0.15 s, and at full size by
  // 0.45 s.
  EXPECT_FLOAT_EQ(Scale(), 0);
  Seconds(0.05f);
  EXPECT_FALSE(panel->activeSelf()) << "not before its delay is over";
  Seconds(0.1f);
  EXPECT_TRUE(panel->activeSelf());
  Seconds(0.3f);
  EXPECT_FLOAT_EQ(Scale(), 1);
}

TEST_F(UiAnimationTest, ScaleInOvershootsAndRunsWhileThePauseHoldsGameTime) {
  Time::SetTimeScale(0);
  UiAnimationExtensions::ScaleIn(panel->transform(), 0.5f, 0.5f);
  EXPECT_FLOAT_EQ(Scale(), 0.5f);
  float peak = 0;
  // The overshoot exists only partway through and the scale ends at exactly 1, so the peak has to
  // be sampled after every step.
  for (int i = 0; i < 40; ++i) {
    Step();
    peak = std::max(peak, Scale());
  }
  EXPECT_GT(peak, 1.05f) << "back ease-out with a large overshoot";
  EXPECT_FLOAT_EQ(Scale(), 1);
}

TEST_F(UiAnimationTest, CallerCallbacksAddToTheActivationAndDeactivation) {
  panel->SetActive(false);
  int started = 0;
  int completed = 0;
  // A caller's callback must be added to the helper's own and not replace it; otherwise the panel
  // would stay off here.
  UiAnimationExtensions::ScaleIn(panel->transform(), 0.1f).OnStart([&] { ++started; });
  Seconds(0.2f);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(started, 1);

  UiAnimationExtensions::ScaleOutDeactivate(panel->transform(), 0.1f).OnComplete([&] {
    ++completed;
    EXPECT_FALSE(panel->activeSelf()) << "already off when the caller hears of it";
  });
  Seconds(0.2f);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FLOAT_EQ(Scale(), 0);
}

TEST_F(UiAnimationTest, ScaleOutLeavesTheElementOn) {
  UiAnimationExtensions::ScaleOut(panel->transform(), 0.2f);
  Seconds(0.3f);
  EXPECT_FLOAT_EQ(Scale(), 0);
  EXPECT_TRUE(panel->activeSelf());
}

TEST_F(UiAnimationTest, AnAnimationStopsTheRunningOneCompletingItOnlyWhenAsked) {
  UiAnimationExtensions::ScaleOutDeactivate(panel->transform(), 1);
  Seconds(0.2f);
  // The last argument says whether the running animation is completed or just dropped. Dropping it
  // skips its completion step, which is where the scale-out would switch the panel off.
  UiAnimationExtensions::ScaleIn(panel->transform(), 0.2f, 0, false);
  Seconds(0.5f);
  EXPECT_TRUE(panel->activeSelf()) << "the stopped scale-out never turned it off";
  EXPECT_FLOAT_EQ(Scale(), 1);

  bool finished = false;
  UiAnimationExtensions::ScaleOut(panel->transform(), 1).OnComplete([&] { finished = true; });
  Seconds(0.2f);
  UiAnimationExtensions::ScaleIn(panel->transform(), 0.2f, 0, true);
  // No time passes between the call and this check, so the old animation's completion callback has
  // to run inside ScaleIn.
  EXPECT_TRUE(finished) << "completed before the new one starts";
}

TEST_F(UiAnimationTest, ImageFadesStartFromClearAndNeverCompleteTheOldFade) {
  auto* image = panel->AddComponent<Image>();
  bool oldFinished = false;
  UiAnimationExtensions::FadeOut(image, 1).OnComplete([&] { oldFinished = true; });
  Seconds(0.2f);
  UiAnimationExtensions::FadeIn(image, 0.8f, 0.2f);
  // The new fade sets alpha to 0 at once, although the interrupted fade had left the image partly
  // visible.
  EXPECT_FLOAT_EQ(image->alpha(), 0);
  EXPECT_FALSE(oldFinished);
  Seconds(0.3f);
  EXPECT_FLOAT_EQ(image->alpha(), 0.8f);
  // Checked again after the new fade has ended, in case the old one were completed late instead of
  // dropped.
  EXPECT_FALSE(oldFinished);

  Time::SetTimeScale(0);
  UiAnimationExtensions::FadeOut(image, 0.2f);
  Seconds(0.3f);
  EXPECT_FLOAT_EQ(image->alpha(), 0);
}

TEST_F(UiAnimationTest, GroupFadesInAndOutThenTurnsOff) {
  auto* group = panel->AddComponent<CanvasGroup>();
  UiAnimationExtensions::FadeIn(group, 1, 0.2f);
  EXPECT_FLOAT_EQ(group->alpha, 0);
  Seconds(0.3f);
  EXPECT_FLOAT_EQ(group->alpha, 1);

  UiAnimationExtensions::FadeOutDeactivate(group, 0.2f);
  Seconds(0.1f);
  // Halfway through the 0.2 s fade the panel must still be on, because switching off belongs to
  // completion.
  EXPECT_TRUE(panel->activeSelf());
  Seconds(0.2f);
  EXPECT_FLOAT_EQ(group->alpha, 0);
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(UiAnimationTest, ElasticInSettlesOnOneAndTurnsTheElementOn) {
  panel->SetActive(false);
  Time::SetTimeScale(0);
  // The arguments are a duration of 0.4 s and a start scale of 0.2, which is applied at once even
  // though the panel is still off.
  AnimationSequences::ElasticIn(panel->transform(), 0.4f, 0.2f);
  EXPECT_FLOAT_EQ(Scale(), 0.2f);
  bool overshot = false;
  for (int i = 0; i < 30; ++i) {
    Step();
    overshot = overshot || Scale() > 1.01f;
  }
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_TRUE(overshot);
  EXPECT_FLOAT_EQ(Scale(), 1);
}

TEST_F(UiAnimationTest, DestroyingTheElementEndsItsAnimationQuietly) {
  int completed = 0;
  UiAnimationExtensions::ScaleOutDeactivate(panel->transform(), 0.2f).OnComplete([&] { ++completed; });
  Step();
  Destroy(panel);
  Seconds(0.5f);
  // The 0.5 s wait is longer than the 0.2 s animation, so a tween that outlived its panel would
  // have completed and been counted by now.
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(TweenManager::Instance().PlayingCount(), 0);
}

}  // namespace
}  // namespace OverlayTest
