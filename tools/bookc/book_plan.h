#pragma once
#include <string>
#include <vector>

#include "book_source.h"
#include "svg_structure.h"

namespace Bookc {

// One drawing of a book: the main picture (index 0) or a nested book's.
struct DrawingPlan {
  std::string file;
  std::string itemId;  // "main" or the nested id
  std::string templateName;
  std::vector<int> stickers;  // sticker numbers in drawing order
};

struct StickerPlan {
  int number = 0;
  int drawing = 0;       // index into BookPlan::drawings
  int sortingOrder = 0;  // 1.. in drawing order within its drawing; the background is 0
  bool build = false;
  bool hasFinal = false;
  bool hidden = false;  // some other sticker reveals it
  std::string section;
  std::vector<int> reveals;
  int opens = -1;  // the drawing of the nested book it opens
  ArrowOffset arrow;
};

// A book whose sidecar and drawings agree, with every sticker resolved. Sticker number n is
// stickers[n - 1], and n - 1 is its sticker index in the game.
struct BookPlan {
  std::vector<DrawingPlan> drawings;
  std::vector<StickerPlan> stickers;
  int stickerCount = 0;  // stickers the player places: all but the build stickers

  // `structures` are book.svg then the nested drawings in sidecar order. Throws BookError
  // naming the sticker (or the group, key or drawing) at fault.
  static BookPlan Make(const BookSource& source, const std::vector<SvgStructure>& structures);
};

}  // namespace Bookc
