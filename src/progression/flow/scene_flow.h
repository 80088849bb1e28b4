#pragma once
#include <string>

namespace Sticker {

// Moves between the game's screens behind the page-turn transition. The progress is saved
// as the game screen is left, while the level in play can still store its state. A move
// asked for while another runs is refused (the transition says so in the log).
class SceneFlow {
 public:
  // From the game screen to the menu.
  static bool GoToMenu();
  // Opens the game screen afresh on the selected level.
  static bool ReloadGame();
  // From the menu to the game screen on the selected level.
  static bool OpenGame();

 private:
  static bool Change(const std::string& from, const std::string& to, bool unloadAssets);
};

}  // namespace Sticker
