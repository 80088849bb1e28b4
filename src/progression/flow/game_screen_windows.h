#pragma once
#include "board/ports/in_game_windows.h"

namespace Sticker {

// The windows the game screen opens over the level: the free prize's popup and the ad
// break's panel, whichever ones the scene holds now.
class GameScreenWindows : public InGameWindows {
 public:
  bool IsShowingInGameUI() const override;
  bool IsShowingAdBreak() const override;
};

}  // namespace Sticker
