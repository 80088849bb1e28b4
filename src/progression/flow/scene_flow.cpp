/*
 * Turns the three moves between menu and game into one checked path through Change, which settles
 * the target, refuses a move during a transition, saves when the game is left, and then starts the
 * change.
 */
#include "progression/flow/scene_flow.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "progression/flow/loading_controller.h"
#include "progression/model/level_mode.h"
#include "progression/model/level_selection.h"
#include "progression/model/scene_names.h"
#include "services/orvo_controller.h"

namespace Sticker {

bool SceneFlow::Change(const std::string& from, const std::string& next, bool unloadAssets) {
  std::string to = next;
  // Without a menu scene, GoToMenu becomes a move from the game scene to itself, on main level 1.
  if (to == kMenuScene && !Engine::World::Get().scenes().IsRegistered(kMenuScene)) {
    Engine::Log::Info("No menu scene: opening main level 1 instead");
    LevelSelection::Select(LevelMode::Normal, 1);
    to = kGameScene;
  }
  auto* loading = LoadingController::Instance();
  // Checked before the save, so a refused move does not start one.
  if (loading && loading->IsTransitioning()) {
    Engine::Log::Warning("A scene change to \"" + to + "\" was refused: another one is running.");
    return false;
  }
  if (auto* services = Orvo::OrvoController::Instance(); services && from == kGameScene)
    services->SaveProgressInBackground();
  if (to == kGameScene)
    Engine::Log::Info("Opening " + LevelSelection::SelectedMode().id + " level " +
                      std::to_string(LevelSelection::SelectedLevel()));
  if (loading) return loading->SceneTransition(from, to, unloadAssets, {});
  // With no loading controller the scene loads directly, without the page; true then means the
  // load was requested, not that it is done.
  Engine::World::Get().scenes().LoadSceneAsync(to);
  return true;
}

bool SceneFlow::GoToMenu() { return Change(kGameScene, kMenuScene, true); }

bool SceneFlow::ReloadGame() { return Change(kGameScene, kGameScene, true); }

bool SceneFlow::OpenGame() { return Change(kMenuScene, kGameScene, false); }

}  // namespace Sticker
