#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/text/font_cache.h"
#include "engine/text/text_canvas.h"
#include "engine/text/text_layout.h"
#include "engine/text/text_style.h"

namespace Engine {

class Texture;

// Draws a finished layout into a box-sized canvas: outlines first (so no line's outline
// covers its neighbour's letters), then the letters and inline sprites.
class TextPainter {
 public:
  TextPainter(FontCache& fonts, const std::vector<std::shared_ptr<Texture>>& sprites)
      : fonts_(fonts), sprites_(sprites) {}

  // False, with the reason in `error`, when a font could not be opened or drawn.
  bool Paint(const TextLayout& layout, const TextStyle& style, int outline, TextCanvas& canvas, int boxWidth,
             int boxHeight, std::string* error);

 private:
  bool DrawText(const LayoutPiece& piece, const LayoutStyle& style, int outline, Color color, int x, int y,
                TextCanvas& canvas, std::string* error);

  FontCache& fonts_;
  const std::vector<std::shared_ptr<Texture>>& sprites_;
};

}  // namespace Engine
