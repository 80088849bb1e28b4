#pragma once
#include <string>

#include "engine/text/rendered_text.h"
#include "engine/text/text_style.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_interfaces.h"

namespace Engine {

// Rich text set into its rectangle. The graphic's colour is the text colour (the style's
// colour follows it); the picture is made at the pixel size the text has on screen and made
// again only when the text, the style or that size changes. Fading (alpha) never re-renders.
class Text : public Graphic, public ILayoutElement {
 public:
  Text() { SetColor(TextStyle{}.color); }

  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  TextStyle style() const;
  void SetStyle(const TextStyle& style);
  void SetFontSize(float size) { style_.fontSize = size; }

  // The text as last set into a picture, brought up to date first.
  const RenderedText& rendered();
  // How many pictures have been made for this text so far.
  int renderCount() const { return renderCount_; }

  void PopulateMesh(UIMesh& mesh, float alpha) override;

  // Unwrapped width, and the height when wrapped at the current width, in canvas units.
  float minWidth() const override { return 0; }
  float preferredWidth() const override;
  float minHeight() const override { return 0; }
  float preferredHeight() const override;

 private:
  // Screen pixels per canvas unit for this rectangle.
  float PixelScale() const;
  TextStyle StyleAt(float scale) const;

  std::string text_;
  TextStyle style_;
  RenderedText rendered_;
  std::string renderedKey_;
  int renderCount_ = 0;
};

}  // namespace Engine
