#pragma once

namespace Sticker {

inline constexpr const char* kGameScene = "Game";
inline constexpr const char* kMenuScene = "Menu";

// Registers the scene "Game": the board camera, the stage, the level controller with its
// templates, the HUD with the tray, and the UI event system. It plays the level chosen
// through LevelSelection.
void RegisterGameScene();

}  // namespace Sticker
