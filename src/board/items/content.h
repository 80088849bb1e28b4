#pragma once
#include <vector>

#include "board/items/comic_strip.h"

namespace Sticker::Items {

// What a book's picture is made of beyond its sticker sets.
struct Content {
  std::vector<ComicStrip> comicStrips;
  // The highest sorting order the main picture uses; the level raises it to its backgrounds'.
  int highSortingOrder = 0;
};

}  // namespace Sticker::Items
