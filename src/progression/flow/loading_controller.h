#pragma once
#include <functional>
#include <string>

#include "engine/core/scene_singleton.h"
#include "progression/flow/page_turn.h"
#include "progression/flow/preloader_screen.h"
#include "progression/flow/progress_panel.h"
#include "progression/flow/resume_screen.h"
#include "progression/flow/scene_change.h"

namespace Engine {
class Transform;
}  // namespace Engine

namespace Sticker {

// The page that covers the screen while content scenes change, the start-up loading screen
// with its progress bar, and the short loading screen around app-open ads. Lives in the
// start scene for the app's whole life, and owns and wires the parts that do each of these.
class LoadingController : public Engine::SceneSingleton<LoadingController> {
 public:
  // Builds the controller, its page, page camera and overlay under `parent`; without one it
  // goes to the persistent scene.
  static LoadingController* Create(Engine::Transform* parent = nullptr);
  // The object layer of the page, which other cameras leave out.
  static int PageLayer() { return PageTurn::PageLayer(); }

  // See SceneChange::Transition: refused, with a warning, while another transition or the
  // start-up loading screen runs.
  bool SceneTransition(const std::string& currentScene, const std::string& nextScene, bool unloadAssets,
                       std::function<void()> additionalAction);
  // The start-up loading screen, then nextScene (see PreloaderScreen::Run). Refused like
  // SceneTransition.
  bool Preloader(const std::string& nextScene, std::function<bool()> isCompleted, std::function<void()> onTimeout = {});
  // The short loading screen (see ResumeScreen).
  void ShowResume(float loadingTime);
  void HideResume();

  // The overlay is up.
  bool IsLoading() const { return page_.IsOverlayShown(); }
  // A scene change (transition or start-up loading screen) runs, from covering to uncovered.
  bool IsTransitioning() const { return sceneChange_.IsRunning(); }

  // The progress panel.
  bool IsDownloadStatusShown() const { return panel_.IsShown(); }
  float downloadProgress() const { return panel_.progress(); }
  const std::string& downloadProgressText() const { return panel_.progressText(); }

  PageTurn& page() { return page_; }
  ProgressPanel& panel() { return panel_; }
  SceneChange& sceneChange() { return sceneChange_; }
  ResumeScreen& resumeScreen() { return resumeScreen_; }

 protected:
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void Build();

  ProgressPanel panel_;
  PageTurn page_{*this, panel_};
  SceneChange sceneChange_{*this, page_, panel_};
  PreloaderScreen preloader_{sceneChange_, page_, panel_};
  ResumeScreen resumeScreen_{*this, sceneChange_, page_, panel_};
};

}  // namespace Sticker
