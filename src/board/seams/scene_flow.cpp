/*
 * Leaves the level in play by asking for a save first and loading a scene second, so the save
 * request runs before the load begins. Without a registered menu, main level 1 is selected before
 * the game scene is loaded.
 */
#include "board/seams/scene_flow.h"

#include <string>

#include "board/game_scene.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "progression/level_selection.h"
#include "progression/save_progress.h"

namespace Sticker {

void SceneFlow::GoToMenu() {
  SaveProgress::Request.Invoke();
  auto& scenes = Engine::World::Get().scenes();
  if (scenes.IsRegistered(kMenuScene)) {
    scenes.LoadSceneAsync(kMenuScene);
    return;
  }
  Engine::Log::Info("No menu scene: opening main level 1 instead");
  LevelSelection::Select(LevelMode::Normal, 1);
  scenes.LoadSceneAsync(kGameScene);
}

void SceneFlow::ReloadGame() {
  SaveProgress::Request.Invoke();
  Engine::Log::Info("Opening " + LevelSelection::SelectedMode().id + " level " +
                    std::to_string(LevelSelection::SelectedLevel()));
  Engine::World::Get().scenes().LoadSceneAsync(kGameScene);
}

}  // namespace Sticker
