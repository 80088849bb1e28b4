#pragma once
#include <locale>

namespace Larrow {

// Stage files and their entries always use "." as the decimal separator, whatever the
// device's language. Apply() makes the process's number formatting a copy of the current
// one with "." (made once and kept), and leaves it so.
class NumberCulture {
 public:
  static void Apply();
  static char DecimalPoint();
};

}  // namespace Larrow
