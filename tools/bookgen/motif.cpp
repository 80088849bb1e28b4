#include "bookgen/motif.h"

#include <algorithm>
#include <limits>

namespace BookGen {

double Motif::SmallestPartSide() const {
  double smallest = std::numeric_limits<double>::infinity();
  for (const MotifGroup& part : parts) smallest = std::min({smallest, part.bounds.Width(), part.bounds.Height()});
  return smallest;
}

}  // namespace BookGen
