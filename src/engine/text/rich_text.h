#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace Engine {

// A stretch of text (or one inline sprite) that shares one look.
struct TextRun {
  std::string text;  // empty for a sprite
  int sprite = -1;   // index into the sprite atlas, or -1 for text
  // The run's size is (absoluteSize > 0 ? absoluteSize : the style's size) * sizeScale.
  float sizeScale = 1;
  float absoluteSize = 0;
  bool bold = false;
  std::optional<Color> color;  // unset: the style's colour
};

// Splits marked-up text into runs. Tags: <b>..</b>, <color=#RRGGBB[AA]>..</color>,
// <size=NN%>..</size> (relative to the enclosing size, so nested sizes multiply),
// <size=NN>..</size> (pixels) and <sprite=N/>. Tag names are case-insensitive. Anything
// else that looks like a tag, including a closing tag with nothing open, stays as text.
std::vector<TextRun> ParseRichText(std::string_view text);

}  // namespace Engine
