#pragma once
#include <cstdint>
#include <optional>

#include "engine/core/math.h"
#include "progression/ui/color32.h"

namespace Sticker::UI {

// A colour with some channels replaced: ColorExtention::With(c, {}, {}, {}, 0.5f) is c at half alpha.
class ColorExtention {
 public:
  static Engine::Color With(Engine::Color color, std::optional<float> r = {}, std::optional<float> g = {},
                            std::optional<float> b = {}, std::optional<float> a = {});
  static Color32 With(Color32 color, std::optional<uint8_t> r = {}, std::optional<uint8_t> g = {},
                      std::optional<uint8_t> b = {}, std::optional<uint8_t> a = {});
};

}  // namespace Sticker::UI
