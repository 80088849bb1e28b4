#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/text/font_cache.h"
#include "engine/text/font_faces.h"
#include "engine/text/rendered_text.h"
#include "engine/text/rendered_text_cache.h"
#include "engine/text/text_style.h"

namespace Engine {

class Texture;
class TextLayout;
struct TextRun;

// Turns rich text (see rich_text.h for the tags) into box-sized images. Needs no video
// subsystem, so it works headless.
class TextRenderer {
 public:
  TextRenderer() = default;
  static TextRenderer& Get();

  // An explicit font wins; an empty regular path goes back to the system's sans-serif (and its
  // bold). With no bold file, bold is synthesised from the regular face. Returns false, keeps
  // the previous fonts and leaves the reason in lastError() when a file cannot be opened.
  bool SetFontFile(const std::string& regularPath, const std::string& boldPath = "");
  // usedFontSize is what the text was set at after auto-size; the texture is null when no ink
  // shows or the box is empty.
  RenderedText Render(std::string_view richText, const TextStyle& style, int boxWidth, int boxHeight);
  // The size the text needs at the style's font size, wrapped at maxWidth when the style wraps
  // and maxWidth > 0.
  Vector2 Measure(std::string_view richText, const TextStyle& style, float maxWidth);
  // Pictures for <sprite=N/>, drawn at the line's height keeping their aspect.
  void SetSpriteAtlas(std::vector<std::shared_ptr<Texture>> sprites);
  // As new: the system's font again (looked up on the next use), no sprite atlas, nothing cached.
  void Reset();

  const std::string& lastError() const { return lastError_; }
  const FontFaces* fonts() const { return faces_ ? &*faces_ : nullptr; }

 private:
  bool EnsureFonts();
  std::optional<TextLayout> Layout(const std::vector<TextRun>& runs, const TextStyle& style, float fontSize, bool wrap,
                                   int maxWidth);
  RenderedText RenderUncached(std::string_view richText, const TextStyle& style, int boxWidth, int boxHeight);
  void Fail(const std::string& message);

  FontCache fonts_;
  RenderedTextCache cache_;
  std::optional<FontFaces> faces_;
  std::vector<std::shared_ptr<Texture>> sprites_;
  std::string lastError_;
};

}  // namespace Engine
