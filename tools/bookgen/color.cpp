/*
 * Converts colours to and from hex text and blends them channel by channel.
 */
#include "bookgen/color.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace BookGen {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;
}

}  // namespace

Color Color::Hex(std::string_view hex) {
  if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
  // Text of the wrong length gives black, while a bad digit among six characters counts as 0.
  if (hex.size() != 6) return {};
  auto byte = [&](size_t i) { return HexDigit(hex[i]) * 16 + HexDigit(hex[i + 1]); };
  return {byte(0), byte(2), byte(4)};
}

std::string Color::ToHex() const {
  char text[8];
  // Clamping holds each channel to two digits, so seven characters and the terminator exactly fill
  // the buffer.
  std::snprintf(text, sizeof text, "#%02x%02x%02x", std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
  return text;
}

Color Color::Mix(Color other, double t) const {
  // Rounds to the nearest step: 0 towards 255 at 0.5 gives 128.
  auto mix = [t](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * t)); };
  return {mix(r, other.r), mix(g, other.g), mix(b, other.b)};
}

}  // namespace BookGen
