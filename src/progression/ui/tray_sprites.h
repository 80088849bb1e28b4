#pragma once
#include <memory>

namespace Engine {
class Sprite;
}

namespace Sticker::UI {

// The tray's and the HUD's little pieces of art, drawn in code so the play screen needs no
// image files of its own. All are white (or self-coloured icons) at 100 pixels per unit.
class TraySprites {
 public:
  // A white rounded rectangle, 9-sliced at the corners, that tints to any colour.
  static std::shared_ptr<Engine::Sprite> RoundedRect(int radius);
  // A soft blurred rounded rectangle for drop shadows, 9-sliced so it stretches to any size.
  // Its opaque core sits `blur` pixels in from every edge.
  static std::shared_ptr<Engine::Sprite> SoftShadow(int radius, int blur);
  // A white disc.
  static std::shared_ptr<Engine::Sprite> Disc(int diameter);
  // The shape of a picture in flat white, its edges' softness kept: tinted, a silhouette
  // that reads the same whatever the picture's colours. Same size, pivot and scale.
  static std::shared_ptr<Engine::Sprite> Silhouette(const Engine::Sprite& source);
  // The counter's icon in the normal mechanic: a golden star with a dark rim.
  static std::shared_ptr<Engine::Sprite> StarIcon(int size);
  // The counter's icon in the reverse mechanic: a magnifying glass.
  static std::shared_ptr<Engine::Sprite> MagnifierIcon(int size);
};

}  // namespace Sticker::UI
