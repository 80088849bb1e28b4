#pragma once
#include "board/ports/in_game_windows.h"

namespace Sticker {

// Tells the level about the game screen's ad break, whichever one the scene holds now.
class AdBreakWindow : public InGameWindows {
 public:
  bool IsShowingInGameUI() const override;
  bool IsShowingAdBreak() const override;
};

}  // namespace Sticker
