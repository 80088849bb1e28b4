/*
 * Creates game objects, runs their components' lifecycle hooks and starts their destruction. The
 * scene owns the object, and the object owns its components, the transform among them. Activity
 * changes from SetActive or reparenting go through PropagateActivity, which walks components first
 * and then children. Hooks may change the very state being walked, so flags are set before each
 * hook and conditions are tested again after it. Destroy marks at once and leaves removal to the
 * world's queue.
 */
#include "engine/core/game_object.h"

#include "engine/core/component_registry.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/sequence.h"
#include "engine/core/world.h"

namespace Engine {

GameObject* GameObject::Create(std::string name, Transform* parent) {
  return CreateInternal(std::move(name), parent, std::make_unique<Transform>());
}

GameObject* GameObject::CreateInternal(std::string name, Transform* parent, std::unique_ptr<Transform> transform) {
  World& world = World::Get();
  Scene* scene = parent && parent->gameObject() ? parent->gameObject()->scene() : world.scenes().activeScene();
  if (!scene) scene = &world.scenes().persistentScene();
  std::unique_ptr<GameObject> owned(new GameObject());
  GameObject* go = owned.get();
  go->name_ = std::move(name);
  go->scene_ = scene;
  go->transform_ = transform.get();
  // The scene takes ownership before Attach, since Attach can already run Awake and needs
  // transform_ and scene_ in place.
  scene->Adopt(std::move(owned));
  go->Attach(std::move(transform));
  if (parent) go->transform_->SetParent(parent, false);
  return go;
}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = transform_; t; t = t->parent())
    if (!t->gameObject()->activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (active == activeSelf_) return;
  // Compares the effective state before and after: under an inactive parent the flag changes but
  // no hook runs.
  bool was = activeInHierarchy();
  activeSelf_ = active;
  bool now = activeInHierarchy();
  if (was != now) PropagateActivity(now);
}

void GameObject::AfterReparent(bool wasActive) {
  bool now = activeInHierarchy();
  if (wasActive != now) PropagateActivity(now);
}

void GameObject::PropagateActivity(bool nowActive) {
  if (destroyRequested_) return;
  World& world = World::Get();
  if (!nowActive) world.sequencer().StopAll(this);
  // Goes by index because a hook may add components and reallocate the vector.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->IsDestroyRequested()) continue;
    if (nowActive) {
      if (!activeInHierarchy()) return;  // a hook turned us off again
      if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
      }
      // Awake may have disabled the component or deactivated the object, so both are tested again.
      if (c->enabled_ && !c->live_ && activeInHierarchy()) {
        c->live_ = true;
        c->OnEnable();
        if (!c->started_) world.QueueStart(c);
      }
    } else if (c->live_) {
      c->live_ = false;
      c->OnDisable();
    }
  }
  // A copy, so hooks that reparent children do not disturb the loop.
  auto children = transform_->children();
  for (Transform* child : children) {
    GameObject* cg = child->gameObject();
    // A child switched off itself stays off, and its subtree is skipped. The second test drops
    // children whose state a hook has changed meanwhile.
    if (cg->activeSelf_ && cg->activeInHierarchy() == nowActive) cg->PropagateActivity(nowActive);
  }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->gameObject_ = this;
  components_.push_back(std::move(component));
  World& world = World::Get();
  world.RegisterComponent(c);
  // On an inactive object Awake waits until PropagateActivity first turns the object on.
  if (!activeInHierarchy() || destroyRequested_) return;
  c->awoken_ = true;
  c->Awake();
  if (c->enabled_ && !c->live_ && activeInHierarchy() && !c->IsDestroyRequested()) {
    c->live_ = true;
    c->OnEnable();
    if (!c->started_) world.QueueStart(c);
  }
}

Component* GameObject::AddComponent(std::string_view typeName) {
  Component* c = ComponentRegistry::Get().Create(typeName, this);
  if (!c) Log::Error("Unknown component type: " + std::string(typeName));
  return c;
}

Component* GameObject::GetComponent(std::string_view typeName) const {
  auto& reg = ComponentRegistry::Get();
  for (const auto& c : components_)
    if (!c->IsDestroyRequested() && reg.NameOf(*c) == typeName) return c.get();
  return nullptr;
}

// Marks the whole subtree right away, so GetComponent stops returning these components before they
// are removed, and a later Destroy on a child does nothing.
void GameObject::MarkDestroyed() {
  destroyRequested_ = true;
  for (auto& c : components_) c->destroyRequested_ = true;
  for (Transform* child : transform_->children()) child->gameObject()->MarkDestroyed();
}

void GameObject::MoveToScene(Scene* scene) {
  if (scene == scene_) return;
  // Ownership passes straight from the old scene to the new one; the object's address stays the
  // same.
  scene->Adopt(scene_->Release(this));
  scene_ = scene;
  for (Transform* child : transform_->children()) child->gameObject()->MoveToScene(scene);
}

void Destroy(GameObject* object) {
  if (!object || object->destroyRequested_) return;
  object->MarkDestroyed();
  World::Get().QueueDestroy(object);
}

void Destroy(Component* component) {
  if (!component || component->IsDestroyRequested()) return;
  if (component->gameObject() && component == component->gameObject()->transform()) {
    Log::Error("A transform cannot be destroyed on its own; destroy its object.");
    return;
  }
  component->destroyRequested_ = true;
  World::Get().QueueDestroy(component);
}

void DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  // Detached first, so that the object does not hang under a parent left in another scene.
  object->transform()->SetParent(nullptr, true);
  object->MoveToScene(&World::Get().scenes().persistentScene());
}

}  // namespace Engine
