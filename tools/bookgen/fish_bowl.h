#pragma once
#include "bookgen/book_family.h"

namespace BookGen {

// A round fish bowl on a table: fish, water plants, a little castle, shells and bubbles.
class FishBowl final : public BookFamily {
 public:
  std::string_view Key() const override { return "fish-bowl"; }
  TitleWords Titles() const override;
  void Draw(Canvas& canvas, Rng& rng, const Palette& palette, int target) const override;
};

}  // namespace BookGen
