#pragma once
#include <string>
#include <string_view>

namespace BookGen {

struct Color {
  int r = 0;
  int g = 0;
  int b = 0;

  static Color Hex(std::string_view hex);  // "#rrggbb"
  std::string ToHex() const;
  // t = 0 keeps this colour, t = 1 gives `other`.
  Color Mix(Color other, double t) const;
  Color Lighter(double t) const { return Mix({255, 255, 255}, t); }
  Color Darker(double t) const { return Mix({58, 46, 42}, t); }
  friend bool operator==(Color, Color) = default;
};

}  // namespace BookGen
