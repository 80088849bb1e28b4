#pragma once
#include <memory>

namespace Engine {
class Sprite;
}

namespace Sticker::UI {

// The HUD's icons, drawn in code at 100 pixels per unit, self-coloured.
class HudSprites {
 public:
  // A house with a chimney and a door: the way back to the menu.
  static std::shared_ptr<Engine::Sprite> HomeIcon(int size);
  // A red heart with a small highlight: one life.
  static std::shared_ptr<Engine::Sprite> HeartIcon(int size);
  // A golden key lying on its side.
  static std::shared_ptr<Engine::Sprite> KeyIcon(int size);
  // An arrow down into a tray: save the picture.
  static std::shared_ptr<Engine::Sprite> DownloadIcon(int size);
};

}  // namespace Sticker::UI
