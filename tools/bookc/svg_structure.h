#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Bookc {

// The groups a drawing is made of, by name (an id or an Inkscape layer label).
struct GroupId {
  enum class Kind { Other, Background, Sticker, Final };
  Kind kind = Kind::Other;
  int number = 0;  // the N of sticker-N and final-N

  // "background", "sticker-N", "final-N" with N a decimal number from 1 without leading
  // zeros; anything else is Other.
  static GroupId Parse(std::string_view id);
  // What a name that is not special was probably meant to be ("Sticker_04" is sticker-4):
  // the special name, or "" when it resembles none.
  static std::string NearMiss(std::string_view name);
};

// What the compiler needs to know of an SVG before librsvg draws it: the picture's size in
// pixels, the special groups in document order with the special group each lies in, and the
// text librsvg is given. Read with libxml2; Illustrator's <switch> wrappers are opened so
// that their groups draw on their own, and .svgz files are inflated first.
class SvgStructure {
 public:
  struct Group {
    std::string id;        // its special name: "background", "sticker-3", ...
    std::string renderId;  // the id librsvg finds it by (its own, or one given to it)
    GroupId kind;
    int enclosing = -1;    // index into groups() of the special group this one lies in
    std::string element;   // how messages name it, e.g. "<g id=\"layer2\"> (line 12)"
  };

  // Throws BookError naming `fileName` when the bytes are not a readable SVG or have no
  // usable size.
  static SvgStructure Parse(std::string_view bytes, const std::string& fileName);

  // The picture's size in pixels: the viewBox's, or for a document measured in mm, cm, in,
  // pt or pc its size at 96 pixels per inch.
  double width() const { return width_; }
  double height() const { return height_; }
  const std::vector<Group>& groups() const { return groups_; }
  // Special name (and custom-complete) → the id librsvg draws that group by.
  const std::map<std::string, std::string>& renderIds() const { return renderIds_; }
  // The render ids of every final-N group, which are drawn even when left hidden.
  std::vector<std::string> FinalRenderIds() const;
  // Elements whose name resembles a special name they are not read as.
  struct NearMiss {
    std::string element;
    std::string meant;  // "sticker-4"
  };
  const std::vector<NearMiss>& nearMisses() const { return nearMisses_; }
  // Near-miss names and live text, each naming its element.
  const std::vector<std::string>& warnings() const { return warnings_; }
  // How the document's units were taken.
  const std::vector<std::string>& notes() const { return notes_; }
  // The document with the root's width and height set to the picture's size in pixels, so
  // that one CSS pixel is one rendered pixel whatever units the editor wrote.
  const std::string& normalizedText() const { return normalized_; }

 private:
  double width_ = 0, height_ = 0;
  std::vector<Group> groups_;
  std::map<std::string, std::string> renderIds_;
  std::vector<NearMiss> nearMisses_;
  std::vector<std::string> warnings_;
  std::vector<std::string> notes_;
  std::string normalized_;
};

}  // namespace Bookc
