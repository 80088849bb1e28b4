/*
 * Creates the long-lived objects in the order start-up needs them: the services and app
 * controllers are configured first, the loading page and the popup overlay follow, and StartUp
 * comes last. The objects created here directly, and the overlay, are marked to survive scene
 * loads.
 */
#include "progression/flow/start_scene.h"

#include "engine/assets/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas_group.h"
#include "progression/flow/app_controller.h"
#include "progression/flow/loading_controller.h"
#include "progression/model/user_data.h"
#include "progression/ui/overlay_ui_controller.h"
#include "services/orvo_controller.h"
#include "services/ui/fade_controller.h"

namespace Sticker {

namespace {
// Popups dim the screen under them, over the HUD; the fade covers everything but alerts.
constexpr int kOverlaySortOrder = 20000;
constexpr float kOverlayOpacity = 0.7f;
// Above the loading canvas at PageTurn::OverlaySortingOrder (30000), while the popup overlay at
// 20000 stays below it.
constexpr int kFadeSortOrder = 31000;
}  // namespace

void BuildStartScene(const StartSceneOptions& options) {
  auto* servicesGo = Engine::GameObject::Create("OrvoController");
  Engine::DontDestroyOnLoad(servicesGo);
  auto* orvo = servicesGo->AddComponent<Orvo::OrvoController>();
  orvo->SetSave(options.save);
  // The id is passed as a getter and a setter, so the services read and write it through UserData.
  orvo->SetPlayerId({[] { return UserData::UserID(); }, [](const std::string& id) { UserData::SetUserID(id); }});
  orvo->SetFade(Orvo::UI::FadeController::Create(servicesGo->transform(), kFadeSortOrder));
  orvo->SetClickSound(Engine::Resources::LoadAudioClip("Sounds/click"));

  auto* appGo = Engine::GameObject::Create("AppController");
  Engine::DontDestroyOnLoad(appGo);
  auto* app = appGo->AddComponent<AppController>();
  app->openGameDirectly = options.openGameDirectly;
  app->startSpawnMode = options.spawnMode;

  LoadingController::Create();
  auto* overlay = UI::OverlayUIController::Create(nullptr, kOverlaySortOrder, kOverlayOpacity);
  Engine::DontDestroyOnLoad(overlay->gameObject());

  // Start-up runs the app controller, which needs its options and the loading page in place by
  // now.
  orvo->StartUp();
}

}  // namespace Sticker
