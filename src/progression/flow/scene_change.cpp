/*
 * Runs one scene change at a time as a coroutine, with running_ as the lock: Run takes it and
 * Finish gives it back once the page has turned away. The page and the scene manager report
 * through callbacks, which the coroutines turn into waits on shared flags. A transition covers the
 * screen, runs the caller's action, unloads, loads and uncovers, in that order.
 */
#include "progression/flow/scene_change.h"

#include <memory>
#include <utility>

#include "engine/assets/resources.h"
#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "progression/flow/page_turn.h"
#include "progression/flow/progress_panel.h"

namespace Sticker {

namespace {

// A flag a sequence waits on and a callback raises; shared, so a callback that comes after
// the sequence has gone writes into nothing that matters.
using Flag = std::shared_ptr<bool>;
Flag NewFlag() { return std::make_shared<bool>(false); }
// The callback holds its own reference to the flag, which keeps it alive however late the call
// comes.
std::function<void()> Raiser(const Flag& flag) {
  return [flag] { *flag = true; };
}
Engine::WaitUntil Until(const Flag& flag) {
  return Engine::WaitUntil([flag] { return *flag; });
}
// Until the unload reports back, or the scene is gone another way (which would leave the
// report uncalled).
Engine::WaitUntil UntilUnloaded(const Flag& done, const std::string& scene) {
  return Engine::WaitUntil([done, scene] { return *done || !Engine::World::Get().scenes().GetSceneByName(scene); });
}

}  // namespace

SceneChange::SceneChange(const Engine::Component& owner, PageTurn& page, ProgressPanel& panel)
    : owner_(owner), page_(page), panel_(panel) {}

bool SceneChange::Transition(const std::string& currentScene, const std::string& nextScene, bool unloadAssets,
                             std::function<void()> additionalAction) {
  return Run("Scene change to '" + nextScene + "'",
             TransitionSequence(currentScene, nextScene, unloadAssets, std::move(additionalAction)));
}

bool SceneChange::Run(const std::string& what, Engine::Routine change) {
  if (running_) {
    Engine::Log::Warning(what + " refused: another scene change is running.");
    return false;
  }
  // Taken before the sequence starts, so that a change asked for from inside it is already
  // refused.
  running_ = true;
  Engine::StartSequence(&owner_, std::move(change));
  return true;
}

void SceneChange::Step(std::string_view name) { onStep.Invoke(name); }

void SceneChange::Uncover(std::function<void()> whenAway) {
  Step("uncover");
  page_.Hide(std::move(whenAway));
}

// A change passed to Run has to reach this call, or running_ stays set and later changes are
// refused.
void SceneChange::Finish() {
  Uncover([this] { running_ = false; });
}

Engine::Routine SceneChange::TransitionSequence(std::string currentScene, std::string nextScene, bool unloadAssets,
                                                std::function<void()> additionalAction) {
  // A plain transition shows no progress, so a panel left from a loading screen goes before the
  // overlay comes up.
  panel_.HideNow();
  Step("cover");
  Flag covered = NewFlag();
  page_.Show(Raiser(covered));
  co_await Until(covered);
  Step("action");
  // Runs behind the page with the old scene still loaded, so the action can still use what is in
  // it.
  if (additionalAction) additionalAction();
  Step("unload");
  co_await UnloadScene(currentScene);
  // Comes after the unload, because until then the old scene still uses its assets.
  if (unloadAssets) Engine::Resources::UnloadUnused();
  Step("load");
  co_await LoadScene(nextScene);
  Finish();
}

Engine::Routine SceneChange::UnloadScene(std::string name) {
  if (name.empty()) co_return;
  Engine::SceneManager& scenes = Engine::World::Get().scenes();
  Engine::Scene* scene = scenes.GetSceneByName(name);
  // The persistent scene is never unloaded; a request for it counts as nothing to unload, and the
  // change goes on to its load step.
  if (!scene || scene == &scenes.persistentScene()) {
    Engine::Log::Warning("Scene '" + name + "' is not loaded; nothing to unload.");
    co_return;
  }
  Flag done = NewFlag();
  scenes.UnloadSceneAsync(name, Raiser(done));
  co_await UntilUnloaded(done, name);
}

Engine::Routine SceneChange::LoadScene(std::string name) {
  Engine::SceneManager& scenes = Engine::World::Get().scenes();
  if (!scenes.IsRegistered(name)) {
    Engine::Log::Error("Scene '" + name + "' is not registered; the loading page uncovers what is there.");
    // Returning normally lets the caller go on to Finish, so the page does not stay over the
    // screen.
    co_return;
  }
  Flag done = NewFlag();
  scenes.LoadSceneAsync(name, Engine::LoadSceneMode::Additive, Raiser(done));
  co_await Until(done);
}

}  // namespace Sticker
