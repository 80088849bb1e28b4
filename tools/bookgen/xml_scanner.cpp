/*
 * Walks the text once from '<' to '<' and collects elements with their offsets. A start tag
 * appends an element and, unless it closes itself, puts its index on the `open` stack; an end tag
 * must match the top of that stack and fills in where the element ends. The stack also gives each
 * new element its parent, and anything left on it at the end of the text is an error.
 */
#include "bookgen/xml_scanner.h"

#include <algorithm>
#include <cctype>

namespace BookGen {
namespace {

bool NameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ':' || c == '.'; }

int LineAt(std::string_view text, size_t at) {
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(std::min(at, text.size())), '\n'));
}

}  // namespace

const std::string* XmlElement::Attribute(std::string_view key) const {
  // With a repeated attribute the first one wins.
  for (const auto& [name, value] : attributes)
    if (name == key) return &value;
  return nullptr;
}

std::optional<std::vector<XmlElement>> XmlScanner::Scan(std::string_view text, std::string* error) {
  std::vector<XmlElement> elements;
  // Indexes, not pointers, because `elements` moves its contents as it grows.
  std::vector<int> open;
  const auto fail = [&](size_t at, const std::string& what) -> std::optional<std::vector<XmlElement>> {
    if (error) *error = "line " + std::to_string(LineAt(text, at)) + ": " + what;
    return std::nullopt;
  };
  size_t at = 0;
  while (true) {
    // Character data is passed over here by looking just for the next '<'.
    at = text.find('<', at);
    if (at == std::string_view::npos) break;
    const std::string_view rest = text.substr(at);
    size_t skipTo = std::string_view::npos;
    // Comments and CDATA are tested before the general "<!" case, since they start the same way
    // and may hold a '>' that does not end them.
    if (rest.starts_with("<!--")) {
      skipTo = text.find("-->", at);
      if (skipTo != std::string_view::npos) skipTo += 3;
    } else if (rest.starts_with("<![CDATA[")) {
      skipTo = text.find("]]>", at);
      if (skipTo != std::string_view::npos) skipTo += 3;
    } else if (rest.starts_with("<?") || rest.starts_with("<!")) {
      skipTo = text.find('>', at);
      if (skipTo != std::string_view::npos) skipTo += 1;
    }
    if (rest.starts_with("<!") || rest.starts_with("<?")) {
      if (skipTo == std::string_view::npos) return fail(at, "unterminated markup");
      at = skipTo;
      continue;
    }
    if (rest.starts_with("</")) {
      size_t p = at + 2;
      const size_t nameStart = p;
      while (p < text.size() && NameChar(text[p])) ++p;
      const std::string name(text.substr(nameStart, p - nameStart));
      while (p < text.size() && std::isspace(static_cast<unsigned char>(text[p]))) ++p;
      if (p >= text.size() || text[p] != '>') return fail(at, "bad end tag");
      // Only the innermost open element can be closed, so an outer end tag that comes before the
      // inner one fails here.
      if (open.empty() || elements[static_cast<size_t>(open.back())].name != name)
        return fail(at, "</" + name + "> does not close the open element");
      XmlElement& e = elements[static_cast<size_t>(open.back())];
      e.contentEnd = at;
      e.end = p + 1;
      open.pop_back();
      at = p + 1;
      continue;
    }
    XmlElement e;
    e.start = at;
    e.parent = open.empty() ? -1 : open.back();
    size_t p = at + 1;
    const size_t nameStart = p;
    while (p < text.size() && NameChar(text[p])) ++p;
    e.name = std::string(text.substr(nameStart, p - nameStart));
    if (e.name.empty()) return fail(at, "a '<' that starts no element");
    bool selfClosing = false;
    while (true) {
      while (p < text.size() && std::isspace(static_cast<unsigned char>(text[p]))) ++p;
      if (p >= text.size()) return fail(at, "unterminated <" + e.name + ">");
      if (text[p] == '>') {
        ++p;
        break;
      }
      if (text[p] == '/' && p + 1 < text.size() && text[p + 1] == '>') {
        p += 2;
        selfClosing = true;
        break;
      }
      const size_t keyStart = p;
      while (p < text.size() && NameChar(text[p])) ++p;
      if (p == keyStart) return fail(p, "bad attribute in <" + e.name + ">");
      std::string key(text.substr(keyStart, p - keyStart));
      while (p < text.size() && std::isspace(static_cast<unsigned char>(text[p]))) ++p;
      if (p >= text.size() || text[p] != '=') return fail(p, "attribute " + key + " has no value");
      ++p;
      while (p < text.size() && std::isspace(static_cast<unsigned char>(text[p]))) ++p;
      if (p >= text.size() || (text[p] != '"' && text[p] != '\'')) return fail(p, "attribute " + key + " is not quoted");
      // The value runs to the next quote of the same kind, so it may hold the other kind, or a
      // '>'. It is stored as written, with entities not decoded.
      const size_t close = text.find(text[p], p + 1);
      if (close == std::string_view::npos) return fail(p, "attribute " + key + " is not closed");
      e.attributes.emplace_back(std::move(key), std::string(text.substr(p + 1, close - p - 1)));
      p = close + 1;
    }
    // Final for a self-closing element; otherwise the end tag later overwrites contentEnd and end.
    e.contentStart = p;
    e.contentEnd = p;
    e.end = p;
    elements.push_back(std::move(e));
    if (!selfClosing) open.push_back(static_cast<int>(elements.size()) - 1);
    at = p;
  }
  // Names the innermost element still open, with the last line of the text.
  if (!open.empty()) return fail(text.size(), "<" + elements[static_cast<size_t>(open.back())].name + "> is never closed");
  if (elements.empty()) return fail(0, "no elements");
  return elements;
}

}  // namespace BookGen
