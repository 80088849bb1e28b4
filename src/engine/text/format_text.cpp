/*
 * Expands placeholders in a text and writes numbers as decimal strings. FormatText walks the
 * pattern from left to right and hands each argument it resolves to Formatted, which sends strings
 * and unknown formats to Plain and otherwise fills a NumberFormat. FromInteger or FromDouble then
 * turns the value into rounded digits, and Compose trims, pads, groups and signs them. Rounding
 * has to be finished before Compose, which works on characters alone.
 */
#include "engine/text/format_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace Engine {

namespace {

// The largest number of decimals a format may ask for; doubles hold no more anyway.
constexpr int kMaxDecimals = 20;

// A number as decimal text, with the sign kept apart. fraction is as long as the number of
// decimals asked for, trailing zeros included, until Compose trims it.
struct Digits {
  bool negative = false;
  std::string whole = "0";
  std::string fraction;
};

// maxFraction sets where the value is rounded, minFraction how far trailing zeros may be trimmed
// afterwards. prefix and suffix are printed as they stand, which is how a '%' reaches the output.
struct NumberFormat {
  int minWhole = 1;
  int minFraction = 0;
  int maxFraction = 0;
  bool grouped = false;
  bool percent = false;
  std::string prefix;
  std::string suffix;
};

std::string_view NonFinite(double v) {
  if (std::isnan(v)) return "NaN";
  return v < 0 ? "-Infinity" : "Infinity";
}

Digits FromInteger(int64_t v, int decimals) {
  Digits d;
  d.negative = v < 0;
  // Unsigned subtraction gives the magnitude even for the lowest int64_t, whose negation would
  // overflow as a signed value.
  uint64_t magnitude = d.negative ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
  d.whole = std::to_string(magnitude);
  d.fraction.assign(static_cast<size_t>(decimals), '0');
  return d;
}

std::string IntegerText(double integral) {
  // The largest double has 309 digits before the point, so 400 bytes hold the text uncut.
  char buf[400];
  int n = std::snprintf(buf, sizeof buf, "%.0f", std::fabs(integral));
  return std::string(buf, static_cast<size_t>(std::max(n, 0)));
}

// Expects a finite v, since Formatted handles NaN and infinities first.
Digits FromDouble(double v, int decimals) {
  Digits d;
  // Past 1e17 a double has no fractional part left, so scaling could only overflow.
  if (std::fabs(v) >= 1e17) {
    d.negative = v < 0;
    d.whole = IntegerText(v);
    d.fraction.assign(static_cast<size_t>(decimals), '0');
    return d;
  }
  // std::round takes halves away from zero. With v below 1e17 and at most 20 decimals the product
  // stays below 1e37, so it cannot overflow.
  double rounded = std::round(v * std::pow(10.0, decimals));
  // The sign comes from the rounded value: -0.004 at 2 decimals rounds to -0, which is not below
  // zero, so no minus is shown.
  d.negative = rounded < 0;
  std::string all = IntegerText(rounded);
  // Leading zeros keep at least one whole digit: 0.05 at 2 decimals is "5" here, padded to "005"
  // and split into "0" and "05".
  if (all.size() < static_cast<size_t>(decimals) + 1) all.insert(0, decimals + 1 - all.size(), '0');
  d.whole = all.substr(0, all.size() - decimals);
  d.fraction = all.substr(all.size() - decimals);
  return d;
}

std::string Group(const std::string& whole) {
  std::string out;
  for (size_t i = 0; i < whole.size(); ++i) {
    // A comma goes in where the digits left are a multiple of 3: in 1234567 that is before the 2
    // (6 left) and the 5 (3 left).
    if (i > 0 && (whole.size() - i) % 3 == 0) out += ',';
    out += whole[i];
  }
  return out;
}

std::string Compose(Digits d, const NumberFormat& f) {
  while (static_cast<int>(d.fraction.size()) > f.minFraction && d.fraction.back() == '0') d.fraction.pop_back();
  // With no '0' before the point the lone zero is dropped, so "#.##" shows 0.5 as ".5" and 0 as no
  // digits at all.
  if (f.minWhole == 0 && d.whole == "0") d.whole.clear();
  if (static_cast<int>(d.whole.size()) < f.minWhole) d.whole.insert(0, f.minWhole - d.whole.size(), '0');
  bool zero = std::all_of(d.whole.begin(), d.whole.end(), [](char c) { return c == '0'; }) &&
              std::all_of(d.fraction.begin(), d.fraction.end(), [](char c) { return c == '0'; });
  std::string out = f.prefix;
  if (d.negative && !zero) out += '-';
  // Padding is already in place, so its zeros are grouped too: 12 under "0,000" gives "0,012".
  out += f.grouped ? Group(d.whole) : d.whole;
  if (!d.fraction.empty()) out += '.' + d.fraction;
  return out + f.suffix;
}

// "N2", "f0", "D5": a letter and an optional count. Returns false for anything else.
bool ParseStandard(std::string_view pattern, char& letter, int& count, bool& hasCount) {
  if (pattern.empty() || !std::isalpha(static_cast<unsigned char>(pattern[0]))) return false;
  letter = static_cast<char>(std::toupper(static_cast<unsigned char>(pattern[0])));
  std::string_view rest = pattern.substr(1);
  hasCount = !rest.empty();
  count = 0;
  if (!hasCount) return true;
  auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), count);
  // The number must reach the end of the pattern, so "N2x" is refused. from_chars accepts a minus
  // sign, hence the test on count.
  return ec == std::errc() && end == rest.data() + rest.size() && count >= 0;
}

