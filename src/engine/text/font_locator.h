#pragma once
#include <optional>
#include <string>

#include "engine/text/font_faces.h"

namespace Engine {

// Asks the system's font configuration for its sans-serif face and its bold variant.
class FontLocator {
 public:
  // Null (and a reason in `error`) when the system has no scalable sans-serif font.
  static std::optional<FontFaces> FindSansSerif(std::string* error);
};

}  // namespace Engine
