#pragma once
#include <cstdint>
#include <string>

#include "board/model/level_info.h"
#include "board/model/level_metadata.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "progression/menu/book_tile_view.h"

namespace Sticker {
class LevelMode;
}

namespace Sticker::UI {

// A book on the main shelf, and the base of the other shelves' tiles: shows from the
// player's data whether the book is locked, in progress or complete, and raises onSelect
// with its level when an open book is tapped.
class BookUI : public Engine::Component {
 public:
  LevelMetadata metadata;
  LevelInfo data;
  bool IsLocked = false;
  bool useCustomIsLocked = false;
  bool hideLevelProgress = false;
  // False when the book's descriptor is missing or refused: the tile keeps its place on
  // the shelf, says so and cannot be opened.
  bool isAvailable = true;
  BookTileView view;
  Engine::Event<int64_t> onSelect;

  static constexpr const char* NotAvailableText = "Not available";

  virtual const Sticker::LevelMode& LevelMode() const;
  int64_t Level() const { return metadata.levelNumber; }
  int32_t PlacedCount() const { return static_cast<int32_t>(data.placedStickers.size()); }
  bool IsComplete() const { return isAvailable && PlacedCount() >= metadata.stickerCount; }
  // "unavailable", "locked", "open" or "complete", as the shelf shows it; a tile not shown
  // yet (its page was never open) as it will show, from the player's data.
  std::string StateName() const;

  // Recomputes IsLocked from the player's progress (unless the lock is the tile's own).
  void RefreshLock();
  // Whether the player's progress keeps the book locked.
  virtual bool IsLockedByProgress() const;
  // A variant adds its own marks only to an available book.
  virtual void UpdateUI();
  virtual void ButtonSelect_OnClick();
  void ForceUnlock();

 protected:
  void Start() override;

 private:
  bool started_ = false;
};

}  // namespace Sticker::UI
