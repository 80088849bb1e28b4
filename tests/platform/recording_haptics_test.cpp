#include <gtest/gtest.h>

#include <limits>

#include "platform/manual_clock.h"
#include "platform/recording_haptics.h"

using Platform::DateTime;
using Platform::HapticKind;

TEST(RecordingHaptics, RecordsEachPulseWithTheClockTime) {
  Platform::ManualClock clock(*DateTime::ParseIso8601("2026-12-23T10:00:00Z"));
  Platform::RecordingHaptics haptics(clock);
  haptics.Vibrate(HapticKind::Light, 0.3f, 0.02);
  clock.Advance(1.5);
  haptics.Vibrate(HapticKind::Success, 2.0f, -1.0);  // out-of-range values are clamped
  // NaN fails every ordered comparison, so an ordinary clamp would let it through; it has to be
  // caught separately and is stored as 0.
  haptics.Vibrate(HapticKind::Heavy, std::numeric_limits<float>::quiet_NaN(), 0.1);

  const auto& events = haptics.events();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].at.ToIso8601(), "2026-12-23T10:00:00Z");
  EXPECT_EQ(events[0].kind, HapticKind::Light);
  EXPECT_FLOAT_EQ(events[0].strength, 0.3f);
  EXPECT_DOUBLE_EQ(events[0].durationSeconds, 0.02);
  EXPECT_EQ(events[1].at.ToIso8601(), "2026-12-23T10:00:01.500Z");
  EXPECT_EQ(events[1].strength, 1.0f);
  EXPECT_EQ(events[1].durationSeconds, 0.0);
  EXPECT_EQ(events[2].strength, 0.0f);

  haptics.Clear();
  EXPECT_TRUE(haptics.events().empty());
}

TEST(RecordingHaptics, KeepsOnlyTheNewestEvents) {
  Platform::ManualClock clock;
  Platform::RecordingHaptics haptics(clock);
  for (size_t i = 0; i < Platform::RecordingHaptics::kMaxEvents + 10; ++i) {
    // The duration carries the index, which shows which events survive: numbers 0 to 9 are
    // dropped, so the front is 10 and the back is kMaxEvents + 9.
    haptics.Vibrate(HapticKind::Selection, 1.0f, static_cast<double>(i));
  }
  ASSERT_EQ(haptics.events().size(), Platform::RecordingHaptics::kMaxEvents);
  EXPECT_EQ(haptics.events().front().durationSeconds, 10.0);
  EXPECT_EQ(haptics.events().back().durationSeconds, static_cast<double>(Platform::RecordingHaptics::kMaxEvents + 9));
}
