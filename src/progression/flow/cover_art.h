#pragma once
#include <memory>

namespace Engine {
class Sprite;
class Texture;
}  // namespace Engine

namespace Sticker {

// The loading screen's pictures, painted here so the loading screen needs no file: the
// sticker-book cover the page carries, and the rounded sprite of the progress bar.
class CoverArt {
 public:
  // The cover for a screen of this size: a fixed width, and the screen's proportions within
  // a half and three times as tall as wide.
  static std::shared_ptr<Engine::Texture> ForScreen(int screenWidth, int screenHeight);
  // Paper, a frame, the title and a few stickers.
  static std::shared_ptr<Engine::Texture> Paint(int width, int height);
  // A white rounded rectangle with corners of this radius in pixels, 9-sliced.
  static std::shared_ptr<Engine::Sprite> RoundedSprite(int radius);
};

}  // namespace Sticker
