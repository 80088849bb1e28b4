#pragma once

namespace Sticker {

// Moves between the game's screens. The progress is saved as the game screen is left,
// while the level in play can still store its state.
class SceneFlow {
 public:
  // The menu when the app has one; otherwise main level 1 is opened again (logged).
  static void GoToMenu();
  // Opens the game screen afresh on the selected level.
  static void ReloadGame();
};

}  // namespace Sticker
