#pragma once
#include "bookgen/book_family.h"

namespace BookGen {

// A big flower: a seeded centre with rings of wedge-shaped pieces around it, the outer ring
// rounded into petals.
class FlowerWedges final : public BookFamily {
 public:
  std::string_view Key() const override { return "flower-wedges"; }
  TitleWords Titles() const override;
  void Draw(Canvas& canvas, Rng& rng, const Palette& palette, int target) const override;
};

}  // namespace BookGen
