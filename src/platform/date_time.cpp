/*
 * Converts between calendar fields, 100-nanosecond ticks, Unix time and ISO 8601 text. Arithmetic
 * goes through UTC ticks: a value is turned into ticks, shifted, and rebuilt by FromUtcTicks at
 * its offset. FromTicks does the splitting into fields and clamps to the supported years.
 * DaysFromCivil and CivilFromDays are inverses that count from 1970, so both callers shift by
 * kDaysBeforeUnixEpoch to count from year 1. Parsing uses IsoReader, a cursor over the text, and
 * range-checks what it reads.
 */
#include "platform/date_time.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Platform {

namespace {

// Comes to 719162 days.
constexpr int64_t kDaysBeforeUnixEpoch = DateTime::kUnixEpochTicks / DateTime::kTicksPerDay;
constexpr int kMaxOffsetMinutes = 23 * 60 + 59;

// Days since 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  // Years are counted from March, which puts the leap day last; January and February belong to the
  // year before. 1970-01-01 becomes year 1969, era 4, yoe 369, doy 306 and doe 135080, and 4 *
  // 146097 + 135080 - 719468 is 0.
  y -= m <= 2 ? 1 : 0;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // (153 * n + 2) / 5 is the number of days before the nth month after March: 0, 31, 61, 92 and so
  // on.
  const int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
  z += 719468;
  // The adjustment makes the division round down for negative days, which keeps doe within 0 to
  // 146096.
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // Takes the leap days out of doe before dividing by 365. For day 0, doe is 135080, and (135080 -
  // 92 + 3 - 0) / 365 gives 369.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

// Plain division rounds toward zero. Half a second before 1970 is -5,000,000 ticks, which must
// give second -1 rather than 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

// Reads text[pos..] for the ISO parser and names what went wrong.
class IsoReader {
 public:
  explicit IsoReader(std::string_view text) : text_(text) {}

  bool AtEnd() const { return pos_ >= text_.size(); }
  // Returning '\0' at the end lets Expect and the callers' comparisons fail there without a
  // separate end check.
  char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
  void Skip() { ++pos_; }

  // On failure `out` is untouched, but digits already read stay consumed. Callers therefore give
  // up after a failed multi-digit read; the fraction loop reads one digit at a time, so its
  // failing read consumes nothing.
  bool Digits(int count, int& out) {
    int value = 0;
    for (int i = 0; i < count; ++i) {
      if (AtEnd() || text_[pos_] < '0' || text_[pos_] > '9') return false;
      value = value * 10 + (text_[pos_++] - '0');
    }
    out = value;
    return true;
  }

  bool Expect(char c) {
    if (Peek() != c) return false;
    ++pos_;
    return true;
  }

 private:
  std::string_view text_;
  size_t pos_ = 0;
};

}  // namespace

bool DateTime::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DateTime::DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool DateTime::IsValid() const {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month) &&
         hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59 &&
         millisecond >= 0 && millisecond <= 999 && utcOffsetMinutes >= -kMaxOffsetMinutes &&
         utcOffsetMinutes <= kMaxOffsetMinutes;
}

int64_t DateTime::Ticks() const {
  const int64_t days = DaysFromCivil(year, month, day) + kDaysBeforeUnixEpoch;
  return days * kTicksPerDay + hour * kTicksPerHour + minute * kTicksPerMinute + second * kTicksPerSecond +
         millisecond * kTicksPerMillisecond;
}

DateTime DateTime::FromTicks(int64_t ticks, int offsetMinutes) {
  ticks = std::clamp<int64_t>(ticks, 0, kMaxTicks);
  DateTime t;
  CivilFromDays(ticks / kTicksPerDay - kDaysBeforeUnixEpoch, t.year, t.month, t.day);
  const int64_t inDay = ticks % kTicksPerDay;
  t.hour = static_cast<int>(inDay / kTicksPerHour);
  t.minute = static_cast<int>(inDay % kTicksPerHour / kTicksPerMinute);
  t.second = static_cast<int>(inDay % kTicksPerMinute / kTicksPerSecond);
  t.millisecond = static_cast<int>(inDay % kTicksPerSecond / kTicksPerMillisecond);
  t.utcOffsetMinutes = std::clamp(offsetMinutes, -kMaxOffsetMinutes, kMaxOffsetMinutes);
  return t;
}

DateTime DateTime::FromUtcTicks(int64_t utcTicks, int offsetMinutes) {
  offsetMinutes = std::clamp(offsetMinutes, -kMaxOffsetMinutes, kMaxOffsetMinutes);
  // Clamping before the offset is added prevents overflow. The extra day on each side leaves room
  // for an offset of up to 23:59, and FromTicks then clamps the wall-clock result. At either end
  // of the calendar that can change the instant.
  utcTicks = std::clamp<int64_t>(utcTicks, -kTicksPerDay, kMaxTicks + kTicksPerDay);
  return FromTicks(utcTicks + offsetMinutes * kTicksPerMinute, offsetMinutes);
}

DateTime DateTime::FromUnixSeconds(int64_t seconds) {
  // The limit is applied before multiplying, so extreme inputs cannot overflow the tick count.
  constexpr int64_t kLimit = kMaxTicks / kTicksPerSecond;
  return FromUtcTicks(kUnixEpochTicks + std::clamp(seconds, -kLimit, kLimit) * kTicksPerSecond);
}

DateTime DateTime::FromUnixMilliseconds(int64_t milliseconds) {
  constexpr int64_t kLimit = kMaxTicks / kTicksPerMillisecond;
  return FromUtcTicks(kUnixEpochTicks + std::clamp(milliseconds, -kLimit, kLimit) * kTicksPerMillisecond);
}

