#pragma once

namespace Sticker::Items {

// A book's own settings from its stage entry.
struct BookData {
  // Width of the white frame around the main picture, in world units; 0 or less means the
  // standard frame.
  float borderWidth = 0;
  bool isMainBook = false;

  static constexpr float kDefaultBorderWidth = 8;
  float EffectiveBorderWidth() const { return borderWidth > 0 ? borderWidth : kDefaultBorderWidth; }
};

}  // namespace Sticker::Items
