#pragma once
#include <span>
#include <string_view>
#include <vector>

#include "bookgen/canvas.h"
#include "bookgen/palette.h"
#include "bookgen/rng.h"

namespace BookGen {

// One kind of procedurally drawn picture (a mosaic, a pattern, a small scene).
class BookFamily {
 public:
  static constexpr double kWidth = 800.0;
  static constexpr double kHeight = 1150.0;  // portrait, to fit a phone's play area
  // Smallest sticker in either direction, so every piece is easy to drag with a finger.
  static constexpr double kMinStickerSize = 70.0;
  static constexpr int kMinStickers = 8;
  static constexpr int kMaxStickers = 40;

  struct TitleWords {
    std::vector<std::string_view> first;
    std::vector<std::string_view> second;
  };

  virtual ~BookFamily() = default;
  virtual std::string_view Key() const = 0;
  virtual TitleWords Titles() const = 0;
  // Paints the background and then kMinStickers..kMaxStickers stickers, as near `target`
  // as the design allows.
  virtual void Draw(Canvas& canvas, Rng& rng, const Palette& palette, int target) const = 0;

  static std::span<const BookFamily* const> All();
};

}  // namespace BookGen
