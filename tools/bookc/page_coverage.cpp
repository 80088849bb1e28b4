#include "page_coverage.h"

#include <algorithm>
#include <cmath>

namespace Bookc {
namespace {

// A pixel counts as drawn from half opacity, so the soft edge of a shape does not.
constexpr uint8_t kDrawn = 128;
// A sticker may reach past the frame a little, as a tree at the picture's edge does; with this
// share of it outside, its slot is hard to see and to reach.
constexpr double kOffShare = 0.1;

std::string Span(const PixelRect& r) {
  return "x " + std::to_string(r.x0) + ".." + std::to_string(r.x1) + ", y " + std::to_string(r.y0) + ".." +
         std::to_string(r.y1);
}

void Grow(PixelRect& r, int x, int y) {
  if (r.empty()) {
    r = {x, y, x + 1, y + 1};
    return;
  }
  r.x0 = std::min(r.x0, x);
  r.y0 = std::min(r.y0, y);
  r.x1 = std::max(r.x1, x + 1);
  r.y1 = std::max(r.y1, y + 1);
}

}  // namespace

std::optional<std::string> PageCoverage::Uncovered(const Image& background, double width, double height) {
  // The last column or row of a page whose size is not a whole number of pixels is covered
  // only in part however the background is drawn.
  const int w = std::min(background.width, static_cast<int>(std::floor(width)));
  const int h = std::min(background.height, static_cast<int>(std::floor(height)));
  PixelRect area;
  long empty = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (background.px(x, y)[3] < kDrawn) {
        ++empty;
        Grow(area, x, y);
      }
  if (empty == 0) return std::nullopt;
  const double share = 100.0 * static_cast<double>(empty) / (static_cast<double>(w) * h);
  const std::string percent = share < 1 ? "under 1%" : std::to_string(static_cast<int>(std::lround(share))) + "%";
  return percent + " of the page is left empty, within " + Span(area);
}

std::optional<std::string> PageCoverage::OffPage(const Image& piece, int x, int y, double width, double height) {
  PixelRect drawn;
  long count = 0, outside = 0;
  for (int py = 0; py < piece.height; ++py)
    for (int px = 0; px < piece.width; ++px) {
      if (piece.px(px, py)[3] < kDrawn) continue;
      const int X = x + px, Y = y + py;
      Grow(drawn, X, Y);
      ++count;
      if (X < 0 || Y < 0 || X + 1 > width || Y + 1 > height) ++outside;
    }
  if (count == 0 || static_cast<double>(outside) < kOffShare * static_cast<double>(count)) return std::nullopt;
  const std::string share = outside == count ? "wholly" : std::to_string(static_cast<int>(100 * outside / count)) + "%";
  return share + " off the page: it is drawn over " + Span(drawn) + " and the page is x 0.." +
         std::to_string(static_cast<int>(std::lround(width))) + ", y 0.." +
         std::to_string(static_cast<int>(std::lround(height)));
}

}  // namespace Bookc
