#pragma once

namespace Sticker {

// Sounds and vibration that answer the player on the board.
class BoardFeedback {
 public:
  virtual void PlayPickupSFX() = 0;
  virtual void PlayCorrectSFX() = 0;
  virtual void PlayWrongSFX() = 0;
  virtual void PlayClickSFX() = 0;
  // Heard when the last sticker lands, before the picture fills with colour.
  virtual void PlayLevelCompleteSFX() = 0;
  virtual void PlayNestedBookCompleteSFX() = 0;
  // The last comic-strip panel of a picture completes.
  virtual void PlayComplete2xSFX() = 0;
  // A short tap for a sticker that landed.
  virtual void Haptic() = 0;
  // A long buzz for a wrong drop.
  virtual void Vibrate() = 0;

 protected:
  ~BoardFeedback() = default;
};

}  // namespace Sticker
