/*
 * Builds the main picture's frame and moves the board's parts along z around the sticker being
 * peeled on. Which side a part goes to follows from comparing its sorting order with that
 * sticker's order. A push works on the open nested book if there is one, otherwise on the main
 * book, and the reset afterwards brings the parts back to depth 0. Background 0 of a book is never
 * moved, so it stays as the fixed plane behind the rest.
 */
#include "board/board_layout.h"

#include <algorithm>

#include "board/game_controller.h"
#include "board/items/background.h"
#include "board/items/book.h"
#include "board/items/sticker_slot.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

namespace Sticker {

using Engine::Vector2;
using Engine::Vector3;

namespace {

// The frame piece is drawn a little behind the picture's own plane.
constexpr float kBorderDepth = 0.5f;

// Changes the local z alone, so a part keeps its place on the picture.
void SetDepth(Engine::Transform* t, float z) {
  Vector3 p = t->localPosition();
  p.z = z;
  t->SetLocalPosition(p);
}

}  // namespace

// Needs a main book whose first background exists, since its bounds give the frame's inner edge.
// Each call adds new pieces to the list, so it is meant for set-up.
void BoardLayout::SetupBorders() {
  Items::Book* main = board_.MainBook();
  Background* base = main->backgrounds[0];
  Engine::Bounds b = base->Renderer()->bounds();
  // The stored order is only ever raised here, and it must be settled before the frame's orders
  // are derived from it.
  for (Background* bg : main->backgrounds)
    if (bg) main->content.highSortingOrder = std::max(main->content.highSortingOrder, bg->GetSortingOrder());
  const int order = main->content.highSortingOrder;
  const float c = main->bookData.EffectiveBorderWidth();
  const float minX = b.min().x, maxX = b.max().x, minY = b.min().y, maxY = b.max().y;
  const float w = maxX - minX, h = maxY - minY;
  const float cx = b.center.x, cy = b.center.y;

  auto piece = [&](const char* name, const std::shared_ptr<Engine::Sprite>& sprite, Vector3 at, Vector2 size,
                   int sortingOrder) {
    // A missing sprite leaves its piece out, so the border list can be shorter than five.
    if (!sprite) return;
    auto* go = Engine::GameObject::Create(name, board_.transform());
    go->transform()->SetPosition(at);
    auto* r = go->AddComponent<Engine::SpriteRenderer>();
    r->SetSprite(sprite);
    r->SetDrawMode(Engine::SpriteDrawMode::Sliced);
    r->SetSize(size);
    r->SetSortingOrder(sortingOrder);
    borders_.push_back(r);
  };
  const std::shared_ptr<Engine::Sprite>& white = board_.spriteBorderWhite;
  // Strips are centred half a border width outside the edge and lengthened by one width at both
  // ends, which closes the corners. With w = 10 and c = 0.5 the top strip is 11 long.
  piece("BorderTop", white, {cx, maxY + c / 2, kBorderDepth}, {w + 2 * c, c}, order + 1);
  piece("BorderBottom", white, {cx, minY - c / 2, kBorderDepth}, {w + 2 * c, c}, order + 1);
  piece("BorderLeft", white, {minX - c / 2, cy, kBorderDepth}, {c, h + 2 * c}, order + 1);
  piece("BorderRight", white, {maxX + c / 2, cy, kBorderDepth}, {c, h + 2 * c}, order + 1);
  if (main->content.comicStrips.empty())
    piece("BorderBlack", board_.spriteBorderBlack, {cx, cy, kBorderDepth}, {w, h}, order + 2);
}

// The index must be a valid slot index; it is used unchecked.
void BoardLayout::UpdateStickersZPosition(int stickerIndex) {
  const std::vector<Items::StickerSlot*>& slots = board_.StickerSlots();
  const int p = slots[stickerIndex]->GetSortingOrder();
  // Parts with a lower order than the sticker go behind, higher ones in front, and a tie takes the
  // depth the caller chose.
  auto behindOrFront = [p](int order, float equal) {
    return order < p ? GameController::PeelDepthBehind : order > p ? GameController::PeelDepthFront : equal;
  };

  Items::StickerSlot* placed = slots[stickerIndex];
  if (Items::Book* nested = board_.CurrentNestedBook()) {
    // Inside a nested book a tie is lifted to the peel depth, lower parts stay at 0, and higher
    // ones go to the nested front depth.
    auto nestedDepth = [p](int order) {
      return order == p ? GameController::PeelDepthFront : order < p ? 0 : GameController::PeelDepthNestedFront;
    };
    for (size_t k = 1; k < nested->backgrounds.size(); ++k)
      if (Background* bg = nested->backgrounds[k]) SetDepth(bg->transform(), nestedDepth(bg->GetSortingOrder()));
    for (Engine::SpriteRenderer* r : nested->nestedForeignStickers)
      if (r) SetDepth(r->transform(), nestedDepth(r->sortingOrder()));
    const bool onNested = board_.GetBookParent(stickerIndex) == nested;
    // This loop covers the slots of both books. When the sticker does not belong to the open book,
    // they all return to 0.
    for (Items::StickerSlot* s : slots) {
      float z = 0;
      if (onNested)
        z = s == placed                    ? GameController::PeelDepthFront
            : s->GetSortingOrder() <= p ? 0
                                           : GameController::PeelDepthNestedFront;
      SetDepth(s->transform(), z);
    }
    // With a nested book open, the main book's backgrounds and foreign stickers keep their depth.
    return;
  }

  Items::Book* main = board_.MainBook();
  for (Items::StickerSlot* s : slots) {
    if (board_.GetBookParent(*s) != main) continue;
    const int order = s->GetSortingOrder();
    // The shine stops on slots below the sticker; the reset starts it again.
    if (order < p) s->PauseShineEffect();
    // On a tie, other filled slots come to the front, while the sticker itself and empty slots
    // stay at 0.
    SetDepth(s->transform(), behindOrFront(order, s->IsFilled() && s != placed ? GameController::PeelDepthFront : 0));
  }
  // A background that ties with the sticker inherits the depth of the one before it in the list.
  // With orders 3, 5, 7 and a sticker at 5, the depths are behind, behind, front; a tie at the
  // very start gets 0.
  float previous = 0;
  for (size_t k = 1; k < main->backgrounds.size(); ++k) {
    Background* bg = main->backgrounds[k];
    if (!bg) continue;
    previous = behindOrFront(bg->GetSortingOrder(), previous);
    SetDepth(bg->transform(), previous);
  }
  for (Engine::SpriteRenderer* r : main->nestedForeignStickers)
    if (r) SetDepth(r->transform(), behindOrFront(r->sortingOrder(), 0));
}

void BoardLayout::ResetStickersZPosition() {
  Items::Book* nested = board_.CurrentNestedBook();
  for (Items::StickerSlot* s : board_.StickerSlots()) {
    SetDepth(s->transform(), 0);
    // With a nested book still open, the paused shine is left paused.
    if (!nested) s->ContinueShineEffect();
  }
  Items::Book* main = board_.MainBook();
  for (size_t k = 1; k < main->backgrounds.size(); ++k)
    if (Background* bg = main->backgrounds[k]) SetDepth(bg->transform(), 0);
  for (Engine::SpriteRenderer* r : main->nestedForeignStickers)
    if (r) SetDepth(r->transform(), 0);
  // The nested book's parts are put back only while that book is still the current one, so the
  // reset has to run before it closes.
  if (nested) {
    for (size_t k = 1; k < nested->backgrounds.size(); ++k)
      if (Background* bg = nested->backgrounds[k]) SetDepth(bg->transform(), 0);
    for (Engine::SpriteRenderer* r : nested->nestedForeignStickers)
      if (r) SetDepth(r->transform(), 0);
    board_.SetIsTutorialNestedRunning(false);
  }
}

}  // namespace Sticker
