#pragma once
#include <vector>

#include "bookgen/bounds.h"
#include "bookgen/polygon.h"

namespace BookGen {

// What the generator knows about one sticker it drew: where its shapes are and the filled
// outline pieces that make its silhouette.
struct StickerShape {
  int id = 0;
  Bounds bounds;  // the shapes themselves
  Bounds ink;     // including the outline stroke
  std::vector<Polygon> silhouette;
};

}  // namespace BookGen
