#pragma once
#include <compare>
#include <string>

namespace Engine {

// One opened face: file, pixel size, outline thickness and whether bold is synthesised.
struct FontKey {
  std::string path;
  int pixelSize = 0;
  int outline = 0;
  bool emboldened = false;
  auto operator<=>(const FontKey&) const = default;
};

}  // namespace Engine
