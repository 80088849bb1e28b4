#pragma once
#include <memory>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace Engine {

struct RenderedText {
  // Exactly the box's size with a transparent background; null when nothing shows. Shared with
  // the renderer's cache, so treat it as read-only.
  std::shared_ptr<Texture> texture;
  float usedFontSize = 0;
  int lineCount = 0;
  Vector2 preferredSize;  // what the text needs unwrapped at the style's font size
};

}  // namespace Engine
