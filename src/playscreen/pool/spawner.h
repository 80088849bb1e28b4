#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "playscreen/pool/pool.h"
#include "playscreen/pool/spawnable.h"

namespace Tamber {

// Keeps one pool of objects per id for the board's short-lived effects (marks, crosses,
// bursts), creating them under its root. One spawner is the process-wide default.
class Spawner {
 public:
  using Factory = Spawnable::Factory;
  using SpawnListener = std::function<void(Engine::GameObject*)>;
  using ObjectPool = Pool<Engine::Weak<Engine::GameObject>>;

  explicit Spawner(Engine::Transform* root);
  ~Spawner();
  Spawner(const Spawner&) = delete;
  Spawner& operator=(const Spawner&) = delete;

  static Spawner* Default() { return default_; }
  Spawner& SetAsDefault();

  // A pool of copies of the template, under its pool id; an id that already has a pool keeps
  // it. A template without an id (or without a factory) is an error and adds nothing.
  Spawner& AddPool(Spawnable* spawnable);
  // A pool of objects built by `factory`.
  Spawner& AddPool(const std::string& id, Factory factory);
  // Called with every object spawned; replaces the previous listener.
  Spawner& AddSpawnListener(SpawnListener listener);

  bool HasPool(const std::string& id) const { return pools_.count(id) != 0; }
  // Idle objects of the pool (0 when there is no such pool).
  size_t IdleCount(const std::string& id) const;

  // An object of the pool placed at the world position and rotation under `parent`, or null
  // when no pool has the id. Shorter forms: under root; at the origin unrotated; both.
  Engine::GameObject* Spawn(const std::string& id, Engine::Vector3 position, Engine::Quaternion rotation,
                            Engine::Transform* parent);
  Engine::GameObject* Spawn(const std::string& id, Engine::Vector3 position, Engine::Quaternion rotation);
  Engine::GameObject* Spawn(const std::string& id, Engine::Transform* parent);
  Engine::GameObject* Spawn(const std::string& id);
  // The same, returning the spawned object's component T (null if it has none).
  template <class T>
  T* Spawn(const std::string& id, Engine::Vector3 position, Engine::Quaternion rotation, Engine::Transform* parent) {
    return ComponentOf<T>(Spawn(id, position, rotation, parent));
  }
  template <class T>
  T* Spawn(const std::string& id, Engine::Vector3 position, Engine::Quaternion rotation) {
    return ComponentOf<T>(Spawn(id, position, rotation));
  }
  template <class T>
  T* Spawn(const std::string& id, Engine::Transform* parent) {
    return ComponentOf<T>(Spawn(id, parent));
  }
  template <class T>
  T* Spawn(const std::string& id) {
    return ComponentOf<T>(Spawn(id));
  }

  // Returns the object to its pool. An object no pool here owns (no Spawnable, or an id
  // without a pool) is destroyed with a warning; one already back in its pool is left alone.
  void Unspawn(Engine::GameObject* object);
  void Unspawn(Spawnable* spawnable);

  // Throws away every idle object and every pool; stops being the default.
  void Dispose();

  Engine::Transform* root() const { return root_.get(); }
  // Expires when this spawner is gone, for those that keep a pointer to it.
  std::weak_ptr<const void> LifeToken() const { return life_; }

 private:
  template <class T>
  static T* ComponentOf(Engine::GameObject* object) {
    return object ? object->GetComponent<T>() : nullptr;
  }
  ObjectPool MakePool(const std::string& id, Factory factory);

  static inline Spawner* default_ = nullptr;
  Engine::Weak<Engine::Transform> root_;
  std::map<std::string, ObjectPool, std::less<>> pools_;
  SpawnListener onSpawn_;
  std::shared_ptr<char> life_ = std::make_shared<char>(0);
};

}  // namespace Tamber
