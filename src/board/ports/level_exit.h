#pragma once

namespace Sticker {

// Where the level in play leads out of the game screen. A move asked for while another
// runs is refused.
class LevelExit {
 public:
  virtual void GoToMenu() = 0;
  // Opens the game screen afresh on the selected level.
  virtual void ReloadGame() = 0;

 protected:
  ~LevelExit() = default;
};

}  // namespace Sticker
