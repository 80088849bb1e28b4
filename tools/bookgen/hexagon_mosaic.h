#pragma once
#include "bookgen/book_family.h"

namespace BookGen {

// A honeycomb: whole hexagons inside a rounded blob, each one a sticker.
class HexagonMosaic final : public BookFamily {
 public:
  std::string_view Key() const override { return "honeycomb"; }
  TitleWords Titles() const override;
  void Draw(Canvas& canvas, Rng& rng, const Palette& palette, int target) const override;
};

}  // namespace BookGen
