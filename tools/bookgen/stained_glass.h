#pragma once
#include "bookgen/book_family.h"

namespace BookGen {

// A church window of glass panes: relaxed Voronoi cells inside a round-topped arch or a
// round rose window.
class StainedGlass final : public BookFamily {
 public:
  std::string_view Key() const override { return "stained-glass"; }
  TitleWords Titles() const override;
  void Draw(Canvas& canvas, Rng& rng, const Palette& palette, int target) const override;
};

}  // namespace BookGen
