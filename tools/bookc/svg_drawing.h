#pragma once
#include <string>

#include "image.h"
#include "svg_structure.h"

struct _RsvgHandle;

namespace Bookc {

// One drawing loaded into librsvg, drawn one group at a time at one pixel per viewBox unit.
// final-N groups are drawn even when the editor left them hidden, since they are meant to
// stay out of sight in the drawing itself.
class SvgDrawing {
 public:
  // Throws BookError naming `fileName` when librsvg cannot read the text.
  SvgDrawing(const SvgStructure& structure, const std::string& fileName);
  ~SvgDrawing();
  SvgDrawing(const SvgDrawing&) = delete;
  SvgDrawing& operator=(const SvgDrawing&) = delete;

  int pixelWidth() const { return pixelWidth_; }
  int pixelHeight() const { return pixelHeight_; }
  // The pixels the group's ink touches (strokes included); empty when it draws nothing.
  PixelRect InkBounds(const std::string& id) const;
  // The group alone, in its place, over the pixels of `rect`.
  Image Render(const std::string& id, PixelRect rect) const;

 private:
  _RsvgHandle* handle_ = nullptr;
  std::string file_;
  double width_ = 0, height_ = 0;
  int pixelWidth_ = 0, pixelHeight_ = 0;
};

}  // namespace Bookc
