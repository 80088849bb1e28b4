/*
 * Holds the fixed table of colour sets, turning hex strings into Color values when it is first
 * asked for.
 */
#include "bookgen/palette.h"

namespace BookGen {
namespace {

// Palette keeps name as a view without copying the text, so callers must pass something that
// outlives it, such as the string literals below.
Palette Make(std::string_view name, std::initializer_list<std::string_view> colors, std::string_view pastel) {
  Palette p{name, {}, Color::Hex(pastel)};
  for (std::string_view c : colors) p.colors.push_back(Color::Hex(c));
  return p;
}

}  // namespace

std::span<const Palette> Palette::All() {
  // Built once, on the first call, and kept until the program ends, so the returned span stays
  // valid. Palettes have five or six colours; none may be empty, because At takes the index modulo
  // the size.
  static const std::vector<Palette> palettes = {
      Make("sunny", {"#e8554e", "#f39a3d", "#ffd23f", "#6cc070", "#4a8fd8", "#9b6fc8"}, "#fdf3e1"),
      Make("berry", {"#d6456b", "#f28cb1", "#9b6fc8", "#5b6fd6", "#ffc857"}, "#fbeef3"),
      Make("ocean", {"#1f8a9e", "#3fb8af", "#7fd1c7", "#4a8fd8", "#ffd23f", "#ff8a5b"}, "#e6f6f8"),
      Make("meadow", {"#5aa94f", "#9bd15d", "#ffd23f", "#f39a3d", "#e8554e"}, "#eef8e4"),
      Make("candy", {"#ff7aa2", "#ffb347", "#fff07a", "#7fd6a4", "#7ab8ff", "#c59bff"}, "#fff2f6"),
      Make("autumn", {"#c8553d", "#f28f3b", "#f6c453", "#8cae5c", "#b07a4f"}, "#fbf0e0"),
      Make("jewel", {"#2e86de", "#8e44ad", "#e84393", "#00b894", "#fdcb6e", "#e17055"}, "#f1eefa"),
      Make("tropical", {"#ff6b6b", "#feca57", "#48dbfb", "#1dd1a1", "#ff9ff3", "#5f27cd"}, "#eefaf7"),
      Make("sunset", {"#ff6f59", "#ff9f43", "#ffd166", "#ef476f", "#7b5ea7"}, "#fff1e6"),
      Make("garden", {"#f7797d", "#fbd786", "#4ecdc4", "#6cc070", "#a78bfa", "#4a8fd8"}, "#f3f9ee"),
  };
  return palettes;
}

}  // namespace BookGen
