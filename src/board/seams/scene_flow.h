#pragma once

namespace Sticker {

// Moves between the game's screens.
class SceneFlow {
 public:
  // The menu when the app has one; otherwise main level 1 is opened again (logged).
  static void GoToMenu();
};

}  // namespace Sticker
