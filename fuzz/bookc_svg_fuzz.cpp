// Feeds arbitrary bytes to the book compiler's reading of a drawing (XML, Inkscape layers,
// Illustrator switches, gzip, page units) before anything is drawn: a drawing must be refused
// with a message naming the file, or read with a page the game can load; what it hands on to
// be drawn must read again with the same groups.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "book_error.h"
#include "engine/render/texture.h"
#include "svg_structure.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  try {
    const Bookc::SvgStructure svg = Bookc::SvgStructure::Parse(bytes, "book.svg");
    Check(svg.width() > 0 && svg.height() > 0);
    Check(svg.width() <= Engine::Texture::kMaxSide && svg.height() <= Engine::Texture::kMaxSide);
    for (const auto& group : svg.groups())
      Check(group.enclosing >= -1 && group.enclosing < static_cast<int>(svg.groups().size()));
    const Bookc::SvgStructure again = Bookc::SvgStructure::Parse(svg.normalizedText(), "book.svg");
    Check(again.groups().size() == svg.groups().size());
  } catch (const Bookc::BookError& e) {
    Check(std::string_view(e.what()).starts_with("book.svg"));
  }
  return 0;
}
