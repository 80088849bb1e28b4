/*
 * Draws text as one textured quad whose picture is rendered at its size in screen pixels.
 * PopulateMesh gets the picture from rendered(), which makes it again only when the key built from
 * the text, scaled style and pixel size differs. The text's colour goes into the picture, while
 * tint and alpha go on the quad.
 */
#include "engine/ui/text.h"

#include <cmath>

#include "engine/text/rendered_text_cache.h"
#include "engine/text/text_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace Engine {

TextStyle Text::style() const {
  TextStyle s = style_;
  s.color = color();
  return s;
}

void Text::SetStyle(const TextStyle& style) {
  style_ = style;
  SetColor(style.color);
}

float Text::PixelScale() const {
  Canvas* c = canvas();
  RectTransform* rt = rectTransform();
  if (!c || !rt) return 1;
  Canvas* root = c->rootCanvas();
  float rootScale = root->transform()->lossyScale().x;
  float own = rt->lossyScale().x;
  // With a root scale of 0.5 and an own scale of 1, relative is 2; a scale factor of 1.5 then
  // gives 3 pixels per unit.
  float relative = rootScale != 0 ? own / rootScale : 1;
  return std::fabs(root->effectiveScaleFactor() * relative);
}

TextStyle Text::StyleAt(float scale) const {
  TextStyle s = style_;
  // Fades are done with the vertex alpha, so the picture is always opaque.
  Color c = color();
  s.color = {c.r, c.g, c.b, 1};
  s.fontSize *= scale;
  s.minSize *= scale;
  s.outlineWidth *= scale;
  return s;
}

const RenderedText& Text::rendered() {
  RectTransform* rt = rectTransform();
  Rect r = rt ? rt->rect() : Rect{};
  float scale = PixelScale();
  int w = static_cast<int>(std::lround(r.width * scale));
  int h = static_cast<int>(std::lround(r.height * scale));
  TextStyle s = StyleAt(scale);
  std::string key = RenderedTextCache::Key(text_, s, w, h);
  if (key != renderedKey_) {
    renderedKey_ = std::move(key);
    rendered_ = TextRenderer::Get().Render(text_, s, w, h);
    ++renderCount_;
  }
  return rendered_;
}

void Text::PopulateMesh(UIMesh& mesh, float alpha) {
  const RenderedText& r = rendered();
  if (!r.texture) return;
  RectTransform* rt = rectTransform();
  mesh.texture = r.texture.get();
  Color t = tint();
  // The text's own colour is already in the picture, so only its alpha is used here; multiplying
  // the rest in would apply it twice.
  Color c{t.r, t.g, t.b, color().a * t.a * alpha};
  mesh.AddQuad(rt->rect(), {0, 0, 1, 1}, c);
}

float Text::preferredWidth() const { return TextRenderer::Get().Measure(text_, StyleAt(1), 0).x; }

// Depends on the rectangle's present width, so the width has to be settled before this is asked.
float Text::preferredHeight() const {
  RectTransform* rt = rectTransform();
  float width = rt ? rt->rect().width : 0;
  return TextRenderer::Get().Measure(text_, StyleAt(1), width).y;
}

}  // namespace Engine
