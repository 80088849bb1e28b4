#pragma once
#include "bookgen/book_family.h"

namespace BookGen {

// A street of two to four houses with different roofs, doors and windows, under a sunny sky.
class HouseRow final : public BookFamily {
 public:
  std::string_view Key() const override { return "house-row"; }
  TitleWords Titles() const override;
  void Draw(Canvas& canvas, Rng& rng, const Palette& palette, int target) const override;
};

}  // namespace BookGen
