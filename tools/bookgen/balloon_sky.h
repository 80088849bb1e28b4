#pragma once
#include "bookgen/book_family.h"

namespace BookGen {

// Party balloons drifting over the hills, with a hot-air balloon and clouds when there is room.
class BalloonSky final : public BookFamily {
 public:
  std::string_view Key() const override { return "balloons"; }
  TitleWords Titles() const override;
  void Draw(Canvas& canvas, Rng& rng, const Palette& palette, int target) const override;
};

}  // namespace BookGen
