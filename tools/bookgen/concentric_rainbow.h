#pragma once
#include "bookgen/book_family.h"

namespace BookGen {

// A rainbow of concentric half rings, each ring cut into arcs like bricks, resting on two
// clouds under a sunny sky.
class ConcentricRainbow final : public BookFamily {
 public:
  std::string_view Key() const override { return "rainbow"; }
  TitleWords Titles() const override;
  void Draw(Canvas& canvas, Rng& rng, const Palette& palette, int target) const override;
};

}  // namespace BookGen
