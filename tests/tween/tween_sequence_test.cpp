/*
 * Checks how a sequence places tweens, gaps and callbacks on one timeline and plays them as a
 * unit. A test builds the timeline by chained calls, often confirms the layout through Duration,
 * then steps frames and compares the values of Props and the order of the notes in log. Nested
 * tweens take their time from the sequence, so loops, easing, delay, pause and kill set on it
 * reach what it holds. Building has to come before the first frame, since the contents lock once
 * the sequence has run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tween_fixture.h"

namespace Engine {
namespace {

// gtest makes a new fixture object for each test, so log starts out empty. Callbacks from Note
// write to it through this, and Chain gives the two-leg sequence that the loop and restart tests
// share.
class TweenSequenceTest : public TweenTest {
 protected:
  std::vector<std::string> log;
  TweenCallback Note(std::string s) {
    // Copies s, because the callback runs after the parameter is gone.
    return [this, s] { log.push_back(s); };
  }
  // x goes 0 -> 5 -> 10, one second each; the second leg reads its start when reached.
  TweenSequence Chain(Prop& x) { return Tweens::Sequence().Append(Linear(x, 5, 1)).Append(Linear(x, 10, 1)); }
};

TEST_F(TweenSequenceTest, AppendJoinAndInsertPlaceTweensInTime) {
  Prop a, b, c, d;
  // Spans in seconds: a 0 to 1, b 0 to 0.5, c 1 to 2, d 0.25 to 0.75. Join takes the start of the
  // item placed last. Insert takes an absolute time and here does not stretch the total.
  TweenSequence s = Tweens::Sequence()
                        .Append(Linear(a, 1, 1))
                        .Join(Linear(b, 1, 0.5f))
                        .Append(Linear(c, 1, 1))
                        .Insert(0.25f, Linear(d, 1, 0.5f));
  EXPECT_FLOAT_EQ(s.Duration(), 2);
  Frame(0.5f);
  EXPECT_FLOAT_EQ(a.value, 0.5f);
  EXPECT_FLOAT_EQ(b.value, 1);
  EXPECT_EQ(c.sets, 0);
  EXPECT_FLOAT_EQ(d.value, 0.5f);
  Frame(1);
  EXPECT_FLOAT_EQ(a.value, 1);
  EXPECT_FLOAT_EQ(c.value, 0.5f);
  EXPECT_FLOAT_EQ(d.value, 1);
}

TEST_F(TweenSequenceTest, PrependAndIntervalsShiftTheTimeline) {
  Prop a, b;
  // A prepend pushes what is already placed to the right. b ends up at 0.25 to 0.75 and a at 0.75
  // to 1.75; the closing gap runs to 2.25, where the callback sits.
  TweenSequence s = Tweens::Sequence()
                        .Append(Linear(a, 1, 1))
                        .Prepend(Linear(b, 1, 0.5f))
                        .PrependInterval(0.25f)
                        .AppendInterval(0.5f)
                        .AppendCallback(Note("end"));
  EXPECT_FLOAT_EQ(s.Duration(), 2.25f);
  Frame(0.5f);
  EXPECT_FLOAT_EQ(b.value, 0.5f);
  EXPECT_EQ(a.sets, 0);
  Frame(0.75f);
  EXPECT_FLOAT_EQ(a.value, 0.5f);
  // 2.125 s, still inside the gap. The next 0.125 s lands exactly on the callback, which is enough
  // to fire it.
  Frame(0.875f);
  EXPECT_TRUE(log.empty());
  Frame(0.125f);
  EXPECT_EQ(log, (std::vector<std::string>{"end"}));
}

TEST_F(TweenSequenceTest, JoinAndJoinCallbackFollowTheLastPlacedItem) {
  Prop a, b, c;
  // A gap counts as a placed item, so the first callback joins it at 1 s and not a at 0. b starts
  // at 2 s; joining c there keeps 2 s as the join point for the second callback.
  Tweens::Sequence()
      .Append(Linear(a, 1, 1))
      .AppendInterval(1)
      .JoinCallback(Note("interval start"))
      .Append(Linear(b, 1, 1))
      .Join(Linear(c, 1, 0.5f))
      .JoinCallback(Note("b start"));
  Frame(0.75f);
  EXPECT_TRUE(log.empty());
  Frame(0.5f);
  EXPECT_EQ(log, (std::vector<std::string>{"interval start"}));
  Frame(1);
  EXPECT_EQ(log, (std::vector<std::string>{"interval start", "b start"}));
  EXPECT_FLOAT_EQ(c.value, 0.5f);
}

TEST_F(TweenSequenceTest, CallbacksRunOnceInTimeOrderWhenOneFrameSkipsThem) {
  Prop a, b;
  Tweens::Sequence()
      .InsertCallback(0, Note("c0"))
      .Append(Linear(a, 1, 1).OnStart(Note("a start")).OnComplete(Note("a done")))
      .InsertCallback(0.5f, Note("c0.5"))
      .AppendCallback(Note("c1"))
      .Append(Linear(b, 1, 1).OnComplete(Note("b done")))
      .InsertCallback(1.5f, Note("c1.5"))
      .OnComplete(Note("sequence"));
  // One frame jumps the whole 2 s timeline. Events still come out by their time, not by the order
  // of the calls: c1.5 was added after b yet runs before b is done. At equal times, c0 precedes
  // the start of a, and a is done before c1.
  Frame(10);
  EXPECT_EQ(log, (std::vector<std::string>{"c0", "a start", "c0.5", "a done", "c1", "c1.5", "b done", "sequence"}));
}

TEST_F(TweenSequenceTest, SmallFramesAndOneBigFrameAgreeOnOrder) {
  auto build = [this](Prop& a) {
    // A build empties the log, so the small-frame result has to be copied before the second one.
    log.clear();
    Tweens::Sequence()
        .Append(Linear(a, 1, 0.5f).OnComplete(Note("a")))
        .InsertCallback(0.25f, Note("q"))
        .AppendCallback(Note("end"))
        .SetLoops(3);
  };
  Prop a1, a2;
  build(a1);
  // 2 s in all for three 0.5 s passes. 0.02 does not divide 0.25, so the callback at 0.25 is
  // crossed between two frames and not hit exactly.
  Frames(100, 0.02f);
  std::vector<std::string> small = log;
  TweenManager::Instance().Reset();
  build(a2);
  Frame(100);
  EXPECT_EQ(small, log);
  EXPECT_EQ(log, (std::vector<std::string>{"q", "a", "end", "q", "a", "end", "q", "a", "end"}));
}

TEST_F(TweenSequenceTest, ChainedTweensStartFromWhereTheLastEnded) {
  Prop x;
  Chain(x);
  Frame(0.5f);
  EXPECT_FLOAT_EQ(x.value, 2.5f);
  // At 1.5 s the second leg is half done from the 5 it read on being reached, so 7.5. A start read
  // while building would be 0 and give 5.
  Frame(1);
  EXPECT_FLOAT_EQ(x.value, 7.5f);
}

TEST_F(TweenSequenceTest, RestartLoopsReplayFromTheOriginalStart) {
  Prop x;
  int steps = 0;
  Chain(x).SetLoops(2).OnStepComplete([&] { ++steps; });
  // A quarter second into the second pass the first leg shows 1.25. If it read its start again, it
  // would begin from the 10 just reached and show 8.75.
  Frame(2.25f);
  EXPECT_FLOAT_EQ(x.value, 1.25f);
  EXPECT_EQ(steps, 1);
  Frame(1.5f);
  EXPECT_FLOAT_EQ(x.value, 8.75f);
}

TEST_F(TweenSequenceTest, YoyoSequencePlaysBackAndFiresCallbacksEachPass) {
  Prop x;
  int mid = 0, completes = 0;
  Chain(x).InsertCallback(0.5f, [&] { ++mid; }).SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++completes; });
  Frame(1.5f);
  EXPECT_FLOAT_EQ(x.value, 7.5f);
  Frame(1);  // 0.5 s into the backward pass
  EXPECT_FLOAT_EQ(x.value, 7.5f);
  // 3.25 s is 1.25 s into the way back, or 0.75 on the timeline, so the callback at 0.5 has yet to
  // be crossed from the other side. The last frame crosses it and ends at 0.
  Frame(0.75f);
  EXPECT_FLOAT_EQ(x.value, 3.75f);
  EXPECT_EQ(mid, 1);
  Frame(0.75f);
  EXPECT_FLOAT_EQ(x.value, 0);
  EXPECT_EQ(mid, 2);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenSequenceTest, EndlessYoyoSequenceFiresOncePerPass) {
  Prop x;
  int mid = 0;
  // A backward pass meets the callback 1.5 s in, so it fires at 0.5, 3.5, 4.5, 7.5 and 8.5 s, and
  // next at 11.5 s.
  TweenSequence s = Chain(x).InsertCallback(0.5f, [&] { ++mid; }).SetLoops(-1, LoopType::Yoyo);
  Frames(41, 0.25f);  // 10.25 s: five 2 s passes, the sixth not yet at its callback
  EXPECT_EQ(mid, 5);
  EXPECT_TRUE(s.IsActive());
  Frame(9.5f);  // 19.75 s: the tenth pass (backward) is past its callback
  EXPECT_EQ(mid, 10);
}

TEST_F(TweenSequenceTest, SequenceEaseReshapesTheWholeTimeline) {
  Prop x, y;
  Tweens::Sequence().Append(Linear(x, 10, 1)).Append(Linear(y, 10, 1)).SetEase(Ease::InQuad);
  // In-quad at one half gives 0.25, which is 0.5 s of the 2 s timeline: x is half way and y has
  // not begun. The ease bends the sequence's clock, and the tweens keep their own linear curves.
  Frame(1);
  EXPECT_FLOAT_EQ(x.value, 5);
  EXPECT_EQ(y.sets, 0);
  Frame(1);
  EXPECT_FLOAT_EQ(y.value, 10);
}

TEST_F(TweenSequenceTest, SequenceDelayAndRealTime) {
  Prop x;
  Tweens::Sequence().Append(Linear(x, 10, 1)).SetDelay(0.5f).SetUpdate(true);
  // Scaled time is 0. Of the 0.75 s of real time, 0.5 s pays for the delay and 0.25 s moves x,
  // though x's own tween was not set to real time.
  TweenManager::Instance().Update(0, 0.75f);
  EXPECT_FLOAT_EQ(x.value, 2.5f);
}

TEST_F(TweenSequenceTest, CompleteRunsWhatIsLeftOnce) {
  Prop x;
  int completes = 0;
  TweenSequence s = Chain(x)
                        .InsertCallback(0.5f, Note("early"))
                        .InsertCallback(1.5f, Note("late"))
                        .OnComplete([&] { ++completes; });
  // At 0.75 s the early callback has fired and must not run again. Complete plays through the
  // rest, so the late one still runs on the way to the end.
  Frame(0.75f);
  s.Complete();
  s.Complete();
  Frame(1);
  EXPECT_FLOAT_EQ(x.value, 10);
  EXPECT_EQ(log, (std::vector<std::string>{"early", "late"}));
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenSequenceTest, CompleteFromInsideItsOwnCallback) {
  Prop x;
  int completes = 0;
  // Declared first so that the lambda can capture it by reference and see the handle assigned
  // afterwards.
  TweenSequence s;
  s = Chain(x).InsertCallback(0.5f, [&] { s.Complete(); }).InsertCallback(1.5f, Note("late"));
  s.OnComplete([&] { ++completes; });
  // The second frame, at 0.6 s, crosses the callback, which completes the sequence while it is
  // being updated. The rest of the timeline runs once from inside the callback, and the update
  // around it must not repeat it.
  Frames(10, 0.3f);
  EXPECT_FLOAT_EQ(x.value, 10);
  EXPECT_EQ(log, (std::vector<std::string>{"late"}));
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenSequenceTest, KillingTheSequenceKillsWhatItHolds) {
  Prop x;
  int innerKills = 0;
  TweenHandle inner = Linear(x, 5, 1).OnKill([&] { ++innerKills; });
  TweenSequence s = Tweens::Sequence().Append(inner).AppendCallback(Note("never"));
  Frame(0.5f);
  // x stops half way at 2.5 and is not carried to its end.
  s.Kill();
  EXPECT_FALSE(inner.IsActive());
  EXPECT_EQ(innerKills, 1);
  Frame(1);
  EXPECT_FLOAT_EQ(x.value, 2.5f);
  EXPECT_TRUE(log.empty());
}

TEST_F(TweenSequenceTest, NestedTweenFollowsOnlyItsSequence) {
  Prop x;
  TweenHandle inner = Linear(x, 10, 1);
  TweenSequence s = Tweens::Sequence().Append(inner);
  // Once held by a sequence, the inner handle no longer controls timing or life: these three calls
  // leave the tween playing and active. Pausing the sequence does stop it.
  inner.Pause();
  inner.Kill();
  inner.SetDelay(5);
  Frame(0.5f);
  EXPECT_FLOAT_EQ(x.value, 5);
  EXPECT_TRUE(inner.IsActive());
  s.Pause();
  Frame(0.25f);
  EXPECT_FLOAT_EQ(x.value, 5);
}

TEST_F(TweenSequenceTest, KillingTheSequenceFromANestedCallbackStopsTheRest) {
  Prop x, y;
  TweenSequence s;
  s = Tweens::Sequence()
          .Append(Linear(x, 1, 1).OnComplete([&] { s.Kill(); }))
          .Append(Linear(y, 1, 1))
          .AppendCallback(Note("never"));
  // Long enough to reach the end of the 2 s timeline in one go. The kill at 1 s has to stop the
  // walk at once, or y and the callback would still run in this frame.
  Frame(5);
  EXPECT_EQ(y.sets, 0);
  EXPECT_TRUE(log.empty());
}

TEST_F(TweenSequenceTest, AutoKillOffSequenceRestartsAndPlaysBackwards) {
  Prop x;
  int marks = 0;
  TweenSequence s = Chain(x).InsertCallback(0.5f, [&] { ++marks; }).SetAutoKill(false);
  Frame(3);
  EXPECT_TRUE(s.IsComplete());
  // marks is 1 here and 2 after the next 0.75 s, so rewinding across the callback does not fire
  // it.
  s.Restart();
  EXPECT_FLOAT_EQ(x.value, 0);
  Frame(0.75f);
  EXPECT_FLOAT_EQ(x.value, 3.75f);
  EXPECT_EQ(marks, 2);
  Frame(2);
  s.PlayBackwards();
  // Counted back from the end at 2 s, this is 1.5 s on the timeline, so 7.5; a second later it is
  // 0.5 s, so 2.5. The last frame runs past the start, where the sequence holds 0 and stops.
  Frame(0.5f);
  EXPECT_FLOAT_EQ(x.value, 7.5f);
  Frame(1);
  EXPECT_FLOAT_EQ(x.value, 2.5f);
  Frame(1);
  EXPECT_FLOAT_EQ(x.value, 0);
  EXPECT_FALSE(s.IsPlaying());
}

TEST_F(TweenSequenceTest, SequencesNest) {
  Prop x, y;
  TweenSequence inner = Tweens::Sequence().Append(Linear(x, 1, 1)).Append(Linear(y, 1, 1));
  // The inner sequence is placed as one item of 2 s. A pass takes 0.5 + 2 = 2.5 s, so two make 5.
  TweenSequence outer = Tweens::Sequence().AppendInterval(0.5f).Append(inner).SetLoops(2);
  EXPECT_FLOAT_EQ(outer.Duration(), 5);
  Frame(1);
  EXPECT_FLOAT_EQ(x.value, 0.5f);
  Frame(1);
  EXPECT_FLOAT_EQ(y.value, 0.5f);
  Frame(1);  // 3 s: second pass, 0.5 s in, inner just rewound
  EXPECT_FLOAT_EQ(x.value, 0);
  EXPECT_FLOAT_EQ(y.value, 0);
  Frame(2);
  EXPECT_FLOAT_EQ(y.value, 1);
  EXPECT_FALSE(outer.IsActive());
}

TEST_F(TweenSequenceTest, ContentsLockOnceTheSequenceRuns) {
  Prop x, y, z;
  TweenSequence s = Tweens::Sequence().Append(Linear(x, 1, 1));
  Frame(0.25f);
  TweenHandle late = Linear(y, 1, 1);
  // Both calls are refused, since s has already run a frame: the callback is dropped and the
  // length stays 1.
  s.Append(late).AppendCallback(Note("late"));
  EXPECT_FLOAT_EQ(s.Duration(), 1);
  TweenHandle running = Linear(z, 1, 1);
  Frame(0.25f);
  // The same lock from the other side: a tween or sequence that has started cannot be taken in, so
  // this one stays empty. By the next check y and z have each had two frames of 0.25 s.
  TweenSequence other = Tweens::Sequence().Append(running).Append(s);
  EXPECT_FLOAT_EQ(other.Duration(), 0);
  Frame(0.25f);
  EXPECT_FLOAT_EQ(y.value, 0.5f) << "a refused tween plays on its own";
  EXPECT_FLOAT_EQ(z.value, 0.5f);
  Frame(1);
  EXPECT_TRUE(log.empty());
}

TEST_F(TweenSequenceTest, ASequenceCannotHoldItself) {
  TweenSequence s = Tweens::Sequence().AppendInterval(1);
  // Would make the sequence its own child. The call is ignored, so the length stays 1 and does not
  // become 2.
  s.Append(s);
  EXPECT_FLOAT_EQ(s.Duration(), 1);
}

TEST_F(TweenSequenceTest, CallbackOnlySequenceFinishesOnItsFirstUpdate) {
  int completes = 0;
  Tweens::Sequence().AppendCallback(Note("a")).AppendCallback(Note("b")).OnComplete([&] { ++completes; });
  // The timeline has length 0, so a frame of 0 s is enough to run both callbacks in the order they
  // were added and then complete.
  Frame(0);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenSequenceTest, ExpiredLinkInsideASequenceSilencesOnlyThatTween) {
  auto life = std::make_shared<int>(0);
  Prop x, y;
  TweenHandle linked = Linear(x, 1, 1).SetLink(life).OnComplete(Note("x done"));
  Tweens::Sequence().Append(linked).Join(Linear(y, 1, 1)).AppendCallback(Note("end"));
  Frame(0.5f);
  // Taken before the link expires, to show that the setter is not called after that. The tween
  // goes without its OnComplete, while y and the closing callback keep their places in time.
  const int setsBefore = x.sets;
  life.reset();
  Frame(1);
  EXPECT_EQ(x.sets, setsBefore);
  EXPECT_FALSE(linked.IsActive());
  EXPECT_FLOAT_EQ(y.value, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"end"}));
}

}  // namespace
}  // namespace Engine
