#pragma once
#include <vector>

namespace Engine {
class SpriteRenderer;
}

namespace Sticker {

class GameController;

// How the board's pieces stack: the frame around the main picture, the sorting orders it
// settles, and the depth push that lifts a sticker above the picture while it is peeled on.
class BoardLayout {
 public:
  explicit BoardLayout(GameController& board) : board_(board) {}

  // Builds the frame around the main picture, one order above its highest background.
  void SetupBorders();
  const std::vector<Engine::SpriteRenderer*>& Borders() const { return borders_; }

  // Pushes the picture's parts behind or in front of the sticker being peeled on.
  void UpdateStickersZPosition(int stickerIndex);
  // Puts every part back on the picture's plane once the peel is over.
  void ResetStickersZPosition();

 private:
  GameController& board_;
  std::vector<Engine::SpriteRenderer*> borders_;
};

}  // namespace Sticker
