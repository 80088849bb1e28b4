/*
 * Checks a calendar type that stores wall-clock fields plus an offset in minutes. Text, ticks and
 * Unix time are converted in both directions, and results are compared by field, by text or by
 * instant. Equality looks at the instant alone, so tests that care about the offset check it
 * separately. Inputs out of range are refused by the parser, clamped by the conversions, and
 * reported by IsValid() on hand-filled values.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "platform/date_time.h"

using Platform::DateTime;
using Platform::DayOfWeek;

namespace {

// The context is printed with a failure, since the same eight checks run for a whole table of
// inputs.
void ExpectFields(const DateTime& t, int y, int mo, int d, int h, int mi, int s, int ms, int offset,
                  const std::string& context) {
  EXPECT_EQ(t.year, y) << context;
  EXPECT_EQ(t.month, mo) << context;
  EXPECT_EQ(t.day, d) << context;
  EXPECT_EQ(t.hour, h) << context;
  EXPECT_EQ(t.minute, mi) << context;
  EXPECT_EQ(t.second, s) << context;
  EXPECT_EQ(t.millisecond, ms) << context;
  EXPECT_EQ(t.utcOffsetMinutes, offset) << context;
}

}  // namespace

// The fields keep the time as written and the offset goes beside it: -05:30 becomes -(5 * 60 + 30)
// = -330. Text without an offset reads as UTC. Fractions are scaled and then cut to milliseconds,
// so .1 is 100 and .123999999 is 123, not 124.
TEST(DateTime, ParsesIso8601Forms) {
  struct Case {
    const char* text;
    int y, mo, d, h, mi, s, ms, offset;
  };
  const Case cases[] = {
      {"2026-12-23T10:00:00Z", 2026, 12, 23, 10, 0, 0, 0, 0},
      {"2026-12-23T10:00:00+02:00", 2026, 12, 23, 10, 0, 0, 0, 120},
      {"2026-12-23T10:00:00-05:30", 2026, 12, 23, 10, 0, 0, 0, -330},
      {"2026-12-23T10:00:00+0200", 2026, 12, 23, 10, 0, 0, 0, 120},
      {"2026-12-23T10:00:00-05", 2026, 12, 23, 10, 0, 0, 0, -300},
      {"2026-12-23T10:00:00.250Z", 2026, 12, 23, 10, 0, 0, 250, 0},
      {"2026-12-23T10:00:00.1Z", 2026, 12, 23, 10, 0, 0, 100, 0},
      {"2026-12-23T10:00:00,5Z", 2026, 12, 23, 10, 0, 0, 500, 0},
      {"2026-12-23T10:00:00.123999999Z", 2026, 12, 23, 10, 0, 0, 123, 0},
      {"2026-12-23t10:07z", 2026, 12, 23, 10, 7, 0, 0, 0},
      {"2026-12-23 23:59:59", 2026, 12, 23, 23, 59, 59, 0, 0},
      {"2026-12-23", 2026, 12, 23, 0, 0, 0, 0, 0},
      {"2024-02-29T12:00:00Z", 2024, 2, 29, 12, 0, 0, 0, 0},
      {"2000-02-29", 2000, 2, 29, 0, 0, 0, 0, 0},
      {"0001-01-01T00:00:00Z", 1, 1, 1, 0, 0, 0, 0, 0},
      {"9999-12-31T23:59:59.999Z", 9999, 12, 31, 23, 59, 59, 999, 0},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto t = DateTime::ParseIso8601(c.text, &error);
    ASSERT_TRUE(t) << c.text << ": " << error;
    ExpectFields(*t, c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms, c.offset, c.text);
  }
}

// Fields need their full width, and nothing may come before or after the text. 1900 was no leap
// year, being divisible by 100 but not by 400. Hour 24 and second 60 are refused too, not carried
// into the next day or minute.
TEST(DateTime, RejectsBadIso8601) {
  const char* cases[] = {
      "",
      "2026",
      "26-12-23",
      "2026-1-01",
      "2026/12/23",
      "2026-13-01",
      "2026-00-10",
      "2026-12-00",
      "2023-02-29",
      "1900-02-29",
      "2026-04-31",
      "0000-01-01",
      " 2026-12-23",
      "2026-12-23T",
      "2026-12-23X10:00",
      "2026-12-23T10Z",
      "2026-12-23T1:00Z",
      "2026-12-23T24:00:00Z",
      "2026-12-23T25:00:00Z",
      "2026-12-23T10:60:00Z",
      "2026-12-23T10:00:60Z",
      "2026-12-23T10:00:0Z",
      "2026-12-23T10:00:00.Z",
      "2026-12-23T10:00:00+2:00",
      "2026-12-23T10:00:00+02:0",
      "2026-12-23T10:00:00+24:00",
      "2026-12-23T10:00:00+02:60",
      "2026-12-23T10:00:00+",
      "2026-12-23T10:00:00Z junk",
      "2026-12-23T10:00:00ZZ",
      "2026-12-23 ",
  };
  for (const char* text : cases) {
    std::string error;
    EXPECT_FALSE(DateTime::ParseIso8601(text, &error)) << "accepted: \"" << text << "\"";
    // The message has to quote the refused text, so that a bad value can be found in its source.
    EXPECT_NE(error.find(text), std::string::npos) << error;
  }
}

TEST(DateTime, FormatsIso8601AndReadsItBack) {
  struct Case {
    DateTime t;
    const char* text;
  };
  const Case cases[] = {
      {{2026, 12, 23, 10, 0, 0, 0, 0}, "2026-12-23T10:00:00Z"},
      {{2026, 12, 23, 12, 0, 0, 500, 120}, "2026-12-23T12:00:00.500+02:00"},
      {{2026, 1, 2, 3, 4, 5, 7, -330}, "2026-01-02T03:04:05.007-05:30"},
      {{1, 1, 1, 0, 0, 0, 0, 0}, "0001-01-01T00:00:00Z"},
  };
  for (const Case& c : cases) {
    // Milliseconds are written only when they are not zero, padded to three digits, so 7 becomes
    // .007. A zero offset is written as Z.
    EXPECT_EQ(c.t.ToIso8601(), c.text);
    const auto back = DateTime::ParseIso8601(c.text);
    ASSERT_TRUE(back) << c.text;
    EXPECT_EQ(back->Ticks(), c.t.Ticks()) << c.text;
    EXPECT_EQ(back->utcOffsetMinutes, c.t.utcOffsetMinutes) << c.text;
  }
}

TEST(DateTime, TicksAndUnixTime) {
  // Ticks are 100 ns long and start at 0 on 0001-01-01.
  EXPECT_EQ((DateTime{1970, 1, 1}).Ticks(), 621355968000000000);
  EXPECT_EQ((DateTime{1970, 1, 1}).Ticks(), DateTime::kUnixEpochTicks);
  EXPECT_EQ((DateTime{1, 1, 1}).Ticks(), 0);
  EXPECT_EQ((DateTime{2026, 12, 23, 10}).Ticks(), 639336168000000000);
  // A millisecond has 10,000 ticks. The last one of the calendar therefore starts 9,999 ticks
  // before the maximum.
  EXPECT_EQ((DateTime{9999, 12, 31, 23, 59, 59, 999}).Ticks(), DateTime::kMaxTicks - 9999);

  const DateTime christmasEve = *DateTime::ParseIso8601("2026-12-23T10:00:00Z");
  EXPECT_EQ(christmasEve.ToUnixSeconds(), 1798020000);
  EXPECT_EQ(DateTime::FromUnixSeconds(1798020000), christmasEve);
  EXPECT_EQ(DateTime::FromUnixSeconds(1798020000).ToIso8601(), "2026-12-23T10:00:00Z");
  // The offset changes the wall clock, not the instant.
  EXPECT_EQ(DateTime::ParseIso8601("2026-12-23T12:00:00+02:00")->ToUnixSeconds(), 1798020000);
  EXPECT_EQ(DateTime::FromUnixMilliseconds(1798020000123).millisecond, 123);
  EXPECT_EQ(DateTime::FromUnixMilliseconds(1798020000123).ToUnixMilliseconds(), 1798020000123);

  // Before 1970 whole seconds round down, as the second an instant falls in.
  EXPECT_EQ(DateTime::FromUnixSeconds(-1).ToIso8601(), "1969-12-31T23:59:59Z");
  // This is half a second before 1970. Rounding down gives -1 second, where plain integer division
  // would give 0; milliseconds can hold it exactly as -500.
  EXPECT_EQ((DateTime{1969, 12, 31, 23, 59, 59, 500}).ToUnixSeconds(), -1);
  EXPECT_EQ((DateTime{1969, 12, 31, 23, 59, 59, 500}).ToUnixMilliseconds(), -500);
  EXPECT_EQ(DateTime::FromTicks(DateTime::FromUnixSeconds(-86400).Ticks()).ToUnixSeconds(), -86400);

  // Out-of-range input clamps to the supported years instead of wrapping.
  EXPECT_EQ(DateTime::FromUnixSeconds(std::numeric_limits<int64_t>::max()).year, 9999);
  EXPECT_EQ(DateTime::FromUnixSeconds(std::numeric_limits<int64_t>::min()).year, 1);
  EXPECT_EQ(DateTime::FromTicks(-5).Ticks(), 0);
}

// Walks every day of the supported years, checking the calendar arithmetic against plain
// day counting and the weekday against a running cycle.
TEST(DateTime, EveryDayConvertsBothWays) {
  // A date counted by hand, kept in step with the loop. Day 0 is 0001-01-01, a Monday.
  int year = 1, month = 1, day = 1;
  int weekday = static_cast<int>(DayOfWeek::Monday);  // 0001-01-01
  for (int64_t days = 0; days * DateTime::kTicksPerDay <= DateTime::kMaxTicks; ++days) {
    // The extra 13 hours put the time inside the day, so the conversion must split off the hour
    // without disturbing the date, and must put it back when returning to ticks.
    const DateTime t = DateTime::FromTicks(days * DateTime::kTicksPerDay + DateTime::kTicksPerHour * 13);
    ASSERT_TRUE(t.year == year && t.month == month && t.day == day && t.hour == 13)
        << "day " << days << " gave " << t.ToIso8601();
    ASSERT_EQ(t.Ticks(), days * DateTime::kTicksPerDay + DateTime::kTicksPerHour * 13) << t.ToIso8601();
    ASSERT_EQ(static_cast<int>(t.Weekday()), weekday) << t.ToIso8601();
    // Works only while the weekday enum is numbered 0 to 6 in calendar order.
    weekday = (weekday + 1) % 7;
    // This puts DaysInMonth() to the test as well: after 28 February 2023 the day becomes 29,
    // which exceeds 28, and the count moves on to 1 March.
    if (++day > DateTime::DaysInMonth(year, month)) {
      day = 1;
      if (++month > 12) {
        month = 1;
        ++year;
      }
    }
  }
  // The last pass handles 9999-12-31 and then rolls the count over, which proves that the loop did
  // not stop early.
  EXPECT_EQ(year, 10000);
}

TEST(DateTime, WeekdayFollowsTheWallClock) {
  struct Case {
    const char* text;
    DayOfWeek weekday;
  };
  const Case cases[] = {
      {"1970-01-01", DayOfWeek::Thursday},
      {"2000-01-01", DayOfWeek::Saturday},
      {"2024-02-29", DayOfWeek::Thursday},
      {"2026-12-23T10:00:00Z", DayOfWeek::Wednesday},
      {"9999-12-31", DayOfWeek::Friday},
      // Late Wednesday evening in New York is already Thursday in UTC.
      {"2026-12-23T23:30:00-05:00", DayOfWeek::Wednesday},
  };
  for (const Case& c : cases) EXPECT_EQ(DateTime::ParseIso8601(c.text)->Weekday(), c.weekday) << c.text;
  // 23:30 at -05:00 is 04:30 UTC on the next day, so converting first changes the weekday of the
  // same instant.
  EXPECT_EQ(DateTime::ParseIso8601("2026-12-23T23:30:00-05:00")->ToUtc().Weekday(), DayOfWeek::Thursday);
}

TEST(DateTime, ArithmeticAndOffsetsKeepTheInstant) {
  const DateTime late = *DateTime::ParseIso8601("2026-12-31T23:30:00Z");
  const DateTime berlin = late.ToOffset(60);
  EXPECT_EQ(berlin.ToIso8601(), "2027-01-01T00:30:00+01:00");
  EXPECT_EQ(berlin, late);
  EXPECT_LT(late, late.AddSeconds(0.001));
  EXPECT_EQ(late.AddSeconds(1800.25).ToIso8601(), "2027-01-01T00:00:00.250Z");
  // 365 days back would be 2025-12-31; the 366th lands one day earlier.
  EXPECT_EQ(late.AddSeconds(-86400.0 * 366).ToIso8601(), "2025-12-30T23:30:00Z");
  // January's 31 days and February's 28 make 59, which leads from 1 January to 1 March. The offset
  // is kept.
  EXPECT_EQ(berlin.AddDays(59).ToIso8601(), "2027-03-01T00:30:00+01:00");
  // Midnight is taken at the value's own offset. For berlin that is 23:00 UTC on the day before,
  // so the two results below and here are different instants.
  EXPECT_EQ(berlin.StartOfDay().ToIso8601(), "2027-01-01T00:00:00+01:00");
  EXPECT_EQ(late.StartOfDay().ToIso8601(), "2026-12-31T00:00:00Z");
}

// Fields can be filled with anything, so validity is a separate question. The offset has a limit
// too: 24 * 60 minutes is already too much, in line with the parser refusing +24:00.
TEST(DateTime, Validity) {
  EXPECT_TRUE((DateTime{2024, 2, 29}).IsValid());
  EXPECT_FALSE((DateTime{2023, 2, 29}).IsValid());
  EXPECT_FALSE((DateTime{2026, 12, 23, 24}).IsValid());
  EXPECT_FALSE((DateTime{0, 1, 1}).IsValid());
  EXPECT_FALSE((DateTime{2026, 1, 1, 0, 0, 0, 1000}).IsValid());
  EXPECT_FALSE((DateTime{2026, 1, 1, 0, 0, 0, 0, 24 * 60}).IsValid());
}
