#pragma once
#include "bookgen/book_family.h"

namespace BookGen {

// A patchwork quilt: square patches with stitched edges and a small motif on each.
class Quilt final : public BookFamily {
 public:
  std::string_view Key() const override { return "quilt"; }
  TitleWords Titles() const override;
  void Draw(Canvas& canvas, Rng& rng, const Palette& palette, int target) const override;
};

}  // namespace BookGen
