#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_cast.h"
#include "engine/core/transform.h"

namespace Engine {

class Scene;

// A named thing in a scene: a transform plus the components added to it.
class GameObject : public Object {
 public:
  // Creates an object in the parent's scene, or in the active scene when there is none.
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
  // Same, with a specialised transform (the UI's rect transform).
  template <class TTransform>
  static GameObject* CreateWith(std::string name, Transform* parent = nullptr) {
    return CreateInternal(std::move(name), parent, std::make_unique<TTransform>());
  }

  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  Transform* transform() const { return transform_; }
  Scene* scene() const { return scene_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    Attach(std::move(owned));
    return raw;
  }
  // Adds a component by its registered full type name; null (and a log line) if unknown.
  Component* AddComponent(std::string_view typeName);

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = ComponentCast<T>(c.get()); t && !c->IsDestroyRequested()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = ComponentCast<T>(c.get()); t && !c->IsDestroyRequested()) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->children())
      if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
      if (T* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
  }
  Component* GetComponent(std::string_view typeName) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Scene;
  friend class World;
  friend class Transform;
  friend void Destroy(GameObject*);
  friend void Destroy(Component*);
  friend void DontDestroyOnLoad(GameObject*);

  GameObject() = default;
  static GameObject* CreateInternal(std::string name, Transform* parent, std::unique_ptr<Transform> transform);
  void Attach(std::unique_ptr<Component> component);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : transform_->children())
      child->gameObject()->CollectInChildren<T>(out, includeInactive);
  }
  // Runs the enable/disable hooks after the hierarchy's activity changed.
  void PropagateActivity(bool nowActive);
  void MarkDestroyed();
  void MoveToScene(Scene* scene);
  void AfterReparent(bool wasActive);

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  Transform* transform_ = nullptr;
  Scene* scene_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
};

// Deferred: the object (with its children) or the component goes away at the end of the frame.
void Destroy(GameObject* object);
void Destroy(Component* component);
// Moves a root object into the persistent scene so scene changes keep it.
void DontDestroyOnLoad(GameObject* object);

template <class T>
T* Component::GetComponent() const {
  return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

}  // namespace Engine
