#pragma once
#include <memory>

namespace Engine {
class Sprite;
}

namespace Sticker {

// The game screen's own pictures, drawn in code: the frame around the main picture and the
// parts every nested book gets.
class BoardSprites {
 public:
  // Solid white, 9-sliced: the frame pieces stretch to any size.
  static std::shared_ptr<Engine::Sprite> BorderWhite();
  // A thin dark rim with a clear middle, 9-sliced: drawn over the picture's edge.
  static std::shared_ptr<Engine::Sprite> BorderBlack();
  // A plain white square for tinted overlays.
  static std::shared_ptr<Engine::Sprite> Square();
  // A round white button with a dark cross.
  static std::shared_ptr<Engine::Sprite> CloseButton();
};

}  // namespace Sticker
