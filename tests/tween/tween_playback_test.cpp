/*
 * Plays single tweens through hand-made frames and checks the values and callbacks that come out.
 * A test builds a tween on a Prop or on local variables, advances time with Frame, Frames or the
 * manager's Update, and compares the target with a value worked out by hand. Linear easing keeps
 * those values simple: from 0 to 10 in one second, the value is ten times the seconds played. Most
 * steps are binary fractions such as 0.25, so frames add up exactly to delays and loop ends.
 * Tweens live in the TweenManager singleton, so a test that needs a second fresh run calls Reset.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tween_fixture.h"

namespace Engine {
namespace {

using TweenPlaybackTest = TweenTest;

// Half way through, an out-quad curve gives 1 - (1 - 0.5)^2 = 0.75, so 7.5 of 10. A linear default
// would give 5.
TEST_F(TweenPlaybackTest, DefaultEaseIsOutQuad) {
  Prop p;
  Tweens::To(p.get(), p.set(), 10.0f, 1.0f);
  Frame(0.5f);
  EXPECT_FLOAT_EQ(p.value, 7.5f);
}

TEST_F(TweenPlaybackTest, StartValueIsReadWhenTheDelayEnds) {
  Prop p;
  int starts = 0;
  Linear(p, 10, 1).SetDelay(0.5f).OnStart([&] { ++starts; });
  Frame(0.25f);
  EXPECT_EQ(p.sets, 0) << "a delayed tween must not touch its target";
  p.value = 2;  // something else moved it during the delay
  // This frame uses up the delay exactly. The tween starts with no time left over, so OnStart runs
  // and the value stays at the 2 just read. Half a second later it is 2 + 8 * 0.5 = 6; a start
  // read at creation would give 5.
  Frame(0.25f);
  EXPECT_EQ(starts, 1);
  EXPECT_FLOAT_EQ(p.value, 2);
  Frame(0.5f);
  EXPECT_FLOAT_EQ(p.value, 6);
  Frame(0.5f);
  EXPECT_FLOAT_EQ(p.value, 10);
  EXPECT_EQ(starts, 1);
}

TEST_F(TweenPlaybackTest, DelayLeftoverCarriesIntoTheTween) {
  Prop p;
  Linear(p, 10, 1).SetDelay(0.25f);
  // 0.25 s pays for the delay and the other 0.5 s plays in the same frame. Dropping the rest would
  // leave the value at 0.
  Frame(0.75f);
  EXPECT_FLOAT_EQ(p.value, 5);
}

// One row of the loop table: the values expected 1.25 s and 2.5 s in, and after the loops have run
// out, for a one second pass from 0 to 10.
struct LoopCase {
  const char* name;
  LoopType type;
  int loops;
  float at1_25, at2_5, atEnd;
};

TEST_F(TweenPlaybackTest, LoopTypesAtChosenTimes) {
  // At 1.25 s the second pass is a quarter done: restart shows 2.5, yoyo has come back from 10 to
  // 7.5, and incremental adds 2.5 on top of the first 10. An even yoyo count ends on a backward
  // pass, hence the final 0.
  const LoopCase cases[] = {
      {"restart", LoopType::Restart, 3, 2.5f, 5, 10},
      {"yoyo", LoopType::Yoyo, 3, 7.5f, 5, 10},
      {"yoyo even", LoopType::Yoyo, 2, 7.5f, 0, 0},  // finished by 2.5 s
      {"incremental", LoopType::Incremental, 3, 12.5f, 25, 30},
  };
  for (const LoopCase& c : cases) {
    TweenManager::Instance().Reset();
    Prop p;
    int steps = 0, completes = 0;
    Linear(p, 10, 1).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completes; });
    Frame(1.25f);
    EXPECT_FLOAT_EQ(p.value, c.at1_25) << c.name;
    EXPECT_EQ(steps, 1) << c.name;
    Frame(1.25f);
    EXPECT_FLOAT_EQ(p.value, c.at2_5) << c.name;
    // Takes the total to 7.5 s, past the end of all rows. The two-loop row had finished a frame
    // earlier, so it also shows that a finished tween fires nothing more.
    Frame(5);
    EXPECT_FLOAT_EQ(p.value, c.atEnd) << c.name;
    EXPECT_EQ(steps, c.loops) << c.name;
    EXPECT_EQ(completes, 1) << c.name;
  }
}

TEST_F(TweenPlaybackTest, OneFrameSpanningSeveralLoopsFiresEveryStep) {
  Prop p;
  std::vector<int> loopsSeen;
  TweenHandle h = Linear(p, 10, 0.5f).SetLoops(4, LoopType::Restart);
  // Attached after h exists because the callback reads h. It sees 0 and then 1, since the loop
  // count goes up after the step callback has run. 1.25 s covers two 0.5 s passes and half of the
  // third, hence the 5 below.
  h.OnStepComplete([&] { loopsSeen.push_back(h.CompletedLoops()); });
  Frame(1.25f);
  EXPECT_EQ(loopsSeen, (std::vector<int>{0, 1}));
  EXPECT_FLOAT_EQ(p.value, 5);
  EXPECT_EQ(h.CompletedLoops(), 2);
}

TEST_F(TweenPlaybackTest, InfiniteLoopsNeverComplete) {
  Prop p;
  int steps = 0;
  TweenHandle h = Linear(p, 10, 1).SetLoops(-1, LoopType::Yoyo).OnStepComplete([&] { ++steps; });
  // Ten whole passes leave 0.25 s of the eleventh. Odd passes run forward, so the value is 2.5 and
  // not 7.5.
  Frames(41, 0.25f);  // 10.25 s
  EXPECT_TRUE(h.IsActive());
  EXPECT_FALSE(h.IsComplete());
  EXPECT_EQ(steps, 10);
  EXPECT_FLOAT_EQ(p.value, 2.5f);
  EXPECT_TRUE(std::isinf(h.Duration()));
}

TEST_F(TweenPlaybackTest, ZeroDurationTweenLandsOnTheFirstUpdate) {
  Prop p;
  int completes = 0;
  // With no length there is no pass to repeat, so the endless loop count is moot: the tween lands
  // and completes once, even on a frame of 0 s.
  Tweens::To(p.get(), p.set(), 4.0f, 0).SetLoops(-1).OnComplete([&] { ++completes; });
  Frame(0);
  EXPECT_FLOAT_EQ(p.value, 4);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenPlaybackTest, RelativeEndIsAnOffsetFromTheStart) {
  Prop p;
  p.value = 2;
  // SetRelative turns the 5 into an offset, so the end is 2 + 5 = 7.
  Linear(p, 5, 1).SetRelative();
  Frame(1);
  EXPECT_FLOAT_EQ(p.value, 7);
}

TEST_F(TweenPlaybackTest, FromShowsTheGivenValueAtOnceAndPlaysToTheCurrentOne) {
  Prop p;
  p.value = 3;
  // From swaps the ends: the tween runs from 10 to the 3 it finds now. The call itself writes the
  // 10, so the old value does not show during the delay. Half way it is at 10 - 7 * 0.5 = 6.5.
  Linear(p, 10, 1).SetDelay(1).From();
  EXPECT_FLOAT_EQ(p.value, 10);
  Frame(1);
  EXPECT_FLOAT_EQ(p.value, 10);
  Frame(0.5f);
  EXPECT_FLOAT_EQ(p.value, 6.5f);
  Frame(0.5f);
  EXPECT_FLOAT_EQ(p.value, 3);
}

TEST_F(TweenPlaybackTest, RelativeFromStartsAtAnOffset) {
  Prop p;
  p.value = 3;
  // The offset counts from the current value, so it starts at 3 - 2 = 1 and returns to 3.
  Linear(p, -2, 1).SetRelative().From();
  EXPECT_FLOAT_EQ(p.value, 1);
  Frame(1);
  EXPECT_FLOAT_EQ(p.value, 3);
}

TEST_F(TweenPlaybackTest, GameTimeHoldsAtTimeScaleZeroWhileRealTimeRuns) {
  Prop game, real;
  Linear(game, 10, 1);
  Linear(real, 10, 1).SetUpdate(true);
  // Update takes scaled seconds and then unscaled ones. The first two calls act as a paused game:
  // the real-time tween gets 0.75 s and the default one nothing. The third call is the reverse.
  TweenManager::Instance().Update(0, 0.5f);
  TweenManager::Instance().Update(0, 0.25f);
  EXPECT_FLOAT_EQ(game.value, 0);
  EXPECT_FLOAT_EQ(real.value, 7.5f);
  TweenManager::Instance().Update(0.5f, 0);
  EXPECT_FLOAT_EQ(game.value, 5);
  EXPECT_FLOAT_EQ(real.value, 7.5f);
}

TEST_F(TweenPlaybackTest, TweensCreatedDuringAnUpdateWaitForTheNextOne) {
  Prop a, b;
  // b's tween is made in the middle of an update. It joins on the next frame and gets that frame's
  // full 0.25 s, with no share of the one that created it.
  Linear(a, 1, 0.5f).OnComplete([&] { Linear(b, 10, 1); });
  Frame(0.5f);
  EXPECT_EQ(b.sets, 0);
  Frame(0.25f);
  EXPECT_FLOAT_EQ(b.value, 2.5f);
}

TEST_F(TweenPlaybackTest, CallbacksFireInOrderAndOnce) {
  Prop p;
  std::vector<std::string> log;
  Linear(p, 1, 1)
      .SetDelay(0.5f)
      .OnStart([&] { log.push_back("start"); })
      .OnUpdate([&] { log.push_back("update"); })
      .OnStepComplete([&] { log.push_back("step"); })
      .OnComplete([&] { log.push_back("complete"); })
      .OnKill([&] { log.push_back("kill"); });
  // 0.25 s is still delay and logs nothing. The next frame ends the delay and plays 0.25 s, giving
  // start and update. The third runs past the end and gives the last update, step, complete and
  // kill. The fourth finds nothing left to call.
  Frame(0.25f);
  Frame(0.5f);
  Frame(2);
  Frame(1);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "update", "update", "step", "complete", "kill"}));
}

TEST_F(TweenPlaybackTest, PauseAndPlay) {
  Prop p;
  TweenHandle h = Linear(p, 10, 1);
  Frame(0.25f);
  h.Pause();
  EXPECT_FALSE(h.IsPlaying());
  // Paused time is lost, not saved up: 0.25 s before and 0.5 s after make 7.5.
  Frame(0.5f);
  EXPECT_FLOAT_EQ(p.value, 2.5f);
  h.Play();
  Frame(0.5f);
  EXPECT_FLOAT_EQ(p.value, 7.5f);
}

TEST_F(TweenPlaybackTest, CompleteJumpsToTheEndAndRunsOnCompleteOnce) {
  Prop p;
  int completes = 0;
  TweenHandle h = Linear(p, 10, 1).SetDelay(5).SetAutoKill(false).OnComplete([&] { ++completes; });
  // Jumps over the five second delay as well. With auto-kill off the tween outlives its
  // completion, so the second Complete and Kill(true) meet a live tween and still must not run the
  // callback again.
  h.Complete();
  EXPECT_FLOAT_EQ(p.value, 10);
  EXPECT_EQ(completes, 1);
  EXPECT_TRUE(h.IsComplete());
  h.Complete();
  h.Kill(true);
  Frame(1);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenPlaybackTest, CompleteOnAnEndlessLoopEndsTheCurrentPass) {
  Prop p;
  TweenHandle h = Linear(p, 10, 1).SetLoops(-1, LoopType::Incremental);
  Frame(2.5f);
  // At 2.5 s the third pass is on its way from 20 to 30, so completing gives 30. An endless tween
  // has no last loop to jump to.
  h.Complete();
  EXPECT_FLOAT_EQ(p.value, 30);
  EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenPlaybackTest, AutoKillOffKeepsAFinishedTweenForRestart) {
  Prop p;
  int completes = 0;
  TweenHandle h = Linear(p, 10, 1).SetDelay(0.5f).SetAutoKill(false).OnComplete([&] { ++completes; });
  Frame(2);
  EXPECT_TRUE(h.IsActive());
  EXPECT_TRUE(h.IsComplete());
  EXPECT_FALSE(h.IsPlaying());
  Frame(1);
  EXPECT_EQ(completes, 1) << "a finished tween must not finish again";

  // A value the tween would not produce, so the check below proves that Restart writes the start
  // itself, before a frame is run.
  p.value = 99;
  h.Restart();
  EXPECT_FLOAT_EQ(p.value, 0) << "restart shows the original start value";
  Frame(0.5f);  // the delay again
  EXPECT_FLOAT_EQ(p.value, 0);
  Frame(0.5f);
  EXPECT_FLOAT_EQ(p.value, 5);
  Frame(1);
  EXPECT_EQ(completes, 2);

  // Passing false skips the delay: the 0.25 s play at once and give 2.5.
  h.Restart(false);
  Frame(0.25f);
  EXPECT_FLOAT_EQ(p.value, 2.5f);
}

TEST_F(TweenPlaybackTest, PlayBackwardsReturnsToTheStartAndStops) {
  Prop p;
  int completes = 0;
  TweenHandle h = Linear(p, 10, 1).SetAutoKill(false).OnComplete([&] { ++completes; });
  Frame(1);
  h.PlayBackwards();
  Frame(0.25f);
  EXPECT_FLOAT_EQ(p.value, 7.5f);
  // Goes 0.25 s past the start, where the value holds at 0 and the tween stops. Reaching the start
  // does not count as completing, so the total at the end is 2, one for each forward run.
  Frame(1);
  EXPECT_FLOAT_EQ(p.value, 0);
  EXPECT_FALSE(h.IsPlaying());
  h.PlayForward();
  Frame(0.5f);
  EXPECT_FLOAT_EQ(p.value, 5);
  Frame(0.5f);
  EXPECT_EQ(completes, 2);
}

TEST_F(TweenPlaybackTest, RewindShowsTheStartAndPauses) {
  Prop p;
  TweenHandle h = Linear(p, 10, 1).SetAutoKill(false);
  Frame(0.5f);
  // Rewind pauses too, so the next frame changes nothing until Play is called.
  h.Rewind();
  EXPECT_FLOAT_EQ(p.value, 0);
  Frame(0.5f);
  EXPECT_FLOAT_EQ(p.value, 0);
  h.Play();
  Frame(0.5f);
  EXPECT_FLOAT_EQ(p.value, 5);
}

TEST_F(TweenPlaybackTest, ChangeEndValueReplaysTheFullDuration) {
  Prop p;
  TweenHandle keep = Linear(p, 10, 1);
  Frame(0.5f);
  // At 0.5 s the value is 5. The new end restarts the clock but keeps the start at 0, so another
  // 0.5 s gives half of 20. Had the clock run on, the value would already be 20.
  keep.ChangeEndValue(20.0f);
  Frame(0.5f);
  EXPECT_FLOAT_EQ(p.value, 10) << "without snapping it keeps the old start (0)";

  TweenManager::Instance().Reset();
  // p still holds 10 from the first half, and the next tween reads its start from it.
  p.value = 0;
  TweenHandle snap = Linear(p, 10, 1);
  Frame(0.5f);
  // Snapping takes the current 5 as the new start: 5 + 15 * 0.5 = 12.5.
  snap.ChangeEndValue(20.0f, true);
  Frame(0.5f);
  EXPECT_FLOAT_EQ(p.value, 12.5f);
  Frame(0.5f);
  EXPECT_FLOAT_EQ(p.value, 20);
  EXPECT_FALSE(snap.IsActive());
}

TEST_F(TweenPlaybackTest, ChangeEndValueBeforeTheStartOnlyMovesTheEnd) {
  Prop p;
  TweenHandle h = Linear(p, 10, 1).SetDelay(1);
  h.ChangeEndValue(4.0f);
  h.ChangeEndValue(Vector3{1, 2, 3});  // another value type: ignored
  // One second goes to the delay and 0.5 s plays towards 4, giving 2.
  Frame(1.5f);
  EXPECT_FLOAT_EQ(p.value, 2);
}

TEST_F(TweenPlaybackTest, ElapsedAndDuration) {
  Prop p;
  TweenHandle h = Linear(p, 10, 2).SetLoops(3).SetDelay(1);
  // Three loops of 2 s; the delay counts neither here nor in Elapsed. Passing false asks about a
  // single pass: after 3.5 s of frames 2.5 s have played, which is 0.5 s into the second pass.
  EXPECT_FLOAT_EQ(h.Duration(), 6);
  EXPECT_FLOAT_EQ(h.Duration(false), 2);
  Frame(1.5f);
  EXPECT_FLOAT_EQ(h.Elapsed(), 0.5f);
  Frame(2);
  EXPECT_FLOAT_EQ(h.Elapsed(), 2.5f);
  EXPECT_FLOAT_EQ(h.Elapsed(false), 0.5f);
}

TEST_F(TweenPlaybackTest, EaseOptionsReachTheCurve) {
  Prop back, curve, elastic;
  Tweens::To(back.get(), back.set(), 10.0f, 1.0f).SetEase(Ease::OutBack, 3.0f);
  Tweens::To(curve.get(), curve.set(), 10.0f, 1.0f).SetEase([](float t) { return t * t * t; });
  Tweens::To(elastic.get(), elastic.set(), 10.0f, 1.0f).SetEase(Ease::OutElastic, 1.0f, 0.6f);
  Frame(0.5f);
  // With overshoot 3 at t = 0.5, out-back is 1 + 4 * (-0.125) + 3 * 0.25 = 1.25. The custom cubic
  // gives 0.125. The elastic value is compared with Evaluate on the same two options.
  EXPECT_NEAR(back.value, 12.5f, 1e-4f);
  EXPECT_FLOAT_EQ(curve.value, 1.25f);
  EXPECT_NEAR(elastic.value, 10 * Evaluate(Ease::OutElastic, 0.5f, 1.0f, 0.6f), 1e-4f);
}

TEST_F(TweenPlaybackTest, VectorColourAndRotationValues) {
  // The lambdas below refer to these locals, which have to stay alive until the second frame has
  // finished the tweens.
  Vector2 v2;
  Vector3 v3{1, 1, 1};
  Color c = Color::black();
  Quaternion q;
  const Quaternion endQ = Quaternion::Euler(0, 0, 90);
  Tweens::To([&] { return v2; }, [&](Vector2 v) { v2 = v; }, Vector2{4, -2}, 1).SetEase(Ease::Linear);
  Tweens::To([&] { return v3; }, [&](Vector3 v) { v3 = v; }, Vector3{3, 5, 1}, 1).SetEase(Ease::Linear);
  Tweens::To([&] { return c; }, [&](Color v) { c = v; }, Color::clear(), 1).SetEase(Ease::Linear);
  Tweens::To([&] { return q; }, [&](Quaternion v) { q = v; }, endQ, 1).SetEase(Ease::Linear);
  Frame(0.5f);
  EXPECT_EQ(v2, (Vector2{2, -1}));
  EXPECT_EQ(v3, (Vector3{2, 3, 1}));
  EXPECT_FLOAT_EQ(c.a, 0.5f);
  EXPECT_NEAR(q.eulerAngles().z, 45, 1e-3f) << "rotations turn along the arc";
  Frame(0.5f);
  EXPECT_EQ(q, endQ);
  EXPECT_EQ(c, Color::clear());
}

TEST_F(TweenPlaybackTest, RotationOvershootsWithBackEases) {
  Quaternion q;
  Tweens::To([&] { return q; }, [&](Quaternion v) { q = v; }, Quaternion::Euler(0, 0, 90), 1)
      .SetEase(Ease::OutBack);
  // Out-back is above 1 at this point. A rotation blend clamped to 0..1 would stop at 90 degrees;
  // the extra 0.5 leaves room for rounding.
  Frame(0.75f);
  EXPECT_GT(q.eulerAngles().z, 90.5f);
}

TEST_F(TweenPlaybackTest, EulerRotationTakesTheShortWayUnlessToldOtherwise) {
  Vector3 fast{0, 0, 350}, spin{0, 0, 0};
  // 350 to 10 is 20 degrees forward or 340 back. The short way is at 360 half way, and the value
  // is not wrapped to 0. FastBeyond360 takes the numbers as given, so 720 means two full turns.
  Tweens::ToEuler([&] { return fast; }, [&](Vector3 v) { fast = v; }, Vector3{0, 0, 10}, 1).SetEase(Ease::Linear);
  Tweens::ToEuler([&] { return spin; }, [&](Vector3 v) { spin = v; }, Vector3{0, 0, 720}, 1,
                  RotateMode::FastBeyond360)
      .SetEase(Ease::Linear);
  Frame(0.5f);
  EXPECT_FLOAT_EQ(fast.z, 360);
  EXPECT_FLOAT_EQ(spin.z, 360);
}

TEST_F(TweenPlaybackTest, SameFramesGiveTheSameValues) {
  // The frames add up to 0.844 s, so the yoyo and the shake are still running when the call
  // returns. The Reset at the top of the next call drops them before a frame could write to locals
  // that are gone.
  auto run = [this] {
    TweenManager::Instance().Reset();
    Prop a, b;
    Vector3 shake;
    Tweens::To(a.get(), a.set(), 7.0f, 0.9f).SetEase(Ease::InOutElastic).SetLoops(3, LoopType::Yoyo);
    Tweens::To(b.get(), b.set(), -3.0f, 0.4f).SetDelay(0.13f).SetEase(Ease::OutBounce);
    Tweens::Shake([&] { return shake; }, [&](Vector3 v) { shake = v; }, 1.0f, Vector3{1, 1, 0});
    std::vector<float> samples;
    const float dts[] = {0.016f, 0.033f, 0.1f, 0.007f, 0.25f, 0.016f};
    for (int i = 0; i < 12; ++i) {
      Frame(dts[i % 6]);
      samples.insert(samples.end(), {a.value, b.value, shake.x, shake.y});
    }
    return samples;
  };
  // Exact equality with no tolerance, so the shake too has to give the same offsets after a reset.
  EXPECT_EQ(run(), run());
}

}  // namespace
}  // namespace Engine
