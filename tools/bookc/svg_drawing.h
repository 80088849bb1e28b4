#pragma once
#include <map>
#include <string>

#include "image.h"
#include "svg_structure.h"

struct _RsvgHandle;

namespace Bookc {

// One drawing loaded into librsvg, drawn one group at a time at the picture's pixel size.
// Groups are asked for by their special names, whether the drawing names them by id or by
// Inkscape label. final-N groups are drawn even when the editor left them hidden, since they
// are meant to stay out of sight in the drawing itself.
class SvgDrawing {
 public:
  // Throws BookError naming `fileName` when librsvg cannot read the text.
  SvgDrawing(const SvgStructure& structure, const std::string& fileName);
  ~SvgDrawing();
  SvgDrawing(const SvgDrawing&) = delete;
  SvgDrawing& operator=(const SvgDrawing&) = delete;

  // The versions of librsvg and cairo, which decide every pixel drawn.
  static std::string LibraryVersions();

  int pixelWidth() const { return pixelWidth_; }
  int pixelHeight() const { return pixelHeight_; }
  // The pixels the group's ink touches (strokes included); empty when it draws nothing.
  PixelRect InkBounds(const std::string& name) const;
  // The group alone, in its place, over the pixels of `rect`.
  Image Render(const std::string& name, PixelRect rect) const;

 private:
  std::string Ref(const std::string& name) const;

  _RsvgHandle* handle_ = nullptr;
  std::string file_;
  std::map<std::string, std::string> renderIds_;
  double width_ = 0, height_ = 0;
  int pixelWidth_ = 0, pixelHeight_ = 0;
};

}  // namespace Bookc