// Digit patterns such as "#,##0.00": '0' is a digit always shown, '#' one shown when it
// matters, ',' turns on grouping and text around the digits is kept as is.
bool ParseCustom(std::string_view pattern, NumberFormat& f) {
  size_t first = pattern.find_first_of("0#");
  if (first == std::string_view::npos) return false;
  size_t last = pattern.find_last_of("0#");
  // Text outside the outermost digit marks is literal: "#,##0.0%" leaves "%" as the suffix and
  // gives one required whole digit, one decimal and grouping.
  f.prefix = std::string(pattern.substr(0, first));
  f.suffix = std::string(pattern.substr(last + 1));
  f.percent = f.prefix.find('%') != std::string::npos || f.suffix.find('%') != std::string::npos;
  f.minWhole = 0;
  bool inFraction = false;
  for (char c : pattern.substr(first, last - first + 1)) {
    if (c == '.') {
      if (inFraction) return false;
      inFraction = true;
    } else if (c == ',') {
      if (inFraction) return false;
      f.grouped = true;
    } else if (c == '0') {
      if (inFraction) {
        ++f.minFraction;
        ++f.maxFraction;
      } else {
        ++f.minWhole;
      }
    } else if (c == '#') {
      // A '#' before the point needs no count, because Compose does not cut whole digits to fit a
      // pattern.
      if (inFraction) ++f.maxFraction;
    } else {
      return false;
    }
  }
  f.maxFraction = std::min(f.maxFraction, kMaxDecimals);
  // minFraction must not exceed maxFraction, as Compose can trim the fraction but does not
  // lengthen it.
  f.minFraction = std::min(f.minFraction, f.maxFraction);
  return true;
}

std::string Plain(const FormatArg& arg) {
  if (auto* s = std::get_if<std::string>(&arg.value)) return *s;
  if (auto* i = std::get_if<int64_t>(&arg.value)) return std::to_string(*i);
  double v = std::get<double>(arg.value);
  if (!std::isfinite(v)) return std::string(NonFinite(v));
  // Catches -0.0 too, which to_chars would write as "-0".
  if (v == 0) return "0";
  char buf[400];
  // Without a precision, to_chars writes the shortest digits that read back as the same double, so
  // 0.1 stays "0.1".
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  return ec == std::errc() ? std::string(buf, end) : std::to_string(v);
}

std::string Formatted(const FormatArg& arg, std::string_view pattern) {
  if (pattern.empty() || std::holds_alternative<std::string>(arg.value)) return Plain(arg);
  NumberFormat f;
  char letter = 0;
  int count = 0;
  bool hasCount = false;
  if (ParseStandard(pattern, letter, count, hasCount)) {
    count = std::min(count, kMaxDecimals);
    if (letter == 'N' || letter == 'F') {
      f.grouped = letter == 'N';
      f.minFraction = f.maxFraction = hasCount ? count : 2;
    } else if (letter == 'D') {
      // maxFraction stays 0, so a double is rounded to a whole number: D3 of 4.6 gives "005".
      f.minWhole = count;
    } else {
      return Plain(arg);
    }
  } else if (!ParseCustom(pattern, f)) {
    return Plain(arg);
  }
  // Integers skip the double conversion, which would lose exactness above 2^53. Percent patterns
  // go through double, where the scaling by 100 takes place.
  if (auto* i = std::get_if<int64_t>(&arg.value); i && !f.percent) return Compose(FromInteger(*i, f.maxFraction), f);
  double v = std::holds_alternative<int64_t>(arg.value) ? static_cast<double>(std::get<int64_t>(arg.value))
                                                        : std::get<double>(arg.value);
  if (!std::isfinite(v)) return std::string(NonFinite(v));
  if (f.percent) v *= 100;
  return Compose(FromDouble(v, f.maxFraction), f);
}

}  // namespace

std::string FormatText(std::string_view pattern, const std::vector<FormatArg>& args) {
  std::string out;
  out.reserve(pattern.size());
  size_t i = 0;
  while (i < pattern.size()) {
    char c = pattern[i];
    // Tested before placeholders, so "{{0}}" comes out as "{0}" and not as an argument.
    if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
      out += c;
      i += 2;
      continue;
    }
    if (c != '{') {
      out += c;
      ++i;
      continue;
    }
    size_t close = pattern.find('}', i);
    // With no closing brace ahead no placeholder can follow, so the rest is copied unchanged.
    if (close == std::string_view::npos) {
      out += pattern.substr(i);
      break;
    }
    std::string_view inside = pattern.substr(i + 1, close - i - 1);
    std::string_view indexText = inside.substr(0, inside.find(':'));
    std::string_view format = indexText.size() < inside.size() ? inside.substr(indexText.size() + 1) : std::string_view{};
    size_t index = 0;
    auto [end, ec] = std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
    // A '{' in the format means the first brace was never closed. For "{0: {1}" the branch below
    // emits one brace and resumes right after it, so "{1}" is still filled in.
    bool valid = !indexText.empty() && ec == std::errc() && end == indexText.data() + indexText.size() &&
                 format.find('{') == std::string_view::npos;
    if (valid && index < args.size()) {
      out += Formatted(args[index], format);
      i = close + 1;
    } else if (valid) {
      out += pattern.substr(i, close - i + 1);
      i = close + 1;
    } else {
      out += c;
      ++i;
    }
  }
  return out;
}

std::string FormatNumber(double value) { return FormatText("{0:n0}", {value}); }

}  // namespace Engine
