#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/core/component.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Tamber {

class Spawner;

// Marks an object as pooled: a template that a spawner can make a pool of, and each copy
// handed out of that pool, which carries the id of the pool it returns to.
class Spawnable : public Engine::Component {
 public:
  // Builds a fresh copy of the template under `parent`. The engine has no general object
  // copy, so a template says how its copies are built (from its item template, or in code).
  using Factory = std::function<Engine::GameObject*(Engine::Transform* parent)>;

  // The pool's id: as set, or else the object's name.
  std::string poolId() const;
  void SetPoolId(std::string id) { poolId_ = std::move(id); }

  const Factory& factory() const { return factory_; }
  void SetFactory(Factory factory) { factory_ = std::move(factory); }

  // Whether the object is idle in its pool's bin.
  bool IsInPool() const { return inPool_; }

 private:
  friend class Spawner;
  std::optional<std::string> poolId_;
  Factory factory_;
  bool inPool_ = false;
};

}  // namespace Tamber
