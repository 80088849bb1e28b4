#pragma once

namespace Sticker {

class MathUtils {
 public:
  // Maps aValue from [aMin, aMax] onto [bMin, bMax], clamped to the ends; a collapsed source
  // range maps everything onto bMin.
  static float Map(float aValue, float aMin, float aMax, float bMin, float bMax);
};

}  // namespace Sticker
