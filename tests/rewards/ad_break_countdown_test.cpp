// The ad break's countdown: play time only, a try on every frame once it is out, and the
// second it leaves after the background; and the moments an ad break must not cut into.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rewards/ad_break/ad_break_countdown.h"
#include "rewards/ad_break/ad_break_rules.h"

namespace {

using Sticker::AdBreakCountdown;
using Sticker::AdBreakMoment;
using Sticker::AdBreakRules;

struct Frame {
  float dt;
  bool held;
};

// Which frames (counting from 0) try an ad break.
std::vector<int> TriesOf(float start, const std::vector<Frame>& frames) {
  AdBreakCountdown countdown;
  countdown.Reset(start);
  std::vector<int> tries;
  for (size_t i = 0; i < frames.size(); ++i)
    if (countdown.Tick(frames[i].dt, frames[i].held)) tries.push_back(static_cast<int>(i));
  return tries;
}

TEST(AdBreakCountdown, RunsInPlayTimeOnlyAndTriesEveryFrameOnceOut) {
  struct Case {
    const char* about;
    float start;
    std::vector<Frame> frames;
    std::vector<int> tries;
  };
  const Case cases[] = {
      {"out after its seconds of play", 2, {{1, false}, {0.9f, false}, {0.2f, false}, {0.1f, false}}, {2, 3}},
      {"reaching 0 exactly is not yet out", 1, {{0.5f, false}, {0.5f, false}, {0.1f, false}}, {2}},
      {"time in a window does not count", 1, {{0.8f, false}, {5, true}, {5, true}, {0.3f, false}}, {3}},
      {"held once out: no try until let go", 0.5f, {{1, false}, {1, true}, {0.1f, false}}, {0, 2}},
  };
  for (const Case& c : cases) EXPECT_EQ(TriesOf(c.start, c.frames), c.tries) << c.about;
}

TEST(AdBreakCountdown, TheBackgroundLeavesAtLeastASecond) {
  struct Case {
    float left, afterBackground;
  };
  for (const Case& c : {Case{0.5f, 1}, Case{-3, 1}, Case{1, 1}, Case{7.5f, 7.5f}}) {
    AdBreakCountdown countdown;
    countdown.Reset(c.left);
    countdown.OnBackground();
    EXPECT_EQ(countdown.Seconds(), c.afterBackground) << c.left;
  }
  // 0.5 s before an ad break, the player gets a whole second of play after coming back.
  AdBreakCountdown countdown;
  countdown.Reset(0.5f);
  countdown.OnBackground();
  EXPECT_FALSE(countdown.Tick(0.99f, false));
  EXPECT_TRUE(countdown.Tick(0.02f, false));
}

TEST(AdBreakRules, EachBusyMomentAloneKeepsTheAdBreakAway) {
  EXPECT_TRUE(AdBreakRules::IsMomentFree({}));
  bool AdBreakMoment::*const busy[] = {&AdBreakMoment::hideAdbreak,         &AdBreakMoment::draggingSticker,
                                       &AdBreakMoment::inGameUIOpen,        &AdBreakMoment::levelCompleting,
                                       &AdBreakMoment::powerupActive,       &AdBreakMoment::nestedBookRevealing,
                                       &AdBreakMoment::tutorialRunning,     &AdBreakMoment::nestedTutorialRunning,
                                       &AdBreakMoment::loading};
  for (size_t i = 0; i < std::size(busy); ++i) {
    AdBreakMoment moment;
    moment.*busy[i] = true;
    EXPECT_FALSE(AdBreakRules::IsMomentFree(moment)) << "condition " << i;
  }
}

}  // namespace
