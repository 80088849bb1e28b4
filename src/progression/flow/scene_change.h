#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/core/sequence.h"

namespace Engine {
class Component;
}  // namespace Engine

namespace Sticker {

class PageTurn;
class ProgressPanel;

// Changes content scenes behind the page, one change at a time: a scene transition, or a
// loading screen that opens a scene. A second change asked for while one runs is refused.
class SceneChange {
 public:
  // The owner runs the changes and stops them when it goes.
  SceneChange(const Engine::Component& owner, PageTurn& page, ProgressPanel& panel);

  // Covers the screen with the page, runs additionalAction, unloads currentScene (an empty
  // name unloads nothing), loads nextScene on top of the start scene and uncovers. Refused
  // like Run.
  bool Transition(const std::string& currentScene, const std::string& nextScene, bool unloadAssets,
                  std::function<void()> additionalAction);
  // Runs a change of the caller's own, which ends with Finish. Refused, with a warning naming
  // `what`, while another change runs.
  bool Run(const std::string& what, Engine::Routine change);
  // A change runs, from covering to uncovered.
  bool IsRunning() const { return running_; }

  // Tells onStep that a step begins.
  void Step(std::string_view name);
  // The "uncover" step: the page turns away, and whenAway runs once it is gone.
  void Uncover(std::function<void()> whenAway);
  // Uncovers; the running change is over once the page is away.
  void Finish();
  // Loads a registered scene on top of the start scene; a name that is not registered is
  // logged and nothing loads.
  static Engine::Routine LoadScene(std::string name);

  // Each step of a change or loading screen as it begins: "cover", "action", "unload",
  // "load", "uncover".
  Engine::Event<std::string_view> onStep;

 private:
  Engine::Routine TransitionSequence(std::string currentScene, std::string nextScene, bool unloadAssets,
                                     std::function<void()> additionalAction);
  static Engine::Routine UnloadScene(std::string name);

  const Engine::Component& owner_;
  PageTurn& page_;
  ProgressPanel& panel_;
  bool running_ = false;
};

}  // namespace Sticker
