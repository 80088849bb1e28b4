/*
 * Builds the card a closed page shows, writing the number of the book that opens it into the
 * caller's sentence.
 */
#include "progression/menu/locked_page_view.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "progression/menu/book_tile_view.h"
#include "progression/ui/palette.h"

namespace Sticker::UI {

using namespace Engine;

// Text without a "$" comes back unchanged, and a literal "$" cannot be written. "Win book $" with
// level 12 gives "Win book 12".
std::string LockedPageView::WithLevel(const std::string& text, int64_t level) {
  const std::string number = std::to_string(level);
  std::string out;
  for (char c : text) {
    if (c == '$') out += number;
    else out += c;
  }
  return out;
}

LockedPageView LockedPageView::Build(const std::string& name, Transform* parent, const std::string& text,
                                     int64_t level) {
  constexpr Vector2 kCard{760, 560};
  LockedPageView v;
  RectTransform* area = RectLayout::Stretched(name, parent);
  v.root = area->gameObject();
  MenuWidgets::Shadow(area, {0, 0}, kCard);
  RectTransform* card = RectLayout::Anchored("Card", area, {0.5f, 0.5f}, {0, 0}, kCard);
  // Shared by the card and the padlock's hole, so the hole looks cut through; change both
  // together.
  const Color paper = Color::white();
  MenuWidgets::Panel(card, paper, 48)->raycastTarget = false;
  MenuWidgets::Padlock(card, {0, 90}, 200, paper);
  v.text = MenuWidgets::Label(RectLayout::Anchored("Text", card, {0.5f, 0}, {0, 120}, {640, 150}),
                              WithLevel(text, level), 48, true, Palette::kInk);
  return v;
}

}  // namespace Sticker::UI
