#pragma once

namespace Sticker {

// Sounds and vibration that answer the player on the board. Until the sound bank exists
// each sound is a log line; vibration goes to the device.
class BoardFeedback {
 public:
  static void PlayPickupSFX();
  static void PlayCorrectSFX();
  static void PlayWrongSFX();
  static void PlayClickSFX();
  // A short tap for a sticker that landed.
  static void Haptic();
  // A long buzz for a wrong drop.
  static void Vibrate();
};

}  // namespace Sticker
