#pragma once
#include <string>
#include <vector>

#include "bookgen/sticker_shape.h"

namespace BookGen {

// One generated book, ready to be written as a source folder.
struct GeneratedBook {
  std::string mode;
  int level = 0;
  std::string family;
  std::string title;
  std::string slug;  // folder name below the mode folder
  double width = 0;
  double height = 0;
  std::vector<StickerShape> stickers;
  std::vector<int> secretGifts;
  std::string svg;      // book.svg
  std::string sidecar;  // book.json
};

}  // namespace BookGen
