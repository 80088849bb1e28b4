#pragma once
#include "board/model/spawn_mode.h"

namespace Orvo {
class OrvoSave;
}

namespace Sticker {

struct StartSceneOptions {
  Orvo::OrvoSave* save = nullptr;
  // Open the selected level at once, without the preloader (a developer start).
  bool openGameDirectly = false;
  SpawnMode spawnMode = SpawnMode::Immediate;
};

// Builds the start scene, which lives as long as the app: the services controller with its
// fade, the app controller, the loading page and the shared overlay; then opens the store,
// which runs the app controller's start-up. The first content scene opens on the next frame.
void BuildStartScene(const StartSceneOptions& options);

}  // namespace Sticker
