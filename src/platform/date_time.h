#pragma once
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A calendar date and wall-clock time, years 1 to 9999 of the proleptic Gregorian calendar,
// with the UTC offset those wall-clock fields are in. Daily rewards and event calendars
// compare these, so two values compare as instants whatever their offsets.
struct DateTime {
  int year = 1;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
  // Minutes the wall-clock fields are ahead of UTC: +120 for "+02:00", 0 for UTC.
  int utcOffsetMinutes = 0;

  // Ticks are 100-nanosecond units since 0001-01-01T00:00:00.
  static constexpr int64_t kTicksPerMillisecond = 10'000;
  static constexpr int64_t kTicksPerSecond = 1'000 * kTicksPerMillisecond;
  static constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
  static constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
  static constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;
  static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01T00:00:00
  static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;      // 9999-12-31T23:59:59.9999999

  static bool IsLeapYear(int year);
  static int DaysInMonth(int year, int month);
  bool IsValid() const;

  // Ticks of the wall-clock fields, ignoring the offset.
  int64_t Ticks() const;
  // Ticks of the same instant in UTC.
  int64_t UtcTicks() const { return Ticks() - utcOffsetMinutes * kTicksPerMinute; }
  // Out-of-range ticks are clamped to the supported years. Sub-millisecond ticks are dropped.
  static DateTime FromTicks(int64_t ticks, int utcOffsetMinutes = 0);
  // The instant utcTicks, shown in wall-clock time at the given offset.
  static DateTime FromUtcTicks(int64_t utcTicks, int utcOffsetMinutes = 0);

  static DateTime FromUnixSeconds(int64_t seconds);
  static DateTime FromUnixMilliseconds(int64_t milliseconds);
  // Rounded down, so instants before 1970 give the second they fall in.
  int64_t ToUnixSeconds() const;
  int64_t ToUnixMilliseconds() const;

  DayOfWeek Weekday() const;
  DateTime ToUtc() const { return ToOffset(0); }
  DateTime ToOffset(int offsetMinutes) const { return FromUtcTicks(UtcTicks(), offsetMinutes); }
  DateTime AddSeconds(double seconds) const;
  DateTime AddDays(int days) const;
  // Midnight at the start of the same day, same offset (the local day for daily resets).
  DateTime StartOfDay() const;

  // Accepts "2026-12-23", "2026-12-23T10:00:00Z", "2026-12-23T10:00:00.250+02:00",
  // "2026-12-23 10:00", "...+0200" and "...-05". Without a zone the time is taken as UTC.
  static std::optional<DateTime> ParseIso8601(std::string_view text, std::string* error = nullptr);
  // "2026-12-23T10:00:00Z", or "2026-12-23T12:00:00.500+02:00"; milliseconds only when set.
  std::string ToIso8601() const;

  friend bool operator==(const DateTime& a, const DateTime& b) { return a.UtcTicks() == b.UtcTicks(); }
  friend std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) {
    return a.UtcTicks() <=> b.UtcTicks();
  }
};

}  // namespace Platform
