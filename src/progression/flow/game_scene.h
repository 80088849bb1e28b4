#pragma once
#include "board/ports/board_ports.h"
#include "progression/model/scene_names.h"

namespace Sticker {

// Registers the scene "Game": the board camera, the stage, the level controller with its
// templates, the HUD with the tray, and the UI event system. It hands the level controller
// the level chosen through LevelSelection.
void RegisterGameScene();

// The ports the game screen hands its level controller: the HUD, the camera, the compass,
// the marks and sounds, the result screen, the scene flow, the reports and the downloads.
// They reach whatever of those the scene holds, so a test that builds a board its own way
// installs the same.
BoardPorts GameScreenPorts();

}  // namespace Sticker