int64_t DateTime::ToUnixSeconds() const { return FloorDiv(UtcTicks() - kUnixEpochTicks, kTicksPerSecond); }

int64_t DateTime::ToUnixMilliseconds() const {
  return FloorDiv(UtcTicks() - kUnixEpochTicks, kTicksPerMillisecond);
}

DayOfWeek DateTime::Weekday() const {
  // 0001-01-01 was a Monday.
  const int64_t days = Ticks() / kTicksPerDay;
  // Uses the wall-clock day, not the UTC one. Day 0 gives 1, Monday; 1970-01-01 is day 719162, and
  // 719163 % 7 is 4, Thursday.
  return static_cast<DayOfWeek>((days + 1) % 7);
}

DateTime DateTime::AddSeconds(double seconds) const {
  // NaN and infinities leave the time unchanged, since they have no tick count to round to.
  if (!std::isfinite(seconds)) return *this;
  // Clamped while still a double, because rounding a value outside the int64_t range has no
  // defined result.
  const double ticks = std::clamp(seconds * static_cast<double>(kTicksPerSecond), -static_cast<double>(kMaxTicks),
                                  static_cast<double>(kMaxTicks));
  return FromUtcTicks(UtcTicks() + static_cast<int64_t>(std::llround(ticks)), utcOffsetMinutes);
}

DateTime DateTime::AddDays(int days) const {
  return FromUtcTicks(UtcTicks() + days * kTicksPerDay, utcOffsetMinutes);
}

DateTime DateTime::StartOfDay() const {
  DateTime t = *this;
  t.hour = t.minute = t.second = t.millisecond = 0;
  return t;
}

std::optional<DateTime> DateTime::ParseIso8601(std::string_view text, std::string* error) {
  // Quotes at most 64 bytes of the input, so a huge text cannot flood the message.
  auto fail = [&](const char* what) -> std::optional<DateTime> {
    if (error) *error = std::string(what) + " in date \"" + std::string(text.substr(0, 64)) + "\"";
    return std::nullopt;
  };
  IsoReader in(text);
  DateTime t;
  if (!in.Digits(4, t.year)) return fail("expected a four-digit year");
  if (!in.Expect('-') || !in.Digits(2, t.month)) return fail("expected '-' and a two-digit month");
  if (!in.Expect('-') || !in.Digits(2, t.day)) return fail("expected '-' and a two-digit day");
  if (t.year < 1 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysInMonth(t.year, t.month)) {
    return fail("no such date");
  }
  // A date alone keeps the default fields, so it means midnight UTC.
  if (in.AtEnd()) return t;

  if (in.Peek() != 'T' && in.Peek() != 't' && in.Peek() != ' ') return fail("expected 'T' after the date");
  in.Skip();
  if (!in.Digits(2, t.hour) || !in.Expect(':') || !in.Digits(2, t.minute)) return fail("expected a time as HH:MM");
  if (in.Expect(':') && !in.Digits(2, t.second)) return fail("expected two-digit seconds");
  if (in.Peek() == '.' || in.Peek() == ',') {
    in.Skip();
    int digits = 0;
    int fraction = 0;
    int digit;
    while (in.Digits(1, digit)) {
      // Keeps three digits and drops the rest without rounding: ".1239" gives 123. The loop below
      // scales shorter fractions, so ".25" becomes 250.
      if (digits < 3) fraction = fraction * 10 + digit;
      ++digits;
    }
    if (digits == 0) return fail("expected digits after the decimal point");
    for (int i = digits; i < 3; ++i) fraction *= 10;
    t.millisecond = fraction;
  }
  if (t.hour > 23 || t.minute > 59 || t.second > 59) return fail("time out of range");

  if (in.Expect('Z') || in.Expect('z')) {
    t.utcOffsetMinutes = 0;
  } else if (in.Peek() == '+' || in.Peek() == '-') {
    const int sign = in.Peek() == '-' ? -1 : 1;
    in.Skip();
    int hours = 0;
    int minutes = 0;
    if (!in.Digits(2, hours)) return fail("expected a two-digit offset hour");
    // After a colon the minutes are required; without one they may follow directly or be absent,
    // as in "+0200" and "-05".
    if (in.Expect(':')) {
      if (!in.Digits(2, minutes)) return fail("expected two-digit offset minutes");
    } else if (!in.AtEnd() && !in.Digits(2, minutes)) {
      return fail("expected two-digit offset minutes");
    }
    if (hours > 23 || minutes > 59) return fail("offset out of range");
    // The sign covers hours and minutes together: "-05:30" is -330.
    t.utcOffsetMinutes = sign * (hours * 60 + minutes);
  }
  if (!in.AtEnd()) return fail("unexpected text after the time");
  return t;
}

std::string DateTime::ToIso8601() const {
  char buffer[128];  // room for out-of-range fields too
  int n = std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute,
                        second);
  if (millisecond != 0) n += std::snprintf(buffer + n, sizeof buffer - static_cast<size_t>(n), ".%03d", millisecond);
  if (utcOffsetMinutes == 0) {
    std::snprintf(buffer + n, sizeof buffer - static_cast<size_t>(n), "Z");
  } else {
    // The sign is printed separately, because dividing a negative offset would put a minus on the
    // minutes and lose it for a zero hour. -30 prints as "-00:30".
    const int magnitude = utcOffsetMinutes < 0 ? -utcOffsetMinutes : utcOffsetMinutes;
    std::snprintf(buffer + n, sizeof buffer - static_cast<size_t>(n), "%c%02d:%02d", utcOffsetMinutes < 0 ? '-' : '+',
                  magnitude / 60, magnitude % 60);
  }
  return buffer;
}

}  // namespace Platform
