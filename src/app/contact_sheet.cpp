/*
 * Collects finished pictures by mode and draws each mode's collection as one PNG page. Add only
 * stores; the drawing happens in Write, which calls Compose for each mode and saves the page it
 * returns. Compose gets the positions from CellLeft and CellTop, so the page size and the cells
 * rest on the same constants and must change together.
 */
#include "app/contact_sheet.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"
#include "engine/render/texture.h"
#include "engine/text/text_renderer.h"
#include "engine/text/text_style.h"

namespace App {

namespace {

using Engine::Color;
using Engine::Texture;

constexpr Color kPaper{0.96f, 0.94f, 0.89f, 1};
constexpr Color kFrame{0.82f, 0.78f, 0.70f, 1};
constexpr Color kInk{0.23f, 0.18f, 0.16f, 1};

// The source's pixels averaged over each target pixel's footprint: a picture several times
// larger than its frame keeps its thin outlines as soft lines instead of broken dots.
void DrawScaled(Texture& page, const Texture& picture, int left, int top, int width, int height) {
  const double sx = static_cast<double>(picture.width()) / width;
  const double sy = static_cast<double>(picture.height()) / height;
  for (int y = 0; y < height; ++y) {
    // Each target row covers a half-open range of source rows: at a tenth of the size, row 3
    // averages rows 30 to 39, and row 4 begins at 40. When the picture is enlarged the range could
    // be empty, so it is widened to at least one row. Columns work the same way.
    const int y0 = static_cast<int>(y * sy), y1 = std::max(y0 + 1, static_cast<int>((y + 1) * sy));
    for (int x = 0; x < width; ++x) {
      const int x0 = static_cast<int>(x * sx), x1 = std::max(x0 + 1, static_cast<int>((x + 1) * sx));
      float r = 0, g = 0, b = 0;
      int n = 0;
      for (int v = y0; v < std::min(y1, picture.height()); ++v)
        for (int u = x0; u < std::min(x1, picture.width()); ++u) {
          const Color c = picture.GetPixel(u, v);
          r += c.r, g += c.g, b += c.b;
          ++n;
        }
      // The sums are divided by the pixels actually read, since ranges are cut off at the
      // picture's edge; a target pixel with none keeps what the page had.
      if (n > 0) page.SetPixel(left + x, top + y, Color{r / n, g / n, b / n, 1});
    }
  }
}

void FillRect(Texture& page, int left, int top, int width, int height, Color c) {
  // Clipped to the page, so a rectangle reaching past an edge is drawn in part.
  for (int y = std::max(0, top); y < std::min(page.height(), top + height); ++y)
    for (int x = std::max(0, left); x < std::min(page.width(), left + width); ++x) page.SetPixel(x, y, c);
}

// Text over the page, blended by its coverage.
void DrawText(Texture& page, const std::string& text, int left, int top, int width, int height, float size, bool bold) {
  Engine::TextStyle style;
  style.fontSize = size;
  style.color = kInk;
  style.bold = bold;
  style.autoSize = true;
  style.minSize = 9;
  const Engine::RenderedText rendered = Engine::TextRenderer::Get().Render(text, style, width, height);
  if (!rendered.texture) return;
  const Texture& ink = *rendered.texture;
  for (int y = 0; y < ink.height(); ++y)
    for (int x = 0; x < ink.width(); ++x) {
      const Color c = ink.GetPixel(x, y);
      const int px = left + x, py = top + y;
      if (c.a <= 0 || px < 0 || py < 0 || px >= page.width() || py >= page.height()) continue;
      const Color under = page.GetPixel(px, py);
      // Moves the page's colour towards the ink by the coverage: paper red 0.96 under ink 0.23 at
      // half coverage becomes 0.595. The page itself stays opaque.
      page.SetPixel(px, py, Color{under.r + (c.r - under.r) * c.a, under.g + (c.g - under.g) * c.a,
                                  under.b + (c.b - under.b) * c.a, 1});
    }
}

}  // namespace

void ContactSheet::Add(const std::string& mode, int64_t level, const std::string& title,
                       std::shared_ptr<Texture> picture) {
  // The map sorts its keys by name, so `order_` keeps the order in which modes first came. This
  // must run before the next line, which creates the mode's entry.
  if (!modes_.count(mode)) order_.push_back(mode);
  modes_[mode].push_back({level, title, std::move(picture)});
}

bool ContactSheet::Write(const std::filesystem::path& folder, std::string* error) const {
  std::error_code ec;
  // The error is not examined here: a folder that could not be made shows up as a failed save
  // below, with that reason. Writing stops at the first failure, and pages already saved stay.
  std::filesystem::create_directories(folder, ec);
  for (const std::string& mode : order_) {
    const std::filesystem::path file = folder / ("contact-" + mode + ".png");
    std::string why;
    if (!Compose(mode, modes_.at(mode))->SavePNG(file, &why)) {
      if (error) *error = file.string() + ": " + why;
      return false;
    }
  }
  return true;
}

// Cell 7 is the second in the second row: left 12 + 1 * 162 = 174, top 44 + 1 * 242 = 286.
int ContactSheet::CellLeft(int index) { return kMargin + (index % kColumns) * (kPictureWidth + kMargin); }

int ContactSheet::CellTop(int index) {
  return kHeaderHeight + (index / kColumns) * (kPictureHeight + kLabelHeight + kMargin);
}

std::shared_ptr<Texture> ContactSheet::Compose(const std::string& mode, const std::vector<Cell>& cells) {
  const int count = static_cast<int>(cells.size());
  // Eight cells take 6 columns and (8 + 5) / 6 = 2 rows, a page of 984 by 528. Fewer than six
  // narrow the page, and an empty list still gets room for one cell, so the page never has a zero
  // size.
  const int columns = std::clamp(count, 1, kColumns);
  const int rows = std::max(1, (count + kColumns - 1) / kColumns);
  auto page = std::make_shared<Texture>(kMargin + columns * (kPictureWidth + kMargin),
                                        kHeaderHeight + rows * (kPictureHeight + kLabelHeight + kMargin));
  page->Fill(kPaper);
  DrawText(*page, mode + ": " + std::to_string(count) + (count == 1 ? " level" : " levels"), kMargin, 0,
           page->width() - 2 * kMargin, kHeaderHeight, 24, true);
  for (int i = 0; i < count; ++i) {
    const Cell& cell = cells[i];
    const int left = CellLeft(i), top = CellTop(i);
    // One pixel larger on each side than the paper drawn over it, which leaves a thin border.
    FillRect(*page, left - 1, top - 1, kPictureWidth + 2, kPictureHeight + 2, kFrame);
    FillRect(*page, left, top, kPictureWidth, kPictureHeight, kPaper);
    if (const Texture* picture = cell.picture.get(); picture && picture->width() > 0 && picture->height() > 0) {
      // The smaller ratio makes both sides fit and keeps the proportions: a 600 by 400 picture is
      // scaled by 0.25 to 150 by 100 and centred with 45 pixels above it. The size test above
      // keeps zero out of the divisions.
      const double scale = std::min(static_cast<double>(kPictureWidth) / picture->width(),
                                    static_cast<double>(kPictureHeight) / picture->height());
      // A very thin picture could round to 0 pixels and vanish, so each side keeps at least one.
      const int w = std::max(1, static_cast<int>(std::lround(picture->width() * scale)));
      const int h = std::max(1, static_cast<int>(std::lround(picture->height() * scale)));
      DrawScaled(*page, *picture, left + (kPictureWidth - w) / 2, top + (kPictureHeight - h) / 2, w, h);
    }
    DrawText(*page, std::to_string(cell.level) + "  " + cell.title, left, top + kPictureHeight + 2, kPictureWidth,
             kLabelHeight - 4, 15, false);
  }
  return page;
}

}  // namespace App
