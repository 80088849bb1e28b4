/*
 * Makes the global C++ locale use a dot as decimal point while keeping its other conventions.
 * Streams created earlier keep the locale they had.
 */
#include "board/stage/number_culture.h"

#include <string>

namespace Larrow {

namespace {

class DotNumpunct : public std::numpunct<char> {
 public:
  explicit DotNumpunct(const std::numpunct<char>& base)
      : thousands_(base.thousands_sep()), grouping_(base.grouping()) {}

 protected:
  char do_decimal_point() const override { return '.'; }
  // A dot can't serve both roles, so it becomes a comma here: 1.234,5 turns into 1,234.5.
  char do_thousands_sep() const override { return thousands_ == '.' ? ',' : thousands_; }
  std::string do_grouping() const override { return grouping_; }

 private:
  char thousands_;
  std::string grouping_;
};

}  // namespace

void NumberCulture::Apply() {
  std::locale current;
  // Makes repeated calls harmless, since a dotted locale is left alone.
  if (std::use_facet<std::numpunct<char>>(current).decimal_point() == '.') return;
  // The locale owns the new facet and frees it. Being static, it is built once, from the locale
  // current at that time.
  static const std::locale dotted(current, new DotNumpunct(std::use_facet<std::numpunct<char>>(current)));
  std::locale::global(dotted);
}

char NumberCulture::DecimalPoint() { return std::use_facet<std::numpunct<char>>(std::locale()).decimal_point(); }

}  // namespace Larrow
