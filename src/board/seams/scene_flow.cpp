#include "board/seams/scene_flow.h"

#include "board/game_scene.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "progression/level_selection.h"

namespace Sticker {

void SceneFlow::GoToMenu() {
  auto& scenes = Engine::World::Get().scenes();
  if (scenes.IsRegistered(kMenuScene)) {
    scenes.LoadSceneAsync(kMenuScene);
    return;
  }
  Engine::Log::Info("No menu scene: opening main level 1 instead");
  LevelSelection::Select(LevelMode::Normal, 1);
  scenes.LoadSceneAsync(kGameScene);
}

}  // namespace Sticker
