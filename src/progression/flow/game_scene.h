#pragma once
#include "progression/model/scene_names.h"

namespace Sticker {

// Registers the scene "Game": the board camera, the stage, the level controller with its
// templates, the HUD with the tray, and the UI event system. It plays the level chosen
// through LevelSelection.
void RegisterGameScene();

}  // namespace Sticker
