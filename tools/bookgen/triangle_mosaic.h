#pragma once
#include "bookgen/book_family.h"

namespace BookGen {

// Equilateral triangles filling a big pyramid, hexagon, six-point star or diamond.
class TriangleMosaic final : public BookFamily {
 public:
  std::string_view Key() const override { return "triangles"; }
  TitleWords Titles() const override;
  void Draw(Canvas& canvas, Rng& rng, const Palette& palette, int target) const override;
};

}  // namespace BookGen
