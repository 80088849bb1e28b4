#pragma once
#include <string>

namespace BookGen {

// Coordinates are written with one decimal and no trailing ".0", so files are compact and
// come out byte-identical for the same seed.
std::string SvgNumber(double value);

}  // namespace BookGen
