/*
 * Turns a coordinate into short text by rounding before it trims: 12.34 gives "12.3", 5.0 gives
 * "5" and -0.04 gives "0".
 */
#include "bookgen/svg_number.h"

#include <charconv>
#include <cmath>

namespace BookGen {

std::string SvgNumber(double value) {
  double rounded = std::round(value * 10.0) / 10.0;
  if (rounded == 0.0) rounded = 0.0;  // no "-0"
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, rounded, std::chars_format::fixed, 1);
  std::string s(text, result.ptr);
  if (s.size() > 2 && s.ends_with(".0")) s.resize(s.size() - 2);
  return s;
}

}  // namespace BookGen
