/*
 * Ties component classes to the text names under which the engine's shared component registry
 * knows them. It has to run before anything looks one of these names up.
 */
#include "board/board_types.h"

#include "board/items/background.h"
#include "board/items/book.h"
#include "board/items/custom_nested_complete_controller.h"
#include "board/items/nested_book_close_button.h"
#include "board/items/outline_glow.h"
#include "board/items/peel_effect.h"
#include "board/items/sticker_animator.h"
#include "board/items/sticker_piece.h"
#include "board/items/sticker_slot.h"
#include "board/level_options.h"
#include "engine/core/component_registry.h"

namespace Sticker {

void RegisterBoardTypes() {
  auto& registry = Engine::ComponentRegistry::Get();
  // The strings are the lookup keys, so a renamed or moved C++ class must keep its string for
  // existing data to find it. Background and PeelEffect have no Items part in their keys.
  registry.Register<Items::Book>("Sticker.Items.Book");
  registry.Register<Background>("Sticker.Background");
  registry.Register<Items::StickerSlot>("Sticker.Items.StickerSlot");
  registry.Register<Items::StickerPiece>("Sticker.Items.StickerPiece");
  registry.Register<Items::NestedBookCloseButton>("Sticker.Items.NestedBookCloseButton");
  registry.Register<Items::CustomNestedCompleteController>("Sticker.Items.CustomNestedCompleteController");
  registry.Register<Items::OutlineGlow>("Sticker.Items.OutlineGlow");
  registry.Register<Items::StickerAnimator>("Sticker.Items.StickerAnimator");
  registry.Register<PeelEffect>("Sticker.PeelEffect");
  // LevelOptions is registered through its own function, so its key is not listed here.
  LevelOptions::Register();
}

}  // namespace Sticker
