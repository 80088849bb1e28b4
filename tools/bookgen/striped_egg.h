#pragma once
#include "bookgen/book_family.h"

namespace BookGen {

// A painted egg: wavy bands from top to bottom, each cut into a few pieces.
class StripedEgg final : public BookFamily {
 public:
  std::string_view Key() const override { return "striped-egg"; }
  TitleWords Titles() const override;
  void Draw(Canvas& canvas, Rng& rng, const Palette& palette, int target) const override;
};

}  // namespace BookGen
