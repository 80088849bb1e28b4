/*
 * Pins down when a tween ends and what still happens afterwards: which callbacks run, whether the
 * setter is called again, and what old handles may do. Tweens end here by finishing, by a kill
 * through a handle, target or id, by an expired link or by a manager reset, and these differ in
 * whether OnComplete and OnKill run. Several tests kill from inside callbacks, where the manager
 * is in the middle of its update. The number of setter calls shows whether a dead tween wrote
 * again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tween_fixture.h"

namespace Engine {
namespace {

using TweenLifetimeTest = TweenTest;

TEST_F(TweenLifetimeTest, HandleIsHarmlessAfterTheTweenIsGone) {
  Prop p;
  TweenHandle h = Linear(p, 10, 1);
  // A copy refers to the same tween, so killing through one handle ends both.
  TweenHandle copy = h;
  Frame(0.5f);
  h.Kill();
  EXPECT_FALSE(h.IsActive());
  EXPECT_FALSE(copy);
  Frame(1);  // the manager drops it here
  // On a dead handle the chained calls must have no effect, and the callback fails the test if it
  // ever runs. The value stays at 5, where the kill after 0.5 s left it.
  copy.SetEase(Ease::InQuad).SetDelay(1).SetLoops(3).OnComplete([] { FAIL(); });
  copy.Play();
  copy.Restart();
  copy.Complete();
  copy.ChangeEndValue(3.0f);
  copy.Kill(true);
  Frame(1);
  EXPECT_FLOAT_EQ(p.value, 5);
  EXPECT_FALSE(copy.IsPlaying());
  EXPECT_FALSE(copy.IsComplete());
  EXPECT_EQ(copy.Elapsed(), 0);
  EXPECT_EQ(copy.Duration(), 0);
}

TEST_F(TweenLifetimeTest, NullHandleDoesNothing) {
  TweenHandle none;
  TweenSequence noSequence;
  EXPECT_FALSE(none.IsActive());
  none.SetDelay(1).Kill();
  none.Complete();
  // Appending a null handle to a null sequence must be harmless too, including the rest of the
  // chain.
  noSequence.Append(none).AppendCallback([] { FAIL(); }).Restart();
  Frame(1);
  EXPECT_FALSE(noSequence);
}

TEST_F(TweenLifetimeTest, FinishedTweensAreKilledAndOnKillRunsOnce) {
  Prop p;
  int kills = 0;
  TweenHandle h = Linear(p, 1, 0.5f).OnKill([&] { ++kills; });
  // One frame of 1 s runs past the 0.5 s end, so the tween finishes and is killed on its own. The
  // two later kills find nothing left and must not repeat OnKill.
  Frame(1);
  EXPECT_FALSE(h.IsActive());
  h.Kill();
  TweenManager::Instance().KillAll();
  EXPECT_EQ(kills, 1);
}

TEST_F(TweenLifetimeTest, KillWithCompleteLandsOnTheEnd) {
  Prop p;
  int completes = 0;
  TweenHandle h = Linear(p, 10, 1).OnComplete([&] { ++completes; });
  Frame(0.25f);
  // At this point the value is 2.5. Passing true jumps to 10 and runs OnComplete before the tween
  // ends.
  h.Kill(true);
  EXPECT_FLOAT_EQ(p.value, 10);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenLifetimeTest, KillTargetStopsOnlyThatTargetsTweens) {
  int a = 0, b = 0;
  Prop pa1, pa2, pb;
  // The target serves as an address to match by; the integer behind it is not used.
  Linear(pa1, 10, 1).SetTarget(&a);
  Linear(pa2, 10, 1).SetTarget(&a);
  Linear(pb, 10, 1).SetTarget(&b);
  Frame(0.5f);
  EXPECT_TRUE(TweenManager::Instance().IsTweening(&a));
  EXPECT_EQ(TweenManager::Instance().KillTarget(&a), 2);
  EXPECT_FALSE(TweenManager::Instance().IsTweening(&a));
  Frame(0.25f);
  EXPECT_FLOAT_EQ(pa1.value, 5);
  EXPECT_FLOAT_EQ(pa2.value, 5);
  EXPECT_FLOAT_EQ(pb.value, 7.5f);
  EXPECT_EQ(TweenManager::Instance().KillTarget(&a), 0);
}

TEST_F(TweenLifetimeTest, KillTargetWithCompleteAndCompleteTarget) {
  int a = 0, b = 0;
  Prop pa, pb;
  int completes = 0;
  Linear(pa, 10, 1).SetTarget(&a).OnComplete([&] { ++completes; });
  // With auto-kill off, the tween outlives its completion. Its handle stays active, although the
  // target no longer counts as tweening.
  TweenHandle hb = Linear(pb, 10, 1).SetTarget(&b).SetAutoKill(false);
  Frame(0.5f);
  EXPECT_EQ(TweenManager::Instance().KillTarget(&a, true), 1);
  EXPECT_FLOAT_EQ(pa.value, 10);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(TweenManager::Instance().CompleteTarget(&b), 1);
  EXPECT_FLOAT_EQ(pb.value, 10);
  EXPECT_TRUE(hb.IsActive());
  EXPECT_FALSE(TweenManager::Instance().IsTweening(&b)) << "finished tweens do not count";
}

TEST_F(TweenLifetimeTest, KillByIdMatchesIntsAndStringsSeparately) {
  Prop p1, p2, p3;
  TweenHandle byInt = Linear(p1, 1, 1).SetId(7);
  TweenHandle byName = Linear(p2, 1, 1).SetId("popup");
  // The text "7" is a different id from the number 7, so this tween survives both kills.
  TweenHandle other = Linear(p3, 1, 1).SetId("7");
  EXPECT_EQ(TweenManager::Instance().KillById(7), 1);
  EXPECT_EQ(TweenManager::Instance().KillById(std::string("popup")), 1);
  EXPECT_FALSE(byInt.IsActive());
  EXPECT_FALSE(byName.IsActive());
  EXPECT_TRUE(other.IsActive());
}

TEST_F(TweenLifetimeTest, PlayingCountSkipsPausedFinishedAndNested) {
  Prop p1, p2, p3, p4;
  Linear(p1, 1, 1);
  Linear(p2, 1, 1).Pause();
  Linear(p3, 1, 0.1f).SetAutoKill(false);
  Tweens::Sequence().Append(Linear(p4, 1, 1));
  // These are the first tween, the short one and the sequence. The paused tween is skipped, and
  // the nested one counts as part of its sequence. After 0.5 s the short one has finished, which
  // leaves two.
  EXPECT_EQ(TweenManager::Instance().PlayingCount(), 3);
  Frame(0.5f);
  EXPECT_EQ(TweenManager::Instance().PlayingCount(), 2);
}

TEST_F(TweenLifetimeTest, TweenCanKillItselfFromItsOwnCallbacks) {
  Prop p;
  int updates = 0, kills = 0;
  // Declared before the assignment because the callback captures it by reference and uses it once
  // the tween runs.
  TweenHandle h;
  h = Linear(p, 10, 1).OnUpdate([&] {
    ++updates;
    h.Kill();
  });
  h.OnKill([&] { ++kills; });
  Frame(0.25f);
  Frame(0.25f);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(kills, 1);
  // The setter runs before OnUpdate, so the first frame's 2.5 is kept and the second frame adds
  // nothing.
  EXPECT_FLOAT_EQ(p.value, 2.5f);
}

TEST_F(TweenLifetimeTest, KillingInsideAStepCompleteStopsTheRemainingLoops) {
  Prop p;
  int steps = 0, completes = 0;
  TweenHandle h;
  h = Linear(p, 10, 0.25f).SetLoops(8).OnComplete([&] { ++completes; });
  h.OnStepComplete([&] {
    if (++steps == 2) h.Kill();
  });
  // Two seconds hold all 8 loops of 0.25 s, so the kill arrives while the manager is still working
  // through them and must stop the other six.
  Frame(2);  // one frame over every loop
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(completes, 0);
}

TEST_F(TweenLifetimeTest, KillingOtherTweensMidUpdateStopsThemThisFrame) {
  Prop a, b, c;
  TweenHandle hb, hc;
  Linear(a, 10, 1).OnUpdate([&] { hb.Kill(); });
  hb = Linear(b, 10, 1);
  hc = Linear(c, 10, 1).OnUpdate([&] { TweenManager::Instance().KillAll(); });
  Frame(0.5f);
  // The tweens update in the order they were made. The first one kills b before its turn, so b is
  // not set even once, while c writes 5 before its callback kills everything.
  EXPECT_EQ(b.sets, 0);
  EXPECT_FLOAT_EQ(c.value, 5);
  EXPECT_FALSE(hc.IsActive());
  EXPECT_EQ(TweenManager::Instance().PlayingCount(), 0);
  Frame(0.5f);
  EXPECT_FLOAT_EQ(a.value, 5);
}

TEST_F(TweenLifetimeTest, KillAllFromOnCompleteOutsideAnUpdate) {
  Prop a, b;
  TweenHandle ha = Linear(a, 10, 1).OnComplete([] { TweenManager::Instance().KillAll(); });
  TweenHandle hb = Linear(b, 10, 1);
  // Completing by hand runs the callback without an update in progress, so KillAll must cope with
  // being called from inside Complete. It ends b before any frame has set it.
  ha.Complete();
  EXPECT_FALSE(ha.IsActive());
  EXPECT_FALSE(hb.IsActive());
  Frame(1);
  EXPECT_EQ(b.sets, 0);
}

TEST_F(TweenLifetimeTest, CallbackMayReplaceItself) {
  Prop p;
  int first = 0, second = 0;
  TweenHandle h;
  h = Linear(p, 1, 1).OnUpdate([&] {
    ++first;
    // Replaces the callback while it is running. The new one takes over from the next frame, so
    // three frames give one call to the old and two to the new.
    h.OnUpdate([&] { ++second; });
  });
  Frames(3, 0.1f);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);
}

TEST_F(TweenLifetimeTest, ExpiredLinkKillsBeforeTheSetterRuns) {
  auto life = std::make_shared<int>(0);
  Prop p;
  int callbacks = 0;
  TweenHandle h = Linear(p, 10, 1)
                      .SetLink(life)
                      .OnUpdate([&] { ++callbacks; })
                      .OnComplete([&] { ++callbacks; })
                      .OnKill([&] { ++callbacks; });
  Frame(0.5f);
  const int setsBefore = p.sets;
  // Dropping the sole owner expires the link. The next frame must notice this before calling the
  // setter, whose object may be gone along with the owner. OnKill stays silent as well.
  life.reset();
  Frame(0.25f);
  EXPECT_EQ(p.sets, setsBefore);
  EXPECT_FALSE(h.IsActive());
  EXPECT_EQ(callbacks, 1) << "only the update before the link expired";
}

TEST_F(TweenLifetimeTest, ExpiredLinkStopsCompleteAndRestartToo) {
  auto life = std::make_shared<int>(0);
  Prop p;
  // Auto-kill is off so that the finished tween is still there to restart. Without the expired
  // link, Restart and Complete could write to the value again.
  TweenHandle h = Linear(p, 10, 1).SetLink(life).SetAutoKill(false);
  Frame(1);
  const int setsBefore = p.sets;
  life.reset();
  h.Restart();
  h.Complete();
  EXPECT_EQ(p.sets, setsBefore);
  EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenLifetimeTest, ResetDropsEverythingSilently) {
  Prop p;
  int callbacks = 0;
  TweenHandle h = Linear(p, 10, 1).OnKill([&] { ++callbacks; }).OnComplete([&] { ++callbacks; });
  // Unlike a kill, a reset does not run OnKill, so callbacks cannot reach into a test that is
  // being torn down.
  TweenManager::Instance().Reset();
  EXPECT_FALSE(h.IsActive());
  Frame(1);
  EXPECT_EQ(callbacks, 0);
  EXPECT_EQ(p.sets, 0);
}

}  // namespace
}  // namespace Engine
