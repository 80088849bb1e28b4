/*
 * Forwards to SceneFlow and drops its result, so a refused move passes silently here.
 */
#include "progression/flow/scene_flow_exit.h"

#include "progression/flow/scene_flow.h"

namespace Sticker {

void SceneFlowExit::GoToMenu() { SceneFlow::GoToMenu(); }

void SceneFlowExit::ReloadGame() { SceneFlow::ReloadGame(); }

}  // namespace Sticker
