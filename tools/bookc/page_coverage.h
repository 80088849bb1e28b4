#pragma once
#include <optional>
#include <string>

#include "image.h"

namespace Bookc {

// How a drawing's pieces sit on its page (the picture's frame, 0..width x 0..height pixels),
// told in words for the warnings an author reads.
class PageCoverage {
 public:
  // Where the background leaves the page see-through ("12% of the page, within x 0..120,
  // y 0..40"); nullopt when it covers every whole pixel of it.
  static std::optional<std::string> Uncovered(const Image& background, double width, double height);
  // How far a piece drawn with its top-left at (x, y) lies off the page, when a tenth of it
  // or more does; nullopt otherwise.
  static std::optional<std::string> OffPage(const Image& piece, int x, int y, double width, double height);
};

}  // namespace Bookc
