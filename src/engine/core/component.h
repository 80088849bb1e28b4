#pragma once
#include <cstddef>
#include <string_view>

#include "engine/core/object.h"

namespace Engine {

class GameObject;
class Transform;
class Collider2D;

// Behaviour attached to a GameObject. The world calls the lifecycle hooks: Awake when the
// object is first active, OnEnable/OnDisable as it turns on and off, Start before the first
// Update, OnDestroy at the end of the frame that destroyed it.
class Component : public Object {
 public:
  ~Component() override = default;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // Defined in game_object.h: include it where you call this.
  template <class T>
  T* GetComponent() const;

  // Called by the physics world; `other` is the collider on the far side.
  virtual void OnTriggerEnter2D(Collider2D* other) { (void)other; }
  virtual void OnTriggerExit2D(Collider2D* other) { (void)other; }
  // The app went to the background (true) or came back (false).
  virtual void OnApplicationPause(bool paused) { (void)paused; }
  virtual void OnApplicationQuit() {}

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class World;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;  // OnEnable ran and OnDisable has not
  size_t worldIndex_ = 0;
};

}  // namespace Engine
