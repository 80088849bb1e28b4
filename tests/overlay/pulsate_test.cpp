/*
 * Checks a component that makes an object's scale beat between 1 and 1.15 while the object is
 * active. The fixture makes a new button for each case. The tests add the component, advance the
 * clock and then read the scale, the pulsing flag or the count of running tweens.
 */
#include "progression/ui/pulsate.h"

#include "overlay_fixture.h"

namespace OverlayTest {
namespace {

using Sticker::UI::Pulsate;

class PulsateTest : public Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    button = GameObject::Create("FreePrize");
  }
  float Scale() const { return button->transform()->localScale().x; }
  GameObject* button = nullptr;
};

TEST_F(PulsateTest, OneBeatGrowsShrinksAndRestsOverThreeQuarterSecondsOfRealTime) {
  Time::SetTimeScale(0);
  auto* pulse = button->AddComponent<Pulsate>();
  EXPECT_TRUE(pulse->IsPulsing());
  struct Sample {
    float at;
    float scale;
  };
  // One beat is 0.25 s up, 0.25 s down and 0.25 s at rest. So 1.0 s is the second peak (0.75 +
  // 0.25) and 1.75 s the third (1.5 + 0.25).
  const Sample samples[] = {{0.25f, 1.15f}, {0.5f, 1.0f}, {0.7f, 1.0f}, {1.0f, 1.15f}, {1.25f, 1.0f}, {1.75f, 1.15f}};
  float now = 0;
  for (const Sample& s : samples) {
    Seconds(s.at - now);
    now = s.at;
    EXPECT_NEAR(Scale(), s.scale, 0.01f) << "at " << s.at << " s";
  }
}

TEST_F(PulsateTest, GrowingIsInProgressHalfWayUp) {
  button->AddComponent<Pulsate>();
  Seconds(0.125f);
  // A linear rise would be at exactly 1.075 here; the sine curve gives about 1 + 0.15 * 0.707 =
  // 1.106.
  EXPECT_GT(Scale(), 1.075f) << "sine ease-out is past the middle at half time";
  EXPECT_LT(Scale(), 1.15f);
}

TEST_F(PulsateTest, TurningOffStopsTheBeatAndTurningOnStartsAgain) {
  auto* pulse = button->AddComponent<Pulsate>();
  Seconds(0.5f);
  button->SetActive(false);
  EXPECT_FALSE(pulse->IsPulsing());
  button->SetActive(true);
  EXPECT_TRUE(pulse->IsPulsing());
  Seconds(0.25f);
  EXPECT_NEAR(Scale(), 1.15f, 0.01f);
}

TEST_F(PulsateTest, NoDurationMeansNoBeat) {
  // On an active object the beat starts inside AddComponent, so the object is switched off first
  // to let the zero duration be set in time.
  button->SetActive(false);
  auto* pulse = button->AddComponent<Pulsate>();
  pulse->scaleDuration = 0;
  button->SetActive(true);
  Seconds(0.5f);
  EXPECT_FALSE(pulse->IsPulsing());
  EXPECT_FLOAT_EQ(Scale(), 1);
}

TEST_F(PulsateTest, DestroyedMidBeatLeavesNoTweenBehind) {
  button->AddComponent<Pulsate>();
  Seconds(0.1f);
  Destroy(button);
  Step();
  EXPECT_EQ(TweenManager::Instance().PlayingCount(), 0);
}

}  // namespace
}  // namespace OverlayTest
