/*
 * Checks that the hand-driven clock keeps an exact instant apart from its display offset, and that
 * the system clock's local and UTC readings agree.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/manual_clock.h"
#include "platform/system_clock.h"

using Platform::DateTime;
using Platform::ManualClock;

TEST(ManualClock, StartsAtTheGivenInstantAndShowsLocalTimeAtItsOffset) {
  EXPECT_EQ(ManualClock().UtcNow().ToIso8601(), "1970-01-01T00:00:00Z");

  // The start may be written in any offset; the clock keeps the instant.
  ManualClock clock(*DateTime::ParseIso8601("2026-12-23T12:00:00+02:00"));
  EXPECT_EQ(clock.UtcNow().ToIso8601(), "2026-12-23T10:00:00Z");
  EXPECT_EQ(clock.LocalNow().ToIso8601(), "2026-12-23T10:00:00Z");

  clock.SetUtcOffsetMinutes(-8 * 60);
  // The offset is -480 minutes, so 10:00 UTC shows as 02:00. The equality below still holds
  // because it compares instants, not wall clocks.
  EXPECT_EQ(clock.LocalNow().ToIso8601(), "2026-12-23T02:00:00-08:00");
  EXPECT_EQ(clock.LocalNow(), clock.UtcNow());

  clock.Set(*DateTime::ParseIso8601("2027-01-01T00:00:00Z"));
  EXPECT_EQ(clock.LocalNow().ToIso8601(), "2026-12-31T16:00:00-08:00");
}

TEST(ManualClock, FrameStepsAddUpExactly) {
  ManualClock clock(*DateTime::ParseIso8601("2026-12-23T10:00:00Z"));
  // A frame is 166,666.67 ticks of 100 ns. Dropping the fraction would lose 2,400 ticks over 3,600
  // frames and miss the full minute.
  for (int frame = 0; frame < 60 * 60; ++frame) clock.Advance(1.0 / 60.0);
  EXPECT_EQ(clock.UtcNow().ToIso8601(), "2026-12-23T10:01:00Z");

  // Steps smaller than a tick are not lost.
  const int64_t before = clock.UtcNow().UtcTicks();
  // One step is a tenth of a tick, so the clock must carry fractions between calls; together they
  // make 1 ms.
  for (int i = 0; i < 100000; ++i) clock.Advance(1e-8);
  EXPECT_EQ(clock.UtcNow().UtcTicks() - before, DateTime::kTicksPerMillisecond);

  clock.Advance(-3600);
  EXPECT_EQ(clock.UtcNow().ToIso8601(), "2026-12-23T09:01:00.001Z");
  clock.Advance(1e300);  // clamps at the end of the calendar
  EXPECT_EQ(clock.UtcNow().year, 9999);
}

TEST(SystemClock, LocalTimeIsTheSameInstantAsUtc) {
  const Platform::SystemClock clock;
  const DateTime utc = clock.UtcNow();
  const DateTime local = clock.LocalNow();
  EXPECT_TRUE(local.IsValid());
  EXPECT_EQ(utc.utcOffsetMinutes, 0);
  // The clock is read twice, so a small gap is allowed.
  EXPECT_LT(std::llabs(local.UtcTicks() - utc.UtcTicks()), 60 * DateTime::kTicksPerSecond);
  EXPECT_GE(utc.year, 2024);
}
