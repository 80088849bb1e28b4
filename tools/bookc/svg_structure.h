#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Bookc {

// The groups a drawing is made of, by id.
struct GroupId {
  enum class Kind { Other, Background, Sticker, Final };
  Kind kind = Kind::Other;
  int number = 0;  // the N of sticker-N and final-N

  // "background", "sticker-N", "final-N" with N a decimal number from 1 without leading
  // zeros; anything else is Other.
  static GroupId Parse(std::string_view id);
};

// What the compiler needs to know of an SVG before librsvg draws it: the viewBox and the
// special groups in document order with the special group each lies in. Read with a small
// XML scanner, since librsvg cannot list ids.
class SvgStructure {
 public:
  struct Group {
    std::string id;
    GroupId kind;
    int enclosing = -1;  // index into groups() of the special group this one lies in
  };

  // Throws BookError naming `fileName` when the text is not well-formed enough to scan or
  // has no usable size.
  static SvgStructure Parse(std::string_view text, const std::string& fileName);

  double viewBoxX() const { return viewBox_[0]; }
  double viewBoxY() const { return viewBox_[1]; }
  double width() const { return viewBox_[2]; }
  double height() const { return viewBox_[3]; }
  const std::vector<Group>& groups() const { return groups_; }
  // The text with the root's width and height set to the viewBox size, so that one viewBox
  // unit is one rendered pixel whatever units the editor wrote.
  const std::string& normalizedText() const { return normalized_; }

 private:
  double viewBox_[4] = {0, 0, 0, 0};
  std::vector<Group> groups_;
  std::string normalized_;
};

}  // namespace Bookc
