/*
 * Scans SVG text in one forward pass and gathers the specially named groups, the viewBox and a
 * copy of the text with a rewritten root tag. A stack of open elements checks that tags match and
 * hands the nearest special group down to the children, which is how nesting is recorded. The scan
 * ends when the root closes; what surrounds the root's start tag is copied as it stands. Failures
 * throw BookError with the byte the scanner had reached.
 */
#include "svg_structure.h"

#include <charconv>
#include <optional>
#include <utility>

#include "book_error.h"

namespace Bookc {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
// Whatever is not a delimiter counts as part of a name, so colons and non-ASCII bytes pass.
bool IsNameChar(char c) { return !IsSpace(c) && c != '>' && c != '/' && c != '=' && c != '<'; }

// from_chars ignores the locale and stops at the first character it cannot use, so the end must be
// compared too: "12em" would otherwise pass as 12. Empty text and a leading plus sign also fail.
std::optional<double> ParseNumber(std::string_view text) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// "12", "12px", "12.5 px": a length in pixels; other units give nullopt.
std::optional<double> ParsePixelLength(std::string_view text) {
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  if (text.ends_with("px")) text.remove_suffix(2);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return ParseNumber(text);
}

// Any run of spaces and commas separates two values, so "0,0 , 100 50" gives four. One bad item
// rejects the whole list, while blank text gives an empty list, which is why the caller checks the
// count.
std::optional<std::vector<double>> ParseNumberList(std::string_view text) {
  std::vector<double> out;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (IsSpace(text[i]) || text[i] == ',')) ++i;
    size_t j = i;
    while (j < text.size() && !IsSpace(text[j]) && text[j] != ',') ++j;
    if (j == i) break;
    const auto value = ParseNumber(text.substr(i, j - i));
    if (!value) return std::nullopt;
    out.push_back(*value);
    i = j;
  }
  return out;
}

