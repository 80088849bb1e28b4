#pragma once
#include "engine/core/math.h"

namespace Engine {

enum class TextAlignH { Left, Center, Right };
enum class TextAlignV { Top, Middle, Bottom };

struct TextStyle {
  float fontSize = 36;  // pixels
  Color color = Color::black();
  TextAlignH alignH = TextAlignH::Center;
  TextAlignV alignV = TextAlignV::Middle;
  bool wrap = true;
  bool bold = false;
  float lineSpacing = 1.0f;
  bool autoSize = false;  // shrink between minSize and fontSize to fit the box
  float minSize = 10;
  Color outlineColor = Color::clear();
  float outlineWidth = 0;  // pixels around every glyph
};

}  // namespace Engine
