/*
 * Sets up the loading page and passes each request on to the part that handles it. Those parts
 * share one page and one progress panel, so the state of the screen is held there and not here.
 * Create has to run Build before the page is used.
 */
#include "progression/flow/loading_controller.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/input/screen.h"
#include "progression/flow/cover_art.h"

namespace Sticker {

LoadingController* LoadingController::Create(Engine::Transform* parent) {
  Engine::GameObject* root = Engine::GameObject::Create("LoadingController", parent);
  // With a parent, the controller lives and dies with that parent instead.
  if (!parent) Engine::DontDestroyOnLoad(root);
  auto* controller = root->AddComponent<LoadingController>();
  controller->Build();
  return controller;
}

void LoadingController::Build() {
  // The order matters: setting the picture needs the renderer that Build makes, and the first fit
  // also hooks the page's overlay into the render pipeline.
  page_.Build(transform());
  page_.SetPagePicture(CoverArt::ForScreen(Engine::Screen::width(), Engine::Screen::height()));
  page_.FitToScreen();
}

bool LoadingController::SceneTransition(const std::string& currentScene, const std::string& nextScene,
                                        bool unloadAssets, std::function<void()> additionalAction) {
  return sceneChange_.Transition(currentScene, nextScene, unloadAssets, std::move(additionalAction));
}

bool LoadingController::Preloader(const std::string& nextScene, std::function<bool()> isCompleted,
                                  std::function<void()> onTimeout) {
  return preloader_.Run(nextScene, std::move(isCompleted), std::move(onTimeout));
}

void LoadingController::ShowResume(float loadingTime) { resumeScreen_.Show(loadingTime); }

void LoadingController::HideResume() { resumeScreen_.Hide(); }

// Repeated after the updates so that the page follows a resized window or a changed main camera,
// and hooks its overlay again once the pipeline has dropped it.
void LoadingController::LateUpdate() { page_.FitToScreen(); }

void LoadingController::OnDestroy() {
  // Removes the overlay, whose callback points at the page, and kills a running turn without
  // completing it, so its waiting action does not run during destruction.
  page_.Stop();
  panel_.Stop();
}

}  // namespace Sticker
