/*
 * Keeps the text before the first '#' that opens the line or follows whitespace, with that
 * whitespace left on.
 */
#include "comment.h"

#include <cctype>

namespace Soundgen {

std::string StripComment(const std::string& line) {
  for (size_t i = 0; i < line.size(); ++i)
    if (line[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1])))) return line.substr(0, i);
  return line;
}

}  // namespace Soundgen
