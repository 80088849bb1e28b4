#pragma once
#include <string>
#include <string_view>
#include <utility>

#include "bookgen/color.h"

namespace BookGen {

// How a shape is painted. Sticker shapes get the game's dark outline; details inside a
// sticker and background shapes are usually flat.
struct Style {
  static constexpr double kOutlineWidth = 5.0;
  static constexpr std::string_view kOutlineColor = "#3a2e2a";

  std::string fill = "none";
  std::string stroke;  // empty: no stroke
  double strokeWidth = 0.0;
  double opacity = 1.0;
  std::string dash;  // stroke-dasharray, empty: solid

  static Style Outlined(Color fill, double width = kOutlineWidth) {
    return {fill.ToHex(), std::string(kOutlineColor), width, 1.0, ""};
  }
  static Style Flat(Color fill, double opacity = 1.0) { return {fill.ToHex(), "", 0.0, opacity, ""}; }
  static Style Line(Color stroke, double width) { return {"none", stroke.ToHex(), width, 1.0, ""}; }
  static Style Dashed(Color stroke, double width, std::string pattern) {
    return {"none", stroke.ToHex(), width, 1.0, std::move(pattern)};
  }
  static Style OutlineOnly(double width = kOutlineWidth) { return {"none", std::string(kOutlineColor), width, 1.0, ""}; }

  bool Filled() const { return fill != "none"; }
  bool Stroked() const { return !stroke.empty() && strokeWidth > 0; }
};

}  // namespace BookGen
