#pragma once
#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "book_mode.h"

namespace Bookc {

struct NestedSource {
  int trigger = 0;      // the main-drawing sticker that opens it
  std::string drawing;  // file name in the book folder
  std::string id;       // stage item id
  // The drawing has a group "custom-complete": a picture the book shows as its finale.
  bool customComplete = false;
};

struct ArrowOffset {
  double x = 0, y = 0;  // world units
};

// A book's sidecar (book.json), type-checked. Sticker numbers are as written (from 1);
// whether they name real stickers is checked against the drawings later.
// One panel of a comic-strip picture: its section, the placements that open it and, when
// given, the page's rectangle it covers (pixels, from the drawing's top-left).
struct ComicStripSource {
  std::string section;
  int unlockAt = 0;
  std::optional<std::array<double, 4>> panel;  // x, y, width, height
};

struct BookSource {
  std::filesystem::path folder;
  std::string slug;  // the folder's name
  std::string drawing = "book.svg";  // the main drawing: book.svg, or book.svgz when only that is there
  std::string title;
  BookMode mode;
  int level = 0;
  int keyPrice = 0;
  std::string remoteTemplateName;
  std::vector<int> secretGifts;
  double cameraX = 0, cameraY = 0, orthoSize = 0;
  bool customZoom = false;
  double zoomOutMax = 0;
  std::vector<int> buildStickers;
  std::map<int, std::vector<int>> reveal;
  std::vector<NestedSource> nested;
  std::string snapMode = "collision";
  bool reverse = false;
  double borderWidthPx = 0;
  std::vector<std::pair<std::string, std::vector<int>>> sections;
  std::vector<ComicStripSource> comicStrips;
  std::optional<int> stickerCount;  // when given, must match the non-build stickers
  std::map<int, ArrowOffset> arrowOffsets;
  std::vector<std::string> warnings;  // keys nobody reads
  // Set by the command, not the sidecar: a page that does not fit a phone is told as a note.
  bool fitAsNote = false;

  std::string templateName() const { return std::string(mode.templatePrefix) + slug; }
  std::string NestedTemplateName(const NestedSource& nested) const { return templateName() + "_" + nested.id; }

  // Reads <folder>/book.json. Throws BookError.
  static BookSource Load(const std::filesystem::path& folder);
  // The same from the sidecar's text; `folder` is the book's folder (its name is the slug).
  static BookSource Read(std::string_view text, const std::filesystem::path& folder);
};

}  // namespace Bookc
