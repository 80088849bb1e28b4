#pragma once
#include "bookgen/book_family.h"

namespace BookGen {

// A big heart tiled with a checkerboard; squares cut small by the outline join a neighbour.
class CheckerHeart final : public BookFamily {
 public:
  std::string_view Key() const override { return "checker-heart"; }
  TitleWords Titles() const override;
  void Draw(Canvas& canvas, Rng& rng, const Palette& palette, int target) const override;
};

}  // namespace BookGen
