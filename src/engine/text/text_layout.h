#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/text/font_cache.h"
#include "engine/text/font_faces.h"
#include "engine/text/font_key.h"
#include "engine/text/rich_text.h"

namespace Engine {

class Texture;

// What a run resolves to at one font size.
struct LayoutStyle {
  FontKey font;
  Color color;
  int ascent = 0;
  int lineSkip = 0;
};

// A stretch of one line drawn in one style, or one inline sprite; x is from the line's start.
struct LayoutPiece {
  std::string text;
  int sprite = -1;
  int style = 0;
  int x = 0;
  int width = 0;
};

struct LayoutLine {
  std::vector<LayoutPiece> pieces;
  int y = 0;  // top, from the top of the block
  int width = 0;
  int ascent = 0;  // baseline, from the line's top
  int height = 0;
};

struct LayoutRequest {
  FontFaces faces;
  float fontSize = 36;     // what plain text is set at
  float nominalSize = 36;  // the style's size; pixel <size> tags scale by fontSize / nominalSize
  Color color = Color::black();
  bool bold = false;
  bool wrap = true;
  int maxWidth = 0;
  float lineSpacing = 1;
  const std::vector<std::shared_ptr<Texture>>* sprites = nullptr;
};

// Runs broken into lines: at spaces, between CJK characters and at explicit newlines; a word
// wider than the whole line is split between characters (never inside one).
class TextLayout {
 public:
  // Null, with the reason in `error`, when a font cannot be opened.
  static std::optional<TextLayout> Build(const std::vector<TextRun>& runs, const LayoutRequest& request,
                                         FontCache& fonts, std::string* error);

  const std::vector<LayoutLine>& lines() const { return lines_; }
  const std::vector<LayoutStyle>& styles() const { return styles_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // True when some word had to be split because no line could hold it.
  bool splitWords() const { return splitWords_; }
  bool hasInk() const;

 private:
  friend class TextLayoutBuilder;
  std::vector<LayoutLine> lines_;
  std::vector<LayoutStyle> styles_;
  int width_ = 0;
  int height_ = 0;
  bool splitWords_ = false;
};

}  // namespace Engine
