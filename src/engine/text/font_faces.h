#pragma once
#include <string>

namespace Engine {

// The font files text is set in. With no bold file, bold is drawn by emboldening the regular one.
struct FontFaces {
  std::string regular;
  std::string bold;
  bool operator==(const FontFaces&) const = default;
};

}  // namespace Engine
