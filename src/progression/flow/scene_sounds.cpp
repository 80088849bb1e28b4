/*
 * Creates a sound controller object for the scene and loads its clips before handing it the app's
 * music switch.
 */
#include "progression/flow/scene_sounds.h"

#include "engine/core/game_object.h"
#include "playscreen/effects/sound_controller.h"
#include "progression/flow/app_controller.h"

namespace Sticker {

SoundController* AddSceneSounds(const std::string& bgmName) {
  auto* sounds = Engine::GameObject::Create("SoundController")->AddComponent<SoundController>();
  sounds->LoadClips(bgmName);
  // Without an app controller, toggleBGM keeps the component's own default.
  if (const AppController* app = AppController::Instance()) sounds->toggleBGM = app->toggleBGM;
  return sounds;
}

}  // namespace Sticker
