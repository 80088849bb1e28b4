#pragma once
#include <cstdint>

namespace Sticker::UI {

// A colour in 8-bit channels, as palettes and designers write them.
struct Color32 {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr bool operator==(const Color32&) const = default;
};

}  // namespace Sticker::UI
