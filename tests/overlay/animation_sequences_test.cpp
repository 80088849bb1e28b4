/*
 * Checks how a sequence held in the caller's variable is started, replaced, looped and cleared.
 * The callbacks count or flag their runs while the fixture steps the world, so a sequence that was
 * stopped must leave its counter unchanged.
 */
#include "progression/ui/animation_sequences.h"

#include "engine/tween/tweens.h"
#include "overlay_fixture.h"

namespace OverlayTest {
namespace {

using Sticker::UI::AnimationSequences;

class AnimationSequencesTest : public Fixture {};

TEST_F(AnimationSequencesTest, ClearKillsWithoutFinishingAndForgets) {
  TweenSequence sequence;
  AnimationSequences::Initialize(sequence);
  bool finished = false;
  sequence.AppendInterval(1).AppendCallback([&] { finished = true; });
  // One frame starts the one-second interval, so the clear meets a sequence with its callback
  // still pending.
  Step();
  AnimationSequences::Clear(sequence);
  EXPECT_FALSE(sequence.IsActive());
  Seconds(2);
  EXPECT_FALSE(finished);
  AnimationSequences::Clear(sequence);
}

TEST_F(AnimationSequencesTest, InitializeReplacesTheOldSequenceWithOneOnRealTime) {
  TweenSequence sequence;
  AnimationSequences::Initialize(sequence);
  int oldRuns = 0;
  sequence.AppendInterval(0.1f).AppendCallback([&] { ++oldRuns; });
  // Initialize puts a new sequence in the variable, so this copy is the way left to ask about the
  // old one.
  TweenSequence old = sequence;
  AnimationSequences::Initialize(sequence);
  EXPECT_FALSE(old.IsActive());
  int runs = 0;
  sequence.AppendInterval(0.1f).AppendCallback([&] { ++runs; });
  Time::SetTimeScale(0);
  Seconds(0.3f);
  EXPECT_EQ(oldRuns, 0);
  EXPECT_EQ(runs, 1);
}

TEST_F(AnimationSequencesTest, LoopRepeatsWhatIsPlacedInItUntilCleared) {
  TweenSequence sequence;
  AnimationSequences::Loop(sequence);
  int beats = 0;
  sequence.AppendCallback([&] { ++beats; }).AppendInterval(0.5f);
  // The extra 0.1 s keeps the fifth beat, due at 2 s, clear of frame rounding.
  Seconds(2.1f);
  EXPECT_EQ(beats, 5) << "at 0, 0.5, 1, 1.5 and 2 seconds";
  AnimationSequences::Clear(sequence);
  Seconds(1);
  EXPECT_EQ(beats, 5);
}

}  // namespace
}  // namespace OverlayTest
