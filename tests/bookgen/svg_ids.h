#pragma once
#include <set>
#include <string>
#include <vector>

// The ids in a drawing, found with a plain text scan: enough to check numbering and
// references without an SVG parser (the book compiler does the deep validation).
inline std::vector<std::string> SvgIds(const std::string& svg) {
  std::vector<std::string> ids;
  for (size_t at = svg.find(" id=\""); at != std::string::npos; at = svg.find(" id=\"", at + 1)) {
    const size_t start = at + 5;
    const size_t end = svg.find('"', start);
    if (end == std::string::npos) break;
    ids.push_back(svg.substr(start, end - start));
  }
  return ids;
}

// Numbers N of the ids "<prefix>N", in document order.
inline std::vector<int> NumberedIds(const std::vector<std::string>& ids, const std::string& prefix) {
  std::vector<int> numbers;
  for (const std::string& id : ids) {
    if (id.rfind(prefix, 0) != 0 || id.size() == prefix.size()) continue;
    const std::string tail = id.substr(prefix.size());
    if (tail.find_first_not_of("0123456789") != std::string::npos) continue;
    numbers.push_back(std::stoi(tail));
  }
  return numbers;
}
