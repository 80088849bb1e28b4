#pragma once
#include "engine/core/math.h"

namespace Sticker {

// The gift boxes hidden under some slots. Shown and timed out by the gift display, which
// is not part of the board yet.
class SecretGifts {
 public:
  static void ShowSecretGift(Engine::Vector3 stickerPosition, Engine::Vector2 stickerSize, int placedStickersCount) {
    (void)stickerPosition;
    (void)stickerSize;
    (void)placedStickersCount;
  }
  static void CheckSecretGift(int placedStickersCount) { (void)placedStickersCount; }
};

}  // namespace Sticker
