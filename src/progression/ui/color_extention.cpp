/*
 * Builds a copy of a colour in which each channel that was given replaces the original one. A
 * given 0 still counts as a value, so With(c, 0) removes the red, while an empty optional keeps
 * it.
 */
#include "progression/ui/color_extention.h"

namespace Sticker::UI {

Engine::Color ColorExtention::With(Engine::Color color, std::optional<float> r, std::optional<float> g,
                                   std::optional<float> b, std::optional<float> a) {
  return {r.value_or(color.r), g.value_or(color.g), b.value_or(color.b), a.value_or(color.a)};
}

Color32 ColorExtention::With(Color32 color, std::optional<uint8_t> r, std::optional<uint8_t> g,
                             std::optional<uint8_t> b, std::optional<uint8_t> a) {
  return {r.value_or(color.r), g.value_or(color.g), b.value_or(color.b), a.value_or(color.a)};
}

}  // namespace Sticker::UI
