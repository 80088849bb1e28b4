#pragma once
#include "engine/core/math.h"

namespace Sticker {

class GameController;
namespace Items {
class StickerPiece;
}

// Taps on the board: a tap on a placed sticker that triggers a nested book opens the book.
// A press that turned into a drag, of the camera or of a sticker, is no tap.
class BoardTaps {
 public:
  explicit BoardTaps(GameController& board) : board_(board) {}

  // Reads this frame's press and release.
  void Update();
  // The press under way is a drag: its release opens nothing.
  void PreventNestedBookOpen() { preventNestedBookOpened_ = true; }

  // The placed sticker a tap at this point reaches: of the stickers whose colliders answer
  // there, the one drawn on top (sorting order above 0); null for none. `bookHit`, when
  // given, tells whether a book's own collider answered too.
  static Items::StickerPiece* TouchedSticker(Engine::Vector3 worldPoint, bool* bookHit = nullptr);

 private:
  void OpenTouchedSticker(Engine::Vector3 worldPoint);

  GameController& board_;
  bool preventNestedBookOpened_ = false;
};

}  // namespace Sticker
