#pragma once
#include <functional>
#include <memory>

#include "engine/core/event.h"
#include "engine/core/math.h"

namespace Engine {
class Sprite;
}

namespace Sticker::UI {
class CustomStickerUI;
}

namespace Sticker {

// What the level in play asks of its tiles, set on every tile when the level is set up,
// before the first Initialize.
struct TrayTileContext {
  // Stickers are peeled off the picture back into the tray.
  bool isReverse = false;
  // Reverse mechanic: whether the tray is fed page by page (tiles wait hidden until shown).
  bool isNormalSpawn = true;
  // Hard and daily levels: custom tiles show no number badge.
  bool hideBadges = false;
};

// One tile of the tray as the board drives it: what it shows, and the press, drag and
// release the player makes on it (screen pixels, origin top-left).
class TrayTile {
 public:
  // stickerIndex, stickerUIIndex, position, isOverUIObject.
  using PressEvent = Engine::Event<int, int, Engine::Vector2, bool>;
  // stickerIndex, position, isOverUIObject.
  using DragEvent = Engine::Event<int, Engine::Vector2, bool>;

  virtual PressEvent& Clicked() = 0;
  virtual DragEvent& Dragged() = 0;
  virtual PressEvent& Released() = 0;

  virtual void SetContext(const TrayTileContext& context) = 0;
  virtual void Initialize(std::shared_ptr<Engine::Sprite> outlineSprite, std::shared_ptr<Engine::Sprite> coloredSprite,
                          int stickerIndex) = 0;
  virtual void InitializeWithCustomStickerUI(UI::CustomStickerUI* customStickerUI,
                                             std::shared_ptr<Engine::Sprite> coloredSprite, int stickerIndex) = 0;
  // Available: the sticker ready to be picked up.
  virtual void Show() = 0;
  // Silhouette: the sticker's shape while its piece is away from the tray.
  virtual void Hide() = 0;
  // Empty: no picture, no badge.
  virtual void ResetUI() = 0;
  // The tile answers a tap on its sticker on the board: the sticker's own look, then it
  // shrinks away; `onComplete` runs once the picture is gone.
  virtual void RevealSprite(std::function<void()> onComplete) = 0;
  virtual void SetIsFilled() = 0;
  virtual void UpdateUIIndex() = 0;

  virtual bool ShownInBoardUI() const = 0;
  virtual bool IsFilled() const = 0;
  virtual int StickerIndex() const = 0;
  virtual int StickerUIIndex() const = 0;
  virtual bool IsInteractable() const = 0;

  // The tile's place in the tray's row: its anchored position and its order among its
  // siblings.
  virtual Engine::Vector2 RowPosition() const = 0;
  virtual void SetRowPosition(Engine::Vector2 anchoredPosition) = 0;
  virtual void SetRowOrder(int siblingIndex) = 0;

 protected:
  ~TrayTile() = default;
};

}  // namespace Sticker
