#pragma once

namespace Sticker {

// The hint and compass powerups. They follow the player's progress; until they exist
// there is nothing to follow.
class Powerups {
 public:
  static void OnPowerupNextStep(int stickerIndex) { (void)stickerIndex; }
  static void UpdateCompass() {}
  static bool IsAnyPowerupActive() { return false; }
};

}  // namespace Sticker
