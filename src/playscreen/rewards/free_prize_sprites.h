#pragma once
#include <memory>

#include "rewards/free_prize/prize_tier.h"

namespace Engine {
class Sprite;
}

namespace Sticker::UI {

// The free prize's drawn art: the gift of each tier as a box and its lid (drawn apart, so
// the lid can rise off the box), the opened box, the checkpoint tick and a confetti flake.
// Each is painted once per size and tier and shared.
class FreePrizeSprites {
 public:
  // The box with its ribbon, filling the lower part of the square; the lid sits above it.
  static std::shared_ptr<Engine::Sprite> GiftBottom(PrizeTier tier, int size);
  // The lid with its bow, in the upper part of the square, so box and lid share one rectangle.
  static std::shared_ptr<Engine::Sprite> GiftTop(PrizeTier tier, int size);
  // The box open and empty, its lid gone, a glow rising from it.
  static std::shared_ptr<Engine::Sprite> GiftOpened(PrizeTier tier, int size);
  static std::shared_ptr<Engine::Sprite> Check(int size);
  static std::shared_ptr<Engine::Sprite> Confetti(int size);
};

}  // namespace Sticker::UI
