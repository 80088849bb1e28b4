#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/format_arg.h"

namespace Engine {

// Fills "{index}" and "{index:format}" placeholders with args. Formats:
//   N<k>  grouped with ',' and k decimals ("N" alone means 2): {0:n0} of 1234567 is "1,234,567"
//   F<k>  k decimals without grouping ("F" alone means 2)
//   D<k>  integer padded with zeros to k digits
//   custom digit patterns such as "0.0", "0.##", "#,##0", "000"; a '%' in them scales by 100
// Rounding is half away from zero and a value that rounds to zero never shows a minus sign.
// "{{" and "}}" are literal braces. A placeholder whose index has no argument, or that does
// not parse, stays in the text verbatim; string arguments ignore numeric formats.
std::string FormatText(std::string_view pattern, const std::vector<FormatArg>& args);

// The game's way of showing counts: grouped, no decimals (the same as "{0:n0}").
std::string FormatNumber(double value);

}  // namespace Engine