// Without a precision, to_chars writes the shortest text that reads back as the same double, so
// 800 becomes "800"; the buffer is large enough for any double.
std::string FormatNumber(double value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// The views point into the scanned text and are valid only as long as it is.
struct Attribute {
  std::string_view name;
  std::string_view value;
  std::string_view raw;  // name="value" as written
};

// Keeps a view of the text and a reference to the file name, so it must not outlive either. The
// helpers share pos_ as their cursor and leave it just past what they have read.
class Scanner {
 public:
  Scanner(std::string_view text, const std::string& fileName) : text_(text), file_(fileName) {}

  // For an svg holding a group sticker-1 that holds a group final-1, this lists sticker-1 with
  // enclosing -1 and then final-1 with enclosing 0. The outputs are filled as the scan goes, so
  // they are incomplete if it throws.
  void Run(std::vector<SvgStructure::Group>& groups, std::string& normalized, double viewBox[4]) {
    struct Open {
      std::string name;
      int special;  // innermost special group open at this element, or -1
    };
    std::vector<Open> stack;
    bool sawRoot = false;
    while (true) {
      const size_t lt = text_.find('<', pos_);
      if (lt == std::string_view::npos) break;
      pos_ = lt;
      // Comments and CDATA must be tested before the plain "<!" case, which they also match; taken
      // as a declaration, a comment would end at its first '>'.
      if (Starts("<!--")) {
        Skip("-->");
      } else if (Starts("<![CDATA[")) {
        Skip("]]>");
      } else if (Starts("<?")) {
        Skip("?>");
      } else if (Starts("<!")) {
        SkipDeclaration();
      } else if (Starts("</")) {
        pos_ += 2;
        const std::string_view name = Name();
        SkipSpace();
        Expect('>');
        if (stack.empty() || stack.back().name != name) Fail("closing tag </" + std::string(name) + "> does not match");
        stack.pop_back();
        // The root has closed, so nothing after it is checked.
        if (stack.empty()) break;
      } else {
        const size_t tagStart = pos_;
        ++pos_;
        const std::string_view name = Name();
        if (name.empty()) Fail("an element without a name");
        std::vector<Attribute> attributes;
        bool selfClosing = false;
        while (true) {
          SkipSpace();
          if (pos_ >= text_.size()) Fail("the file ends inside <" + std::string(name) + ">");
          if (Starts("/>")) {
            pos_ += 2;
            selfClosing = true;
            break;
          }
          if (text_[pos_] == '>') {
            ++pos_;
            break;
          }
          attributes.push_back(ReadAttribute());
        }
        // An element starts with its parent's special group, so plain groups in between are seen
        // through.
        const int parentSpecial = stack.empty() ? -1 : stack.back().special;
        int special = parentSpecial;
        for (const Attribute& a : attributes) {
          if (a.name != "id") continue;
          const GroupId kind = GroupId::Parse(a.value);
          if (kind.kind == GroupId::Kind::Other) continue;
          // The entry records the group around it, and only then does its own index become the one
          // its children inherit.
          groups.push_back({std::string(a.value), kind, parentSpecial});
          special = static_cast<int>(groups.size()) - 1;
        }
        if (!sawRoot) {
          sawRoot = true;
          // A namespace prefix is accepted, so svg:svg counts as svg.
          const size_t colon = name.find(':');
          if ((colon == std::string_view::npos ? name : name.substr(colon + 1)) != "svg")
            Fail("the root element is <" + std::string(name) + ">, not <svg>");
          // Must come before the tag is rebuilt, because it fills in the size written there.
          ReadSize(attributes, viewBox);
          normalized.assign(text_.substr(0, tagStart));
          normalized += '<';
          normalized += name;
          // The other attributes are copied as written, quotes included. The old width and height
          // have to go, since XML forbids the same attribute twice in a tag.
          for (const Attribute& a : attributes) {
            if (a.name == "width" || a.name == "height") continue;
            normalized += ' ';
            normalized += a.raw;
          }
          normalized += " width=\"" + FormatNumber(viewBox[2]) + "\" height=\"" + FormatNumber(viewBox[3]) + "\"";
          normalized += selfClosing ? "/>" : ">";
          // The first byte after the root's start tag; the copy resumes from here once the scan
          // has succeeded.
          rootEnd_ = pos_;
        }
        // A self-closing element has no closing tag to match, so it never goes on the stack.
        if (!selfClosing) stack.push_back({std::string(name), special});
        if (selfClosing && stack.empty()) break;
      }
    }
    if (!sawRoot) Fail("there is no <svg> element");
    if (!stack.empty()) Fail("the file ends before </" + stack.back().name + ">");
    normalized.append(text_.substr(rootEnd_));
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    throw BookError(file_ + " is not a readable SVG: " + what + " (byte " + std::to_string(pos_) + ")");
  }
  bool Starts(std::string_view s) const { return text_.substr(pos_).starts_with(s); }
  void Skip(std::string_view end) {
    const size_t at = text_.find(end, pos_);
    if (at == std::string_view::npos) Fail("unterminated markup");
    pos_ = at + end.size();
  }
  // A doctype may hold entries in square brackets, each with its own '>', so only a '>' outside
  // the brackets ends it.
  void SkipDeclaration() {
    int bracket = 0;
    for (; pos_ < text_.size(); ++pos_) {
      const char c = text_[pos_];
      if (c == '[') ++bracket;
      if (c == ']') --bracket;
      if (c == '>' && bracket <= 0) {
        ++pos_;
        return;
      }
    }
    Fail("unterminated declaration");
  }
  void SkipSpace() {
    while (pos_ < text_.size() && IsSpace(text_[pos_])) ++pos_;
  }
  void Expect(char c) {
    if (pos_ >= text_.size() || text_[pos_] != c) Fail(std::string("expected '") + c + "'");
    ++pos_;
  }
  std::string_view Name() {
    const size_t start = pos_;
    while (pos_ < text_.size() && IsNameChar(text_[pos_])) ++pos_;
    return text_.substr(start, pos_ - start);
  }
  Attribute ReadAttribute() {
    const size_t start = pos_;
    Attribute a;
    a.name = Name();
    if (a.name.empty()) Fail("a malformed attribute");
    SkipSpace();
    Expect('=');
    SkipSpace();
    if (pos_ >= text_.size() || (text_[pos_] != '"' && text_[pos_] != '\'')) Fail("an unquoted attribute value");
    // The value runs to the next quote of the same kind, so the other kind may appear inside it.
    const char quote = text_[pos_++];
    const size_t end = text_.find(quote, pos_);
    if (end == std::string_view::npos) Fail("an unterminated attribute value");
    a.value = text_.substr(pos_, end - pos_);
    pos_ = end + 1;
    a.raw = text_.substr(start, pos_ - start);
    return a;
  }
  // A viewBox wins wherever it stands among the attributes, because its branch returns at once.
  // Without one, width and height must both be positive pixel lengths, and the origin becomes 0,
  // 0; a width of "100%" is then an error.
  void ReadSize(const std::vector<Attribute>& attributes, double viewBox[4]) {
    std::optional<double> width, height;
    for (const Attribute& a : attributes) {
      if (a.name == "viewBox") {
        const auto numbers = ParseNumberList(a.value);
        if (!numbers || numbers->size() != 4) Fail("a malformed viewBox");
        for (int i = 0; i < 4; ++i) viewBox[i] = (*numbers)[i];
        if (viewBox[2] <= 0 || viewBox[3] <= 0) Fail("an empty viewBox");
        return;
      }
      if (a.name == "width") width = ParsePixelLength(a.value);
      if (a.name == "height") height = ParsePixelLength(a.value);
    }
    if (!width || !height || *width <= 0 || *height <= 0) Fail("no viewBox and no width and height in pixels");
    viewBox[0] = viewBox[1] = 0;
    viewBox[2] = *width;
    viewBox[3] = *height;
  }

  std::string_view text_;
  const std::string& file_;
  size_t pos_ = 0;
  size_t rootEnd_ = 0;
};

std::optional<int> ParseGroupNumber(std::string_view digits) {
  // Six digits keep the value at 999999 or less, well within an int. Refusing a leading zero gives
  // each number a single spelling and also rules out 0.
  if (digits.empty() || digits.size() > 6 || digits[0] == '0') return std::nullopt;
  int value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

GroupId GroupId::Parse(std::string_view id) {
  if (id == "background") return {Kind::Background, 0};
  for (const auto& [prefix, kind] : {std::pair{std::string_view("sticker-"), Kind::Sticker},
                                     std::pair{std::string_view("final-"), Kind::Final}}) {
    // "final-12" fails the first prefix, matches the second and gives Final with 12. "sticker-07"
    // matches a prefix but has no valid number, so it ends as Other.
    if (!id.starts_with(prefix)) continue;
    if (const auto number = ParseGroupNumber(id.substr(prefix.size()))) return {kind, *number};
  }
  return {};
}

SvgStructure SvgStructure::Parse(std::string_view text, const std::string& fileName) {
  SvgStructure structure;
  Scanner(text, fileName).Run(structure.groups_, structure.normalized_, structure.viewBox_);
  return structure;
}

}  // namespace Bookc
