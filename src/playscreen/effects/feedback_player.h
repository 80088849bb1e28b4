#pragma once
#include "board/ports/board_feedback.h"

namespace Sticker {

// The board's sounds and vibration: sounds through the scene's sound bank (the click through
// the services controller), vibration to the device.
class FeedbackPlayer final : public BoardFeedback {
 public:
  void PlayPickupSFX() override;
  void PlayCorrectSFX() override;
  void PlayWrongSFX() override;
  void PlayClickSFX() override;
  void PlayLevelCompleteSFX() override;
  void PlayNestedBookCompleteSFX() override;
  void PlayComplete2xSFX() override;
  void Haptic() override;
  void Vibrate() override;
};

}  // namespace Sticker
