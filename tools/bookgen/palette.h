#pragma once
#include <span>
#include <string_view>
#include <vector>

#include "bookgen/color.h"

namespace BookGen {

// A hand-picked set of sticker colours that sit well together, with the pastel the picture's
// background is tinted with.
struct Palette {
  std::string_view name;
  std::vector<Color> colors;
  Color pastel;

  Color At(size_t i) const { return colors[i % colors.size()]; }
  static std::span<const Palette> All();
};

}  // namespace BookGen
