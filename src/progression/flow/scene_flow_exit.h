#pragma once
#include "board/ports/level_exit.h"

namespace Sticker {

// The level in play leaves the game screen through the scene flow.
class SceneFlowExit final : public LevelExit {
 public:
  void GoToMenu() override;
  void ReloadGame() override;
};

}  // namespace Sticker
