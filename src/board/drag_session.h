#pragma once
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace Sticker {

class GameController;

namespace Items {
class StickerPiece;
class StickerSlot;
}  // namespace Items

// A tray tile pressed, dragged and released: the piece spawned on the press and held above
// the finger, the drop judged on the release, and what a placement sets off on the picture
// (the peel, the reveals, the secret gifts, the count).
class DragSession {
 public:
  explicit DragSession(GameController& board) : board_(board) {}

  // Tray tile input (screen pixels).
  void OnClicked(int stickerIndex, int stickerUIIndex, Engine::Vector2 position);
  void OnDragged(int stickerIndex, Engine::Vector2 position);
  void OnReleased(int stickerIndex, int stickerUIIndex, Engine::Vector2 position);
  // Coming back from the background ends a drag where the sticker was left.
  void ReleaseWhereLeft();

  void HandleCorrectPlacement(Items::StickerPiece* piece, int stickerIndex, int stickerUIIndex);
  void HandleIncorrectPlacement(Items::StickerPiece* piece, int stickerUIIndex);
  // The slot lies behind the tray: its top edge is not above the tray's.
  bool IsSlotOverBoardUI(int stickerIndex) const;
  void SetSlotToFilled(Items::StickerPiece* piece, int stickerIndex, bool animate);
  // A saved or build sticker: on the picture at once, no peel, no sound.
  void SetSlotToFilledDirectly(Items::StickerPiece* piece, int stickerIndex);
  // Places the next `count` stickers of the tray at once, without the peel.
  void DebugPlace(int count);

  Items::StickerPiece* SpawnPiece(int stickerIndex, bool withSound);
  // The world point under a screen pixel, on the picture's plane.
  Engine::Vector3 GetInputPosition(Engine::Vector2 screenPosition) const;
  // How far above the finger a sticker is held while dragged.
  Engine::Vector2 PickupOffset(int stickerIndex) const;

  bool IsStillDragged() const { return isStillDragged_; }
  Items::StickerPiece* Piece() const;
  // Kept while the piece is dragged and after, until the next press.
  int StickerIndex() const { return stickerIndex_; }
  Engine::Vector2 Offset() const { return offset_; }

 private:
  void PlaceAtFinger(Engine::Vector2 screenPosition);
  bool IsPointOverTray(Engine::Vector3 worldPoint) const;
  void End();
  void OnPeelComplete(int stickerIndex, bool animate);
  void RevealStickers(int stickerIndex, bool animate);
  void HandleSecretGift(int stickerIndex);
  void AfterPlacement(int stickerIndex);

  GameController& board_;
  Engine::Weak<Items::StickerPiece> piece_;
  int stickerIndex_ = -1;
  int stickerUIIndex_ = -1;
  Engine::Vector2 offset_;
  bool isStillDragged_ = false;
};

}  // namespace Sticker
