#pragma once
#include <string>
#include <vector>

#include "bookgen/sticker_shape.h"
#include "bookgen/vec2.h"

namespace BookGen {

// One motif as a scene placed it: its stickers are firstSticker .. firstSticker + stickers - 1.
struct ScenePlacement {
  std::string motif;
  std::string place;
  Vec2 anchor;  // where its anchor stands in the picture
  double scale = 1;
  bool flipped = false;
  int firstSticker = 0;
  int stickers = 0;
};

// One generated book, ready to be written as a source folder.
struct GeneratedBook {
  std::string mode;
  int level = 0;
  std::string family;  // the mosaic's family, or the scene's theme
  std::string title;
  std::string slug;  // folder name below the mode folder
  double width = 0;
  double height = 0;
  std::vector<StickerShape> stickers;
  std::vector<int> secretGifts;
  std::vector<ScenePlacement> placements;  // in drawing order; empty for a mosaic
  std::string svg;      // book.svg
  std::string sidecar;  // book.json
};

}  // namespace BookGen
