/*
 * Owns the objects of each scene and carries out scene loads and unloads. Requests only join a
 * queue; ProcessPending takes them in order, builds a scene by running its registered factory with
 * that scene active, or tears one down through UnloadNow, then calls the request's callback. The
 * persistent scene sits outside the content list, so loads and unloads pass it by.
 */
#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/background_queue.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace Engine {

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() {
  // Sever the hierarchy first so objects can go in any order.
  for (auto& o : objects_) {
    Transform* t = o->transform();
    if (!t) continue;
    t->parent_ = nullptr;
    t->children_.clear();
  }
  objects_.clear();
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> roots;
  for (const auto& o : objects_)
    if (!o->transform()->parent() && !o->IsDestroyRequested()) roots.push_back(o.get());
  return roots;
}

GameObject* Scene::Find(const std::string& name) const {
  for (const auto& o : objects_)
    if (o->name() == name && !o->IsDestroyRequested()) return o.get();
  return nullptr;
}

void Scene::Adopt(std::unique_ptr<GameObject> object) { objects_.push_back(std::move(object)); }

// Hands ownership to the caller without destroying the object; null when this scene does not hold
// it.
std::unique_ptr<GameObject> Scene::Release(GameObject* object) {
  auto it = std::find_if(objects_.begin(), objects_.end(), [&](const auto& p) { return p.get() == object; });
  if (it == objects_.end()) return nullptr;
  std::unique_ptr<GameObject> out = std::move(*it);
  objects_.erase(it);
  return out;
}

SceneManager::SceneManager() : persistent_(std::make_unique<Scene>("Persistent")) { active_ = persistent_.get(); }

void SceneManager::Register(const std::string& name, Factory factory) { factories_[name] = std::move(factory); }

void SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode, Done onLoaded) {
  pending_.push_back({true, name, mode, std::move(onLoaded)});
}

void SceneManager::UnloadSceneAsync(const std::string& name, Done onUnloaded) {
  pending_.push_back({false, name, LoadSceneMode::Single, std::move(onUnloaded)});
}

Scene* SceneManager::GetSceneByName(const std::string& name) const {
  if (persistent_->name() == name) return persistent_.get();
  for (const auto& s : content_)
    if (s->name() == name) return s.get();
  return nullptr;
}

std::vector<Scene*> SceneManager::loadedScenes() const {
  std::vector<Scene*> out{persistent_.get()};
  for (const auto& s : content_) out.push_back(s.get());
  return out;
}

void SceneManager::UnloadNow(const std::string& name) {
  auto it = std::find_if(content_.begin(), content_.end(), [&](const auto& s) { return s->name() == name; });
  if (it == content_.end()) return;
  // The erase below searches again by this pointer, so it does not rely on `it` staying valid
  // while destruction runs.
  Scene* scene = it->get();
  scene->loaded_ = false;
  World& world = World::Get();
  for (GameObject* root : scene->GetRootGameObjects()) Destroy(root);
  // Destroy is deferred, so the flush makes the objects go now, while their scene still exists.
  world.FlushDestroyed();
  // Pictures decoded ahead for the scene are no longer wanted; the rest decode when drawn.
  BackgroundQueue::Shared().Stop();
  // Objects destroyed earlier but not flushed are gone with the scene too.
  content_.erase(std::find_if(content_.begin(), content_.end(), [&](const auto& s) { return s.get() == scene; }));
  // Falls back to the newest scene left: with A, B and C loaded, unloading an active C makes B
  // active.
  if (active_ == scene) active_ = content_.empty() ? persistent_.get() : content_.back().get();
}

void SceneManager::ProcessPending() {
  while (!pending_.empty()) {
    // Taken off the queue before it runs, so a factory or callback can queue more requests; the
    // loop handles those in this same call.
    Operation op = std::move(pending_.front());
    pending_.erase(pending_.begin());
    if (op.load) {
      auto f = factories_.find(op.name);
      // Checked before any unloading, so an unknown name leaves the loaded scenes in place.
      if (f == factories_.end()) {
        Log::Error("Scene '" + op.name + "' is not registered.");
        continue;
      }
      if (op.mode == LoadSceneMode::Single) {
        while (!content_.empty()) UnloadNow(content_.back()->name());
      } else if (GetSceneByName(op.name)) {
        UnloadNow(op.name);
      }
      content_.push_back(std::make_unique<Scene>(op.name));
      active_ = content_.back().get();
      // A copy keeps the running function alive even if it registers its own name again.
      Factory factory = f->second;
      factory(*active_);
    } else {
      if (!GetSceneByName(op.name) || op.name == persistent_->name()) {
        Log::Warning("Scene '" + op.name + "' is not loaded.");
        continue;
      }
      UnloadNow(op.name);
    }
    if (op.done) op.done();
  }
}

}  // namespace Engine
