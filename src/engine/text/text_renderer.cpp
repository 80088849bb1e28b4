/*
 * Turns marked-up text into a texture the size of the caller's box, or into a measured size, by
 * parsing it into runs, laying the runs out and painting the layout on a canvas. Rendering looks
 * in a result cache first; on a miss it lays the text out unwrapped for its preferred size, then
 * again for the box, shrinking the font if the style asks for it. Font faces are looked up on
 * first use unless a file was set. Results are cached by text, style and box alone, so changing
 * the fonts or sprites has to empty that cache.
 */
#include "engine/text/text_renderer.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/render/texture.h"
#include "engine/text/font_locator.h"
#include "engine/text/rich_text.h"
#include "engine/text/text_canvas.h"
#include "engine/text/text_layout.h"
#include "engine/text/text_painter.h"

namespace Engine {

namespace {

// Rounds to whole pixels, so 0.4 gives no outline and 1.5 gives 2; negative widths count as 0.
int OutlinePixels(const TextStyle& style) {
  return style.outlineWidth > 0 ? static_cast<int>(std::lround(style.outlineWidth)) : 0;
}

// A split word counts as not fitting even when the block is small enough, so auto-size keeps
// shrinking until words stay whole.
bool Fits(const TextLayout& layout, int width, int height) {
  return layout.width() <= width && layout.height() <= height && !layout.splitWords();
}

}  // namespace

TextRenderer& TextRenderer::Get() {
  static TextRenderer instance;
  return instance;
}

// Logs a message only when it differs from the last one, so text drawn every frame with a broken
// font doesn't flood the log.
void TextRenderer::Fail(const std::string& message) {
  if (message == lastError_) return;
  lastError_ = message;
  Log::Error(message);
}

bool TextRenderer::SetFontFile(const std::string& regularPath, const std::string& boldPath) {
  if (regularPath.empty()) {
    faces_.reset();
    fonts_.Clear();
    cache_.Clear();
    return EnsureFonts();
  }
  std::string error;
  // Both files are test-opened before any member changes, which is what keeps the previous fonts
  // in use on failure.
  for (const std::string* path : {&regularPath, &boldPath}) {
    if (path->empty()) continue;
    if (!fonts_.Get({*path, 16, 0, false}, &error)) {
      // Forgetting the last error makes a repeated failed call log again.
      lastError_.clear();
      Fail("text: " + error);
      return false;
    }
  }
  faces_ = FontFaces{regularPath, boldPath};
  fonts_.Clear();
  cache_.Clear();
  lastError_.clear();
  return true;
}

void TextRenderer::SetSpriteAtlas(std::vector<std::shared_ptr<Texture>> sprites) {
  sprites_ = std::move(sprites);
  cache_.Clear();
}

void TextRenderer::Reset() {
  faces_.reset();
  fonts_.Clear();
  cache_.Clear();
  sprites_.clear();
  lastError_.clear();
}

// A failed lookup leaves faces_ empty, so the next call tries again.
bool TextRenderer::EnsureFonts() {
  if (faces_) return true;
  std::string error;
  faces_ = FontLocator::FindSansSerif(&error);
  if (!faces_) Fail("text: " + error);
  return faces_.has_value();
}

// Dereferences faces_, so EnsureFonts must have succeeded first.
std::optional<TextLayout> TextRenderer::Layout(const std::vector<TextRun>& runs, const TextStyle& style, float fontSize,
                                               bool wrap, int maxWidth) {
  LayoutRequest request;
  request.faces = *faces_;
  request.fontSize = fontSize;
  request.nominalSize = style.fontSize;
  request.color = style.color;
  request.bold = style.bold;
  request.wrap = wrap;
  request.maxWidth = maxWidth;
  request.lineSpacing = style.lineSpacing;
  request.sprites = &sprites_;
  std::string error;
  auto layout = TextLayout::Build(runs, request, fonts_, &error);
  if (!layout) Fail("text: " + error);
  return layout;
}

Vector2 TextRenderer::Measure(std::string_view richText, const TextStyle& style, float maxWidth) {
  if (richText.empty() || !EnsureFonts()) return {};
  int pad = OutlinePixels(style);
  bool wrap = style.wrap && maxWidth > 0;
  // The outline takes room on both sides: a maxWidth of 200.7 with a 2 pixel outline wraps at 196,
  // and the padding is added back to the result.
  auto layout = Layout(ParseRichText(richText), style, style.fontSize, wrap,
                       wrap ? static_cast<int>(std::floor(maxWidth)) - 2 * pad : 0);
  if (!layout) return {};
  return {static_cast<float>(layout->width() + 2 * pad), static_cast<float>(layout->height() + 2 * pad)};
}

RenderedText TextRenderer::Render(std::string_view richText, const TextStyle& style, int boxWidth, int boxHeight) {
  if (richText.empty()) return {};
  std::string key = RenderedTextCache::Key(richText, style, boxWidth, boxHeight);
  if (auto hit = cache_.Find(key)) return *hit;
  RenderedText result = RenderUncached(richText, style, boxWidth, boxHeight);
  cache_.Store(key, result);
  return result;
}

RenderedText TextRenderer::RenderUncached(std::string_view richText, const TextStyle& style, int boxWidth,
                                          int boxHeight) {
  RenderedText result;
  if (!EnsureFonts()) return result;
  std::vector<TextRun> runs = ParseRichText(richText);
  for (const TextRun& run : runs)
    if (run.sprite >= 0 && (static_cast<size_t>(run.sprite) >= sprites_.size() || !sprites_[run.sprite]))
      Log::Warning("text: <sprite=" + std::to_string(run.sprite) + "/> has no picture in the sprite atlas");

  const int pad = OutlinePixels(style);
  // Runs before the box check, so even an empty box gets a preferred size and line count.
  auto unwrapped = Layout(runs, style, style.fontSize, false, 0);
  if (!unwrapped) return result;
  result.preferredSize = {static_cast<float>(unwrapped->width() + 2 * pad),
                          static_cast<float>(unwrapped->height() + 2 * pad)};
  result.usedFontSize = style.fontSize;
  result.lineCount = static_cast<int>(unwrapped->lines().size());
  if (boxWidth <= 0 || boxHeight <= 0) return result;

  const int innerWidth = boxWidth - 2 * pad, innerHeight = boxHeight - 2 * pad;
  float size = style.fontSize;
  auto layout = Layout(runs, style, size, style.wrap, innerWidth);
  if (!layout) return result;
  if (style.autoSize && style.minSize < style.fontSize && !Fits(*layout, innerWidth, innerHeight)) {
    // Whole pixel sizes below the style's size; keep the largest that fits, else the minimum.
    int lo = std::max(1, static_cast<int>(std::ceil(style.minSize)));
    int hi = static_cast<int>(std::ceil(style.fontSize)) - 1;
    std::optional<TextLayout> best;
    // Binary search, relying on smaller sizes fitting whenever a larger one does. From 36 down to
    // 10 it tries 22 first, then 29 if that fits or 15 if not.
    while (lo <= hi) {
      int mid = lo + (hi - lo) / 2;
      auto trial = Layout(runs, style, static_cast<float>(mid), style.wrap, innerWidth);
      if (!trial) return result;
      if (Fits(*trial, innerWidth, innerHeight)) {
        size = static_cast<float>(mid);
        best = std::move(trial);
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
    // Also reached when no whole size lies in the range: 19.5 to 20 skips the loop and uses 19.5,
    // unrounded.
    if (!best) {
      size = style.minSize;
      best = Layout(runs, style, size, style.wrap, innerWidth);
      if (!best) return result;
    }
    layout = std::move(best);
  }
  result.usedFontSize = size;
  result.lineCount = static_cast<int>(layout->lines().size());
  if (!layout->hasInk()) return result;

  TextCanvas canvas(boxWidth, boxHeight);
  std::string error;
  if (!TextPainter(fonts_, sprites_).Paint(*layout, style, pad, canvas, boxWidth, boxHeight, &error)) {
    Fail("text: " + error);
    return result;
  }
  if (!canvas.blank()) result.texture = canvas.ToTexture();
  return result;
}

}  // namespace Engine
