#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace BookGen {

// One element of an XML document, with where it sits in the text so its markup can be
// copied as written.
struct XmlElement {
  std::string name;
  std::vector<std::pair<std::string, std::string>> attributes;
  int parent = -1;        // index in the scanned list, -1 for the root
  size_t start = 0;       // the '<' of the start tag
  size_t contentStart = 0;  // just after the start tag
  size_t contentEnd = 0;    // the '<' of the end tag (contentStart for an empty element)
  size_t end = 0;           // just after the element

  const std::string* Attribute(std::string_view key) const;
};

// A small reader for the drawings the generator takes in: elements and attributes, comments,
// processing instructions, a doctype and character data skipped. Not a validating parser.
class XmlScanner {
 public:
  // Every element in document order; nullopt and a message naming the line when the text is
  // not well formed.
  static std::optional<std::vector<XmlElement>> Scan(std::string_view text, std::string* error);
};

}  // namespace BookGen
