#pragma once
#include "engine/core/component.h"
#include "engine/core/log.h"

namespace Engine {

// A controller that exists once per scene and is reached through Instance(). A second one
// stays unregistered (and says so); Instance() is null once the registered one is gone.
template <class T>
class SceneSingleton : public Component {
 public:
  // The cast happens here, once T is fully built (never inside the base constructor).
  static T* Instance() { return static_cast<T*>(instance_); }
  bool IsRegisteredInstance() const { return instance_ == this; }

 protected:
  SceneSingleton() {
    if (instance_) {
      Log::Error("Only one scene singleton instance can exist.");
      return;
    }
    instance_ = this;
  }
  ~SceneSingleton() override {
    if (instance_ == this) instance_ = nullptr;
  }

 private:
  static inline SceneSingleton* instance_ = nullptr;
};

}  // namespace Engine
